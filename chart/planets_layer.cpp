// The seven planets with their names; the Sun is never on the chart.
#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "page/surface/theme.h"
#include "page/text/text_format.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

constexpr float PlanetDiscRadius = 3.9f;
constexpr float PlanetRingRadius = 6.0f;
constexpr float PlanetRingWidth = 1.0f;

// The name's box, relative to the planet's position, and its text.
constexpr float NameOffsetX = 8.0f;
// With a height of 20, the box runs from 9 pixels above the planet's position to 11 below it.
constexpr float NameOffsetY = -9.0f;
constexpr float NameWidth = 95.0f;
constexpr float NameHeight = 20.0f;

}  // namespace

// Runs after appState.hits is cleared for the paint and before drawMoon, which takes the hits
// under its disc off the list again.
void drawPlanets(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                 double julianDate, Shortlist& shortlist) {
    const Argb colour = paintTheme().planetColour;
    const TextStyle nameStyle{13.0f, colour, true, false, false};
    for (int body = 0; body < BodyCount; ++body) {
        if (body == SunBody) continue;  // never on the chart
        const Vector3 direction = bodyDirection(body, julianDate);
        const SkyObject object{{ObjectKind::Body, body}, direction, 0.0};
        // Tested before the projection, so a planet high enough but outside a magnified field is
        // still listed, though it is neither drawn nor given a hit.
        if (altitudeOf(frame, direction) >= ShortlistMinimumAltitude) shortlist.push_back(object);

        const ChartPoint point = projectToChart(projection, direction);
        if (!point.visible) continue;

        fillDot(surface, point.x, point.y, PlanetDiscRadius, colour);
        // The ellipse is given by its box's corner and size: for a planet at x = 100 the ring
        // spans 94 to 106.
        strokeEllipse(surface, point.x - PlanetRingRadius, point.y - PlanetRingRadius, 2 * PlanetRingRadius,
                      2 * PlanetRingRadius, colour, PlanetRingWidth);
        drawTextBox(surface, displayName(object.ref).c_str(), point.x + NameOffsetX,
                    point.y + NameOffsetY, NameWidth, NameHeight, nameStyle);
        // Holds the same record as the shortlist entry.
        appState.hits.push_back({point.x, point.y, object});
    }
}
