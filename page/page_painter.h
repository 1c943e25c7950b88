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

// The sky-state line of the chart-time card for the paint's Sun altitude.
std::wstring skyStateLine(bool planetsValid, double sunAltitude);
