/*
 * Draws the card of the selected object at fixed heights in the side column: heading, name and
 * horizontal position first, then lines that depend on its kind. The kind also decides what the
 * index in selection.ref refers to: the loaded catalogue, the bright-star table or the numbered
 * bodies. The name and detail lines are recorded under separate roles, from which chartReading
 * assembles its text.
 */
#include "page/selected_object_card.h"

#include <cmath>
#include <string>

#include "data/sky_tables.h"
#include "data/star_catalog.h"
#include "page/page_layout.h"
#include "page/text/text_format.h"
#include "sky/observer_frame.h"

namespace {


// Two decimals, or an em dash for a magnitude the catalogue lacks.
std::wstring magnitudeText(float magnitude) {
    // NaN and infinity both count as lacking.
    return std::isfinite(magnitude) ? formatFixed(magnitude, 2) : std::wstring(L"\u2014");
}

void paintCatalogLines(const DrawingSurface& surface, float left, const StarRecord& star) {
    const std::wstring magnitudes = L"BT  " + magnitudeText(star.btMag) + L"     VT  " + magnitudeText(star.vtMag);
    drawPageText(surface, PageTextRole::CardLine, magnitudes, left, 479, 247, 23, sansStyle(14, TextBright));
    // Angles are stored as integers in units of 1e-8 degree, so 123456789 stands for about 1.2346
    // degrees. They are widened to double because a float cannot hold that many digits.
    const std::wstring position = L"ICRS   " + formatFixed(static_cast<double>(star.raE8) * 1e-8, 4) + L"\u00b0 / " +
                                  formatFixed(static_cast<double>(star.decE8) * 1e-8, 4) + L"\u00b0";
    drawPageText(surface, PageTextRole::CardLine, position, left, 509, 247, 22, sansStyle(13, TextMuted));
    // Zero marks a star without a HIP number. This is the lowest line of the card, so leaving it
    // out opens no gap.
    if (star.hip != 0) {
        const std::wstring hip = L"HIP " + formatUnsigned(static_cast<std::uint32_t>(star.hip));
        drawPageText(surface, PageTextRole::CardLine, hip, left, 538, 247, 20, sansStyle(13, TextMuted));
    }
}

}  // namespace

void paintSelectedObjectCard(const DrawingSurface& surface, const ObserverFrame& frame, float pageWidth) {
    const SkyObject& selection = appState.selection;
    const float left = pageWidth - ColumnTextInset;
    drawPageText(surface, PageTextRole::Heading, localized(L"SELECTED OBJECT", L"OBJETO SELECCIONADO"), left, LowerColumnTop, 250, 20,
                sansStyle(12, Accent, true));
    drawPageText(surface, PageTextRole::ObjectName, displayName(selection.ref), left, 409, 251, 35, serifStyle(22, TextBright));
    const std::wstring position = L"Alt " + formatFixed(altitudeOf(frame, selection.direction), 1) + L"\u00b0    Az " +
                                  formatFixed(azimuthOf(frame, selection.direction), 1) + L"\u00b0";
    drawPageText(surface, PageTextRole::CardLine, position, left, 448, 247, 23, sansStyle(15, TextMuted));

    switch (selection.ref.kind) {
        case ObjectKind::Catalog:
            // The index is used as it is, so it has to belong to the catalogue held in appState at
            // the time of the paint.
            paintCatalogLines(surface, left, appState.catalogStars[selection.ref.index]);
            break;
        case ObjectKind::Bright: {
            const std::wstring identity =
                L"HIP " + formatUnsigned(static_cast<std::uint32_t>(BrightStarTable[selection.ref.index].hip)) +
                L"    \u00b7    V " + formatFixed(selection.magnitude, 2);
            drawPageText(surface, PageTextRole::CardLine, identity, left, 479, 247, 24, sansStyle(14, TextMuted));
            break;
        }
        case ObjectKind::Body:
            // Relies on the numbering of bodies, with those needing optical aid from UranusBody
            // upwards; lower numbers get no extra line.
            if (selection.ref.index >= UranusBody) {
                drawPageText(surface, PageTextRole::CardLine, localized(L"Use binoculars or a telescope", L"Usa prism\u00e1ticos o telescopio"),
                            left, 479, 247, 24, sansStyle(14, PlanetColour));
            }
            break;
    }
}
