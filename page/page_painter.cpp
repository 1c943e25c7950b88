/*
 * Paints the whole page in one pass: background and header, the sky chart, then the side column
 * and the footer. Each paint computes one chart instant, derives the observer frame, disc and
 * projection from the current state, and leaves the instant, disc geometry and page texts in
 * appState for use outside the paint. Printing runs the same pass with its own scale and theme,
 * then puts the screen's state back.
 */
#include "page/page_painter.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "chart/projection.h"
#include "chart/sky_chart_painter.h"
#include "page/page_layout.h"
#include "page/selected_object_card.h"
#include "page/shortlist_panel.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"
#include "sky/base/calendar.h"
#include "sky/evening.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/base/sky_constants.h"

namespace {

constexpr float HeaderRuleY = 77.0f;
constexpr float SideColumnTop = 78.0f;
constexpr float ChartBandTop = 110.0f;      // the disc is centred between this and H - 70
constexpr float ChartBandBottomMargin = 70.0f;
constexpr float ChartSideMargins = 94.0f;   // 47 on each side of the chart area
constexpr float ChartHeightMargins = 200.0f;
constexpr float SmallestChartRadius = 25.0f;

void drawRule(const DrawingSurface& surface, float x1, float y1, float x2, float y2) {
    drawLine(surface, x1, y1, x2, y2, paintTheme().gridLine, 1.0f);
}

void paintHeader(const DrawingSurface& surface) {
    const Theme& theme = paintTheme();
    drawPageText(surface, PageTextRole::Title, L"Orlendis", 25, 13, 310, 47, serifStyle(34, theme.textBright));
    drawPageText(surface, PageTextRole::Text, localized(L"LOCAL SKY ATLAS", L"ATLAS DEL CIELO LOCAL"), 28, 54, 310, 20,
                sansStyle(11, theme.accent, true));
}

void paintSiteCard(const DrawingSurface& surface, float pageWidth) {
    const Theme& theme = paintTheme();
    const float left = pageWidth - ColumnTextInset;
    drawPageText(surface, PageTextRole::Heading, localized(L"OBSERVING SITE", L"LUGAR DE OBSERVACI\u00d3N"), left, 98, 250, 20,
                sansStyle(12, theme.accent, true));
    const wchar_t* label = appState.siteIsExample ? localized(L"Greenwich \u00b7 example", L"Greenwich \u00b7 ejemplo")
                                                  : localized(L"Your coordinates", L"Tus coordenadas");
    drawPageText(surface, PageTextRole::Text, label, left, 124, 259, 32, serifStyle(23, theme.textBright));
    const std::wstring coordinates = formatFixed(appState.site.latitude, 3) + L"\u00b0   /   " +
                                     formatFixed(appState.site.longitude, 3) + L"\u00b0";
    drawPageText(surface, PageTextRole::Text, coordinates, left, 159, 250, 24, sansStyle(15, theme.textMuted));
    drawRule(surface, left, 241, pageWidth - 22, 241);
}

void paintChartTimeCard(const DrawingSurface& surface, float pageWidth, ChartInstant t, const std::wstring& skyState) {
    const Theme& theme = paintTheme();
    const float left = pageWidth - ColumnTextInset;
    drawPageText(surface, PageTextRole::Heading, chartTimeHeading(), left, 258, 248, 21, sansStyle(12, theme.accent, true));
    drawPageText(surface, PageTextRole::Text, formatClockTime(localTimeOf(t).calendar), left, 280, 248, 43, serifStyle(32, theme.textBright));
    drawPageText(surface, PageTextRole::Text, skyState, left, 326, 253, 26, sansStyle(14, theme.planetColour));
    drawRule(surface, left, 363, pageWidth - 22, 363);
}

void paintFooter(const DrawingSurface& surface, float pageWidth, float pageHeight, ChartInstant t) {
    const Theme& theme = paintTheme();
    const float width = pageWidth - 331;
    drawPageText(surface, PageTextRole::Text, formatChartTime(t), 22, pageHeight - 53, width, 22, sansStyle(14, theme.textBright));
    const wchar_t* hint = appState.zoom == 0
                              ? localized(L"Click to inspect  \u00b7  Double-click to magnify",
                                          L"Clic para inspeccionar  \u00b7  Doble clic para ampliar")
                              : localized(L"Click a star for catalog details", L"Pulsa una estrella para ver su ficha");
    drawPageText(surface, PageTextRole::Text, hint, 22, pageHeight - 29, width, 22, sansStyle(13, theme.textMuted));
    if (appState.zoom != 0) {
        // The table holds field radii, so the label doubles the entry to give the full width of
        // the field.
        const std::wstring size = formatFixed(2 * FieldRadiusTable[appState.zoom], 0);
        const std::wstring label = size + localized(L"\u00b0 field", L"\u00b0 de campo");
        drawPageText(surface, PageTextRole::Text, label, 143, 96, 170, 20, sansStyle(14, theme.accent));
    }
}

}  // namespace

const wchar_t* chartTimeHeading() {
    return appState.mode == SkyMode::Tonight ? localized(L"EVENING SKY", L"CIELO DE ESTA NOCHE")
                                             : localized(L"LIVE SKY", L"CIELO ACTUAL");
}

// Centres the disc in the area left of the side column and takes the smaller of the radii that
// width and height allow, but never less than SmallestChartRadius. At a height of 800 the centre
// is at y = (800 + 110 - 70) / 2 = 420 and the height allows a radius of (800 - 200) / 2 = 300.
ChartDisc placeChartDisc(float pageWidth, float pageHeight) {
    const float chartAreaWidth = pageWidth - SideColumnWidth;
    return {chartAreaWidth * 0.5f, ((pageHeight + ChartBandTop) - ChartBandBottomMargin) * 0.5f,
            std::max(std::min((chartAreaWidth - ChartSideMargins) * 0.5f, (pageHeight - ChartHeightMargins) * 0.5f),
                     SmallestChartRadius)};
}

// The checks run from the most to the least overriding: a date outside the planet model hides the
// Sun's altitude, and a Tonight chart without darkness gets its own text. Only then does the
// altitude choose the word; exactly 0 counts as twilight, and exactly DarkSunAltitude as dark sky.
std::wstring skyStateLine(bool planetsValid, double sunAltitude) {
    if (!planetsValid) return localized(L"Outside planet model range", L"Fuera del intervalo planetario");
    if (appState.mode == SkyMode::Tonight && !appState.tonightDark) {
        return localized(L"Bright evening \u00b7 no nautical dusk", L"Tarde clara \u00b7 sin noche n\u00e1utica");
    }
    const wchar_t* word = sunAltitude > 0.0                ? localized(L"Daylight", L"De d\u00eda")
                          : sunAltitude > DarkSunAltitude ? localized(L"Twilight", L"Crep\u00fasculo")
                                                          : localized(L"Dark sky", L"Cielo oscuro");
    return std::wstring(word) + L"   \u00b7   " + localized(L"Sun ", L"Sol ") + formatFixed(sunAltitude, 1) + L"\u00b0";
}

namespace {

// The page of pageWidth x pageHeight logical pixels, the surface scaled by dpiScale first.
void paintPageOfSize(const DrawingSurface& surface, float pageWidth, float pageHeight) {
    // drawPageText appends to this list, so without clearing it the texts of earlier paints would
    // pile up.
    appState.pageTexts.clear();
    // Everything below is in logical pixels, so the scale must be set before the first drawing
    // call.
    scaleWorld(surface, appState.dpiScale);
    const Theme& theme = paintTheme();
    clearSurface(surface, theme.pageBackground);
    // The width is written as the page width less the column's left edge, which comes to
    // SideColumnWidth.
    fillRectangle(surface, pageWidth - SideColumnWidth, SideColumnTop, pageWidth - (pageWidth - SideColumnWidth),
                  pageHeight - SideColumnTop, theme.panelFill);
    drawRule(surface, 0, HeaderRuleY, pageWidth, HeaderRuleY);
    drawRule(surface, pageWidth - SideColumnWidth, SideColumnTop, pageWidth - SideColumnWidth, pageHeight);
    paintHeader(surface);

    // Taken once and passed on, so the chart, the cards and the footer all describe the same
    // moment.
    const ChartInstant t = computeChartInstant();
    appState.chartInstant = t;
    const double jd = julianDate(t);
    const ObserverFrame frame = computeObserverFrame(jd, appState.site.latitude, appState.site.longitude);
    const bool planetsValid = planetModelCovers(t);

    const ChartDisc disc = placeChartDisc(pageWidth, pageHeight);
    appState.chartCentreX = disc.centreX;
    appState.chartCentreY = disc.centreY;
    appState.chartRadius = disc.radius;
    // Bodies and the Moon move against the stars, so a selected one gets a new direction for this
    // instant before the chart and the card use it. Other selections keep the direction they have.
    const ObjectKind selectedKind = appState.selection.ref.kind;
    if (appState.hasSelection && (selectedKind == ObjectKind::Body || selectedKind == ObjectKind::Moon)) {
        // Outside the planet model's years a body or the Moon has no position to show: it leaves
        // the chart, and with it the selection (no ring, no card), as after a click on empty sky.
        if (!planetsValid) {
            appState.hasSelection = false;
        } else if (selectedKind == ObjectKind::Moon) {
            // The Moon is near enough for the observer's place to shift it, so its direction needs
            // latitude and longitude, unlike a planet's.
            appState.selection.direction = moonPlace(jd, appState.site.latitude, appState.site.longitude).topocentric;
        } else {
            appState.selection.direction = bodyDirection(appState.selection.ref.index, jd);
        }
    }
    const ChartProjection projection = setupProjection(frame, appState.viewCentre, disc.centreX, disc.centreY,
                                                       disc.radius, FieldRadiusTable[appState.zoom]);
    // Starts empty, as paintSkyChart requires, and is filled while the chart is drawn. The chart
    // must therefore be painted before the shortlist panel.
    Shortlist shortlist;
    paintSkyChart(surface, projection, frame, jd, planetsValid, shortlist);

    // From here on the order of the calls is also the order in which screen readers get the texts.
    paintSiteCard(surface, pageWidth);
    // Computed even when the planet model does not cover the date; skyStateLine then returns
    // before using it.
    const double sunAltitude = altitudeOf(frame, bodyDirection(SunBody, jd));
    paintChartTimeCard(surface, pageWidth, t, skyStateLine(planetsValid, sunAltitude));
    // Tested after the block above, which may have dropped the selection, so the shortlist takes
    // the card's place in that same paint.
    if (appState.hasSelection) {
        paintSelectedObjectCard(surface, frame, pageWidth);
    } else {
        paintShortlist(surface, frame, shortlist, pageWidth, pageHeight);
    }
    paintFooter(surface, pageWidth, pageHeight, t);
}

}  // namespace

// Converts device pixels to logical ones: 1800 pixels at a dpiScale of 1.5 make a page 1200 wide,
// which paintPageOfSize scales back up when drawing.
void paintPage(const DrawingSurface& surface, int widthPx, int heightPx) {
    paintPageOfSize(surface, static_cast<float>(widthPx) / appState.dpiScale,
                    static_cast<float>(heightPx) / appState.dpiScale);
}

// Takes the largest scale at which the whole page fits and centres it. A 1200 x 800 page on 3000 x
// 2400 paper allows 2.5 and 3, so the scale is 2.5 with offsets 0 and (2400 - 2000) / 2 = 200.
// Page sides must not be zero.
PaperFit fitPageToPaper(float pageWidth, float pageHeight, double paperWidth, double paperHeight) {
    const double scale = std::min(paperWidth / pageWidth, paperHeight / pageHeight);
    return {scale, (paperWidth - scale * pageWidth) / 2, (paperHeight - scale * pageHeight) / 2};
}

// Borrows the global state for one paint: saves it, sets the paper's values, paints, and restores.
// Only the scale is applied here, not the offsets from fitPageToPaper. Zoom, view centre and site
// are left alone, so the paper shows the same view as the screen.
void paintPageForPrint(const DrawingSurface& surface, float pageWidth, float pageHeight, double scale) {
    // What a paint writes, and what this one sets for the paper.
    const float dpiScale = appState.dpiScale;
    const ThemeKind theme = appState.theme;
    const bool chartFocused = appState.chartFocused;
    const ChartInstant chartInstant = appState.chartInstant;
    const ChartDisc disc{appState.chartCentreX, appState.chartCentreY, appState.chartRadius};
    const bool hasSelection = appState.hasSelection;
    const SkyObject selection = appState.selection;
    // Moved rather than copied, because the print paint builds its own lists. The screen's lists
    // must return afterwards, since the printed ones hold positions for the paper's layout.
    std::vector<HitEntry> hits = std::move(appState.hits);
    std::vector<PageText> pageTexts = std::move(appState.pageTexts);

    // paintPageOfSize scales the surface by this field, so the print scale has to go through it.
    appState.dpiScale = static_cast<float>(scale);
    appState.theme = ThemeKind::Print;
    appState.chartFocused = false;
    paintPageOfSize(surface, pageWidth, pageHeight);

    // Every field saved above is put back here. If a paint starts writing another appState field,
    // it needs a line in both places, or printing would change what the screen shows.
    appState.dpiScale = dpiScale;
    appState.theme = theme;
    appState.chartFocused = chartFocused;
    appState.chartInstant = chartInstant;
    appState.chartCentreX = disc.centreX;
    appState.chartCentreY = disc.centreY;
    appState.chartRadius = disc.radius;
    // The paint may have cleared the selection or given it a new direction, so both the flag and
    // the object are restored.
    appState.hasSelection = hasSelection;
    appState.selection = selection;
    appState.hits = std::move(hits);
    appState.pageTexts = std::move(pageTexts);
}
