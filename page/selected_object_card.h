// The lower side column while an object is selected: its name, altitude and azimuth at the chart
// instant (a constellation's: its label point's), and the detail lines of its kind (for the Moon:
// its phase, lit percentage and next rising and setting at appState.chartInstant and site).
#pragma once
#include "page/surface/drawing_surface.h"
#include "sky/base/sky_types.h"

// Describes appState.selection with the paint's frame; pageWidth is W in logical pixels.
void paintSelectedObjectCard(const DrawingSurface& surface, const ObserverFrame& frame, float pageWidth);
