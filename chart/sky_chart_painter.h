// The round sky chart: disc, grid, constellation figures and names, stars, planets, selection
// ring, rim, ticks and compass letters.
#pragma once
#include "chart/projection.h"
#include "chart/shortlist.h"
#include "data/sky_tables.h"
#include "page/surface/drawing_surface.h"

// Paints the chart for one page paint. The surface is already scaled to logical pixels; the disc
// is appState.chartCentreX/Y and chartRadius, and projection is this paint's projection built on
// frame. julianDate is the chart instant (UT); planetsValid is false when the chart year lies
// outside 1800..2050, and then no planet and no Moon is drawn, clickable or listed. Rebuilds
// appState.hits in drawing order (catalogue stars, bright stars, planets, the Moon, less what the
// Moon covers) and appends to the shortlist, which the
// caller passes in empty. Reads appState zoom, selection and spanish.
void paintSkyChart(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                   double julianDate, bool planetsValid, Shortlist& shortlist);

// ---- constellation-name placement (full chart only)

// Names are drawn only when their anchor is within this fraction of the chart radius of the centre.
inline constexpr float NameReachFraction = 0.84f;
// Two anchors closer than this in both page directions (strictly) would overlap; logical pixels.
inline constexpr float NameSeparationX = 92.0f;
inline constexpr float NameSeparationY = 23.0f;

struct NameAnchor {
    float x = 0.0f;
    float y = 0.0f;
};

// The anchors of the names placed so far in one paint, in table order.
struct PlacedNames {
    NameAnchor anchors[ConstellationLabelCount] = {};
    int count = 0;
};

// True when a name anchored at (x, y) would overlap a placed one: some anchor lies less than
// NameSeparationX away horizontally and less than NameSeparationY away vertically.
bool overlapsPlacedName(const PlacedNames& placed, float x, float y);
