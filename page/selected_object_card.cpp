/*
 * Writes the selection's card downwards at fixed heights: heading, name and altitude with azimuth
 * for every kind, then detail lines from y = 479 chosen by the kind. A star's details are looked
 * up by the selection's index, while the Moon's are computed at each paint from the chart instant
 * and site in appState. The roles matter beyond the drawing: chartReading builds its name from
 * ObjectName texts and its description from CardLine texts, in the order they stand in
 * appState.pageTexts.
 */
#include "page/selected_object_card.h"

#include <cmath>
#include <string>

#include "data/sky_tables.h"
#include "data/star_catalog.h"
#include "page/page_layout.h"
#include "page/text/text_format.h"
#include "sky/base/sky_constants.h"
#include "sky/moon.h"
#include "sky/moon_events.h"
#include "sky/observer_frame.h"

namespace {


// Two decimals, or an em dash for a magnitude the catalogue lacks.
std::wstring magnitudeText(float magnitude) {
    return std::isfinite(magnitude) ? formatFixed(magnitude, 2) : std::wstring(L"\u2014");
}

void paintCatalogLines(const DrawingSurface& surface, float left, const StarRecord& star) {
    const Theme& theme = paintTheme();
    // Both magnitudes share one line, so a missing one leaves its dash beside its label and the
    // other can still be read.
    const std::wstring magnitudes = L"BT  " + magnitudeText(star.btMag) + L"     VT  " + magnitudeText(star.vtMag);
    drawPageText(surface, PageTextRole::CardLine, magnitudes, left, 479, 247, 23, sansStyle(14, theme.textBright));
    // The record holds both angles as whole numbers of 1e-8 degree: a raE8 of 1050000000 is 10.5
    // degrees. Right ascension is therefore shown in degrees, not hours.
    const std::wstring position = L"ICRS   " + formatFixed(static_cast<double>(star.raE8) * 1e-8, 4) + L"\u00b0 / " +
                                  formatFixed(static_cast<double>(star.decE8) * 1e-8, 4) + L"\u00b0";
    drawPageText(surface, PageTextRole::CardLine, position, left, 509, 247, 22, sansStyle(13, theme.textMuted));
    // Zero means the star has no HIP number. The line is then left out, and as it is the last one,
    // no gap opens in the card.
    if (star.hip != 0) {
        const std::wstring hip = L"HIP " + formatUnsigned(static_cast<std::uint32_t>(star.hip));
        drawPageText(surface, PageTextRole::CardLine, hip, left, 538, 247, 20, sansStyle(13, theme.textMuted));
    }
}

const wchar_t* phaseName(MoonPhaseName name) {
    switch (name) {
        case MoonPhaseName::New: return localized(L"New Moon", L"Luna nueva");
        case MoonPhaseName::WaxingCrescent: return localized(L"Waxing crescent", L"Luna creciente");
        case MoonPhaseName::FirstQuarter: return localized(L"First quarter", L"Cuarto creciente");
        case MoonPhaseName::WaxingGibbous: return localized(L"Waxing gibbous", L"Gibosa creciente");
        case MoonPhaseName::Full: return localized(L"Full Moon", L"Luna llena");
        case MoonPhaseName::WaningGibbous: return localized(L"Waning gibbous", L"Gibosa menguante");
        case MoonPhaseName::LastQuarter: return localized(L"Last quarter", L"Cuarto menguante");
        case MoonPhaseName::WaningCrescent: return localized(L"Waning crescent", L"Luna menguante");
    }
    // Reached only by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a phase is added without a name here.
    return L"";
}

// An event's local time, after its date when it lies more than a day after the chart instant; a
// dash when there is none within the search.
std::wstring eventText(bool has, ChartInstant event, bool dated) {
    return has ? formatLocalTime(event, dated) : std::wstring(L"\u2014");
}

// The phase, the lit percentage, then the next rising and setting: on one line as clock times, on
// a line each when one of them needs its date.
void paintMoonLines(const DrawingSurface& surface, float left) {
    const Theme& theme = paintTheme();
    const ChartInstant t = appState.chartInstant;
    const double jd = julianDate(t);
    const MoonPhase phase = moonPhaseOf(moonPlace(jd, appState.site.latitude, appState.site.longitude), jd);
    drawPageText(surface, PageTextRole::CardLine, phaseName(phase.name), left, 479, 247, 24, sansStyle(14, theme.textBright));
    // litFraction is a share of one, so 0.25 becomes 25. With no decimals, a very thin crescent
    // can read as 0.
    const std::wstring lit = formatFixed(100.0 * phase.litFraction, 0) + localized(L"% lit", L" % iluminada");
    drawPageText(surface, PageTextRole::CardLine, lit, left, 509, 247, 22, sansStyle(13, theme.textMuted));

    const MoonEvents events = nextMoonRiseAndSet(t, appState.site.latitude, appState.site.longitude);
    // Instants count seconds, so the difference compares directly with a day's length. A rising 25
    // hours ahead (90000 s against 86400) gets its date, one exactly 24 hours ahead does not.
    // Testing hasRise first keeps a missing event undated, whatever its rise field holds.
    const bool riseDated = events.hasRise && events.rise - t > static_cast<ChartInstant>(SecondsPerDay);
    const bool setDated = events.hasSet && events.set - t > static_cast<ChartInstant>(SecondsPerDay);
    const std::wstring rise = localized(L"Rises ", L"Sale ") + eventText(events.hasRise, events.rise, riseDated);
    const std::wstring set = localized(L"Sets ", L"Se pone ") + eventText(events.hasSet, events.set, setDated);
    // One dated event is enough to split the line, as two dates would crowd its 247 pixels. A
    // missing event counts as undated, so its dash alone does not cause a split.
    if (riseDated || setDated) {
        drawPageText(surface, PageTextRole::CardLine, rise, left, 538, 247, 20, sansStyle(13, theme.textMuted));
        drawPageText(surface, PageTextRole::CardLine, set, left, 563, 247, 20, sansStyle(13, theme.textMuted));
    } else {
        drawPageText(surface, PageTextRole::CardLine, rise + L"  \u00b7  " + set, left, 538, 247, 20,
                     sansStyle(13, theme.textMuted));
    }
}

}  // namespace

void paintSelectedObjectCard(const DrawingSurface& surface, const ObserverFrame& frame, float pageWidth) {
    const Theme& theme = paintTheme();
    const SkyObject& selection = appState.selection;
    const float left = pageWidth - ColumnTextInset;
    // Same inset, top, size and style as the heading in paintShortlist, so the heading stays in
    // place when the column changes between card and shortlist. Change both together.
    drawPageText(surface, PageTextRole::Heading, localized(L"SELECTED OBJECT", L"OBJETO SELECCIONADO"), left, LowerColumnTop, 250, 20,
                sansStyle(12, theme.accent, true));
    drawPageText(surface, PageTextRole::ObjectName, displayName(selection.ref), left, 409, 251, 35, serifStyle(22, theme.textBright));
    // The direction is used as it stands. For a body that moves among the stars it must already
    // belong to the frame's instant, or this line will disagree with the chart.
    const std::wstring position = L"Alt " + formatFixed(altitudeOf(frame, selection.direction), 1) + L"\u00b0    Az " +
                                  formatFixed(azimuthOf(frame, selection.direction), 1) + L"\u00b0";
    drawPageText(surface, PageTextRole::CardLine, position, left, 448, 247, 23, sansStyle(15, theme.textMuted));

    switch (selection.ref.kind) {
        case ObjectKind::Catalog:
            // The selection refers to the star by index, so catalogStars must still hold the same
            // star at that index when the card is painted.
            paintCatalogLines(surface, left, appState.catalogStars[selection.ref.index]);
            break;
        case ObjectKind::Bright: {
            const std::wstring identity =
                L"HIP " + formatUnsigned(static_cast<std::uint32_t>(BrightStarTable[selection.ref.index].hip)) +
                L"    \u00b7    V " + formatFixed(selection.magnitude, 2);
            drawPageText(surface, PageTextRole::CardLine, identity, left, 479, 247, 24, sansStyle(14, theme.textMuted));
            break;
        }
        case ObjectKind::Moon:
            paintMoonLines(surface, left);
            break;
        case ObjectKind::Constellation:
            drawPageText(surface, PageTextRole::CardLine, localized(L"Constellation", L"Constelaci\u00f3n"), left, 479,
                         247, 24, sansStyle(14, theme.textMuted));
            break;
        case ObjectKind::Body:
            // Relies on the numbering of the bodies: UranusBody and those after it get the hint,
            // the ones before it end with the position line. shortlistScore splits the planets at
            // the same index.
            if (selection.ref.index >= UranusBody) {
                drawPageText(surface, PageTextRole::CardLine, localized(L"Use binoculars or a telescope", L"Usa prism\u00e1ticos o telescopio"),
                            left, 479, 247, 24, sansStyle(14, theme.planetColour));
            }
            break;
    }
}
