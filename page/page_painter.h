// The whole page around the chart: header, side column with the site and chart-time cards, the
// chart disc, the selected-object card or the shortlist, and the footer.
#pragma once
#include <string>

#include "page/surface/drawing_surface.h"
#include "sky/base/sky_types.h"

// Paints the page for a client area of widthPx x heightPx device pixels. Fixes the chart instant
// and the disc geometry in appState (chartInstant, chartCentreX/Y, chartRadius) before the chart
// is painted, and refreshes the direction of a selected Sun, planet or Moon, or clears that
// selection when the chart instant lies outside the planet model's years.
void paintPage(const DrawingSurface& surface, int widthPx, int heightPx);

struct ChartDisc {
    float centreX;
    float centreY;
    float radius;
};

// The disc in the chart area left of the side column, between y = 110 and H - 70, keeping 47
// pixels from both sides and never below a radius of 25 (logical pixels).
ChartDisc placeChartDisc(float pageWidth, float pageHeight);

// The chart-time card's heading for the mode: "LIVE SKY" or "EVENING SKY".
const wchar_t* chartTimeHeading();

// Where a page of pageWidth x pageHeight logical pixels goes on paper of paperWidth x paperHeight
// device units: as large as fits, centred; scale is device units per logical pixel.
struct PaperFit {
    double scale;
    double offsetX;
    double offsetY;
};
PaperFit fitPageToPaper(float pageWidth, float pageHeight, double paperWidth, double paperHeight);

// Paints the page of pageWidth x pageHeight logical pixels (the window's) in the print theme at
// scale device units per logical pixel, the surface's origin at the page's top-left corner, without
// the chart's focus rim. appState is left as it was: the window's clicks, texts and disc stay
// those of its own last paint.
void paintPageForPrint(const DrawingSurface& surface, float pageWidth, float pageHeight, double scale);

// The sky-state line of the chart-time card for the paint's Sun altitude.
std::wstring skyStateLine(bool planetsValid, double sunAltitude);
