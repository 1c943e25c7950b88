#include "chart/chart_keys.h"

#include <algorithm>

#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "chart/projection.h"
#include "sky/base/sky_types.h"

namespace {

// Mean apparent magnitudes in body order (Mercury, Venus, Sun, Mars, Jupiter, Saturn, Uranus,
// Neptune), from Mallama and Hilton, "Computing apparent planetary magnitudes" (2018).
constexpr double MeanBodyMagnitude[BodyCount] = {0.23, -4.14, -26.74, 0.71, -2.20, 0.46, 5.68, 7.78};
// The full Moon's, from the same paper: brighter than any planet at any phase it is seen in.
constexpr double FullMoonMagnitude = -12.74;

double brightness(const SkyObject& object) {
    switch (object.ref.kind) {
        case ObjectKind::Body:
            return MeanBodyMagnitude[object.ref.index];
        case ObjectKind::Moon:
            return FullMoonMagnitude;
        default:
            return object.magnitude;
    }
}

bool sameObject(const ObjectRef& a, const ObjectRef& b) { return a.kind == b.kind && a.index == b.index; }

// The selection's place in the order, or -1.
int selectedPlace(const std::vector<int>& order) {
    if (!appState.hasSelection) return -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (sameObject(appState.hits[order[i]].object.ref, appState.selection.ref)) return static_cast<int>(i);
    }
    return -1;
}

// The object exactly as a click on it records it.
void selectHit(int hit) {
    appState.selection = appState.hits[hit].object;
    appState.hasSelection = true;
    requestRepaint();
}

}  // namespace

std::vector<int> brightestFirst(const std::vector<HitEntry>& hits) {
    std::vector<int> order(hits.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // Only indices are sorted; the hits keep their drawing order.
    std::stable_sort(order.begin(), order.end(), [&hits](int a, int b) {
        return brightness(hits[a].object) < brightness(hits[b].object);
    });
    return order;
}

void stepSelection(int step) {
    const std::vector<int> order = brightestFirst(appState.hits);
    if (order.empty()) return;
    const int count = static_cast<int>(order.size());
    const int place = selectedPlace(order);
    const int next = place < 0 ? (step > 0 ? 0 : count - 1) : ((place + step) % count + count) % count;
    selectHit(order[next]);
}

void selectOrderEnd(OrderEnd end) {
    const std::vector<int> order = brightestFirst(appState.hits);
    if (order.empty()) return;
    selectHit(end == OrderEnd::Brightest ? order.front() : order.back());
}

OrderPosition selectionPosition() {
    const std::vector<int> order = brightestFirst(appState.hits);
    const int place = selectedPlace(order);
    if (place < 0) return {};
    return {place + 1, static_cast<int>(order.size())};
}

void magnifyAroundSelection() {
    if (!appState.hasSelection) return;
    appState.viewCentre = appState.selection.direction;
    appState.hasSelection = false;
    appState.zoom = std::min(appState.zoom + 1, DeepestZoom);
    // Must follow the zoom change, which the button layout depends on.
    layoutButtons();
    requestRepaint();
}
