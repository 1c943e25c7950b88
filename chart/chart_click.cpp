#include "chart/chart_click.h"

#include <algorithm>
#include <cmath>

#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "chart/projection.h"
#include "sky/observer_frame.h"

namespace {

constexpr double SelectionReach = 9.0;  // logical pixels; strictly closer objects can be picked

void magnifyAround(float lx, float ly) {
    // The same frame and projection as the last paint, so the point under the pointer is
    // exactly what the user saw there.
    const ObserverFrame frame =
        computeObserverFrame(julianDate(appState.chartInstant), appState.site.latitude, appState.site.longitude);
    const ChartProjection projection =
        setupProjection(frame, appState.viewCentre, appState.chartCentreX, appState.chartCentreY,
                        appState.chartRadius, FieldRadiusTable[appState.zoom]);
    // No horizon test: a point of a magnified field below the horizon may become the centre.
    appState.viewCentre = unprojectFromChart(projection, lx, ly);
    appState.hasSelection = false;
    appState.zoom = std::min(appState.zoom + 1, DeepestZoom);
    layoutButtons();
}

void selectNearest(float lx, float ly) {
    appState.hasSelection = false;
    double best = SelectionReach;
    for (const HitEntry& entry : appState.hits) {
        double distance = std::hypot(static_cast<double>(entry.x) - lx, static_cast<double>(entry.y) - ly);
        if (distance <= entry.radius) distance = 0.0;  // anywhere on a disc drawn at its size
        if (distance < best) {  // strict: the first drawn keeps a tie
            best = distance;
            appState.selection = entry.object;
            appState.hasSelection = true;
        }
    }
}

}  // namespace

void handleChartClick(int x, int y, bool isDouble) {
    const float lx = static_cast<float>(x) / appState.dpiScale;
    const float ly = static_cast<float>(y) / appState.dpiScale;
    // The rim itself belongs to the disc.
    if (std::hypot(lx - appState.chartCentreX, ly - appState.chartCentreY) > appState.chartRadius) return;
    if (appState.chartRadius <= 0.0f) return;  // nothing painted yet

    if (isDouble) {
        magnifyAround(lx, ly);
    } else {
        selectNearest(lx, ly);
    }
    requestRepaint();
}
