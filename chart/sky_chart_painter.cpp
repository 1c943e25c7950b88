#include "chart/sky_chart_painter.h"

#include <algorithm>
#include <cmath>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "data/catalog_state.h"
#include "page/surface/theme.h"
#include "sky/base/sky_constants.h"

namespace {

constexpr float ConstellationLineWidth = 1.15f;
// The figure of a constellation found by name: in the accent colour, heavier, over the others.
constexpr float HighlightedFigureWidth = 2.2f;
constexpr float GridLineWidth = 1.0f;
constexpr int GridRadiusCount = 8;                  // toward the eight principal compass points
constexpr float SelectionRingRadius = 9.0f;
constexpr float SelectionRingWidth = 1.6f;
constexpr float SelectionRingGap = 3.0f;  // between the Moon's disc and its ring
constexpr float RimWidth = 1.2f;
constexpr float FocusedRimWidth = 3.0f;  // a brighter, heavier rim while the chart has the keyboard focus

// Azimuth ticks outside the rim: every 5 degrees, long ones every 30 degrees.
constexpr int TickCount = 72;
constexpr int LongTickEvery = 6;
constexpr double TickGap = 1.0;        // between the rim and the tick, logical pixels
constexpr double LongTickReach = 7.0;  // from the rim to the tick's outer end
constexpr double ShortTickReach = 3.0;

TextStyle compassStyle() { return {13.0f, paintTheme().accent, true, false, true}; }

// Constellation names: the box around the anchor and the text.
constexpr float NameBoxLeft = 76.0f;
constexpr float NameBoxUp = 6.0f;
constexpr float NameBoxWidth = 152.0f;
constexpr float NameBoxHeight = 18.0f;
TextStyle nameStyle() { return {11.0f, paintTheme().textMuted, false, false, true}; }

struct Disc {
    float cx;
    float cy;
    float r;
};

void strokeCircle(const DrawingSurface& surface, float cx, float cy, float r, Argb colour, float width) {
    strokeEllipse(surface, cx - r, cy - r, 2 * r, 2 * r, colour, width);
}

// The altitude circles of 60 and 30 degrees and eight radii, page angles 0, 45, .., 315 degrees.
void drawFullSkyGrid(const DrawingSurface& surface, const Disc& disc) {
    const Argb grid = paintTheme().gridLine;
    strokeCircle(surface, disc.cx, disc.cy, disc.r / 3, grid, GridLineWidth);
    strokeCircle(surface, disc.cx, disc.cy, 2 * disc.r / 3, grid, GridLineWidth);
    for (int i = 0; i < GridRadiusCount; ++i) {
        const double a = i * (360.0 / GridRadiusCount) * DegreesToRadians;
        drawLine(surface, disc.cx, disc.cy, static_cast<float>(disc.cx + disc.r * std::cos(a)),
                 static_cast<float>(disc.cy + disc.r * std::sin(a)), grid, GridLineWidth);
    }
}

// The constellation selected by name, or -1.
int highlightedConstellation() {
    const ObjectRef& ref = appState.selection.ref;
    return appState.hasSelection && ref.kind == ObjectKind::Constellation ? ref.index : -1;
}

void drawSegment(const DrawingSurface& surface, const ChartProjection& projection, int segment, Argb colour,
                 float width) {
    const std::vector<Vector3>& ends = tableDirections().segmentEnds;
    const ChartPoint from = projectToChart(projection, ends[2 * segment]);
    const ChartPoint to = projectToChart(projection, ends[2 * segment + 1]);
    if (!from.visible || !to.visible) return;
    drawLine(surface, from.x, from.y, to.x, to.y, colour, width);
}

// Every segment whose two ends are both visible, whole; a segment is never cut. A highlighted
// figure is drawn again over the others.
void drawConstellationFigures(const DrawingSurface& surface, const ChartProjection& projection) {
    const Theme& theme = paintTheme();
    for (int i = 0; i < ConstellationSegmentCount; ++i) {
        drawSegment(surface, projection, i, theme.constellationLine, ConstellationLineWidth);
    }
    const int highlighted = highlightedConstellation();
    if (highlighted < 0 || highlighted >= ConstellationLabelCount) return;
    const ConstellationFigure& figure = ConstellationFigureTable[highlighted];
    for (int i = figure.first; i < figure.first + figure.count; ++i) {
        drawSegment(surface, projection, i, theme.accent, HighlightedFigureWidth);
    }
}

// Names in table order, each at its anchor only: skipped when not visible, beyond NameReachFraction
// of the radius, or overlapping a name already placed. A highlighted constellation's name is placed
// first, in the highlight's colour, so that no other name keeps it off.
void drawConstellationNames(const DrawingSurface& surface, const ChartProjection& projection, const Disc& disc) {
    PlacedNames placed;
    const TextStyle style = nameStyle();
    const std::vector<Vector3>& anchors = tableDirections().labels;
    const auto place = [&](int i, Argb colour) {
        const ChartPoint point = projectToChart(projection, anchors[i]);
        if (!point.visible) return;
        const float dx = point.x - disc.cx;
        const float dy = point.y - disc.cy;
        if (std::sqrt(dx * dx + dy * dy) > NameReachFraction * disc.r) return;
        if (overlapsPlacedName(placed, point.x, point.y)) return;
        TextStyle coloured = style;
        coloured.colour = colour;
        drawTextBox(surface, ConstellationLabelTable[i].name, point.x - NameBoxLeft, point.y - NameBoxUp, NameBoxWidth,
                    NameBoxHeight, coloured);
        placed.anchors[placed.count++] = {point.x, point.y};
    };
    const int highlighted = highlightedConstellation();
    if (highlighted >= 0 && highlighted < ConstellationLabelCount) place(highlighted, paintTheme().accent);
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        if (i != highlighted) place(i, style.colour);
    }
}

// Around a dot, or just outside the Moon's disc when that is the larger.
void drawSelectionRing(const DrawingSurface& surface, const ChartProjection& projection) {
    // A constellation shows by its figure; its label point is no object.
    if (!appState.hasSelection || highlightedConstellation() >= 0) return;
    const ChartPoint point = projectToChart(projection, appState.selection.direction);
    if (!point.visible) return;
    float radius = SelectionRingRadius;
    if (appState.selection.ref.kind == ObjectKind::Moon) {
        for (const HitEntry& hit : appState.hits) {
            if (hit.object.ref.kind == ObjectKind::Moon) radius = std::max(radius, hit.radius + SelectionRingGap);
        }
    }
    strokeCircle(surface, point.x, point.y, radius, paintTheme().selectionRing, SelectionRingWidth);
}

// Ticks at azimuth steps of 5 degrees, clockwise from straight up, then the four compass letters.
void drawTicksAndCompass(const DrawingSurface& surface, const Disc& disc) {
    const Argb grid = paintTheme().gridLine;
    for (int i = 0; i < TickCount; ++i) {
        const double a = 5.0 * i * DegreesToRadians;
        const double reach = i % LongTickEvery == 0 ? LongTickReach : ShortTickReach;
        const double inner = disc.r + TickGap;
        const double outer = disc.r + reach;
        drawLine(surface, static_cast<float>(disc.cx + inner * std::sin(a)),
                 static_cast<float>(disc.cy - inner * std::cos(a)), static_cast<float>(disc.cx + outer * std::sin(a)),
                 static_cast<float>(disc.cy - outer * std::cos(a)), grid, GridLineWidth);
    }
    const float cx = disc.cx;
    const float cy = disc.cy;
    const float r = disc.r;
    const wchar_t* west = appState.spanish ? CompassLetters[3] : CompassLetters[4];
    const TextStyle style = compassStyle();
    drawTextBox(surface, CompassLetters[0], cx - 15, cy - r - 23, 30, 20, style);
    drawTextBox(surface, CompassLetters[1], cx - 15, cy + r + 6, 30, 20, style);
    drawTextBox(surface, CompassLetters[2], cx - r - 27, cy - 10, 22, 22, style);
    drawTextBox(surface, west, cx + r + 5, cy - 10, 22, 22, style);
}

}  // namespace

bool overlapsPlacedName(const PlacedNames& placed, float x, float y) {
    for (int i = 0; i < placed.count; ++i) {
        const NameAnchor& anchor = placed.anchors[i];
        if (std::fabs(anchor.x - x) < NameSeparationX && std::fabs(anchor.y - y) < NameSeparationY) return true;
    }
    return false;
}

void paintSkyChart(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                   double julianDate, bool planetsValid, Shortlist& shortlist) {
    const Disc disc{appState.chartCentreX, appState.chartCentreY, appState.chartRadius};
    const bool fullSky = appState.zoom == 0;
    const float left = disc.cx - disc.r;
    const float top = disc.cy - disc.r;
    const float diameter = 2 * disc.r;
    const Theme& theme = paintTheme();

    // The layers from the bottom up. The disc first, and its clip, which keeps everything drawn on
    // the sky inside the disc; the rim, ticks and compass letters sit on its edge, outside the clip.
    fillGradientEllipse(surface, left, top, diameter, diameter, left, top, theme.discTopLeft, disc.cx + disc.r,
                        disc.cy + disc.r, theme.discBottomRight);
    clipToEllipse(surface, left, top, diameter, diameter);

    if (fullSky) drawFullSkyGrid(surface, disc);                        // altitude circles and radii
    appState.hits.clear();                                              // the hits of this paint only
    if (!fullSky) drawCatalogStars(surface, projection, julianDate);    // Tycho-2 stars of the field
    drawConstellationFigures(surface, projection);
    drawBrightStars(surface, projection, frame, shortlist);
    if (fullSky) drawConstellationNames(surface, projection, disc);
    if (planetsValid) {
        drawPlanets(surface, projection, frame, julianDate, shortlist);
        drawMoon(surface, projection, frame, julianDate, shortlist);  // opaque, over what it covers
    }
    drawSelectionRing(surface, projection);                             // above every object it marks

    restoreClip(surface);
    if (appState.chartFocused) {
        strokeEllipse(surface, left, top, diameter, diameter, theme.textBright, FocusedRimWidth);
    } else {
        strokeEllipse(surface, left, top, diameter, diameter, theme.accent, RimWidth);
    }
    if (fullSky) drawTicksAndCompass(surface, disc);                    // ticks and N E S W
}
