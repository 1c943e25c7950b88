// The Moon: an opaque disc showing its lit part, with its name. It hides what lies behind it, so
// the objects it covers are taken off the hits.
#include <algorithm>
#include <cmath>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "page/surface/theme.h"
#include "page/text/text_format.h"
#include "sky/base/sky_constants.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

constexpr int LimbSteps = 32;               // polygon steps along each half of the lit part's outline
constexpr double SunwardStep = 1e-3;        // radians: a short step toward the Sun, to find its page direction
constexpr float LargestDotRadius = 16.0f;   // a larger disc is filled as a polygon, as its lit part is
constexpr double Pi = 3.14159265358979323846;

// The name's box, to the right of the disc, and its text.
constexpr float NameGap = 2.0f;
constexpr float NameOffsetY = -9.0f;
constexpr float NameWidth = 95.0f;
constexpr float NameHeight = 20.0f;

Vector3 normalised(Vector3 v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// The unit page direction from the Moon's centre toward the Sun: the image of a short step on the
// sky toward the Sun (or away from it, reversed, where that step leaves the chart). Straight right
// when the Sun stands on the Moon.
struct PageDirection {
    double x = 1.0;
    double y = 0.0;
};

PageDirection sunwardOnPage(const ChartProjection& projection, Vector3 moon, ChartPoint centre, Vector3 sun) {
    const double along = dot(sun, moon);
    Vector3 tangent{sun.x - along * moon.x, sun.y - along * moon.y, sun.z - along * moon.z};
    const double length = std::sqrt(dot(tangent, tangent));
    if (length < 1e-12) return {};
    tangent = {tangent.x / length, tangent.y / length, tangent.z / length};
    for (const double step : {SunwardStep, -SunwardStep}) {
        const ChartPoint point = projectToChart(
            projection, normalised({moon.x + step * tangent.x, moon.y + step * tangent.y, moon.z + step * tangent.z}));
        if (!point.visible) continue;
        const double dx = (point.x - centre.x) * (step > 0 ? 1 : -1);
        const double dy = (point.y - centre.y) * (step > 0 ? 1 : -1);
        const double pageLength = std::hypot(dx, dy);
        if (pageLength > 0.0) return {dx / pageLength, dy / pageLength};
    }
    return {};
}

}  // namespace

float moonDiscRadius(const ChartProjection& projection, double semidiameterDegrees) {
    const double s = semidiameterDegrees * DegreesToRadians;
    const double trueRadius =
        projection.fieldRadius == FullSkyFieldRadius
            ? projection.radius * semidiameterDegrees / FullSkyFieldRadius
            : projection.radius * std::tan(s) / std::tan(projection.fieldRadius * DegreesToRadians);
    return static_cast<float>(std::max(static_cast<double>(MoonSymbolRadius), trueRadius));
}

void moonLitOutline(float x, float y, float radius, double sunwardX, double sunwardY, double litFraction,
                    std::vector<float>& xy) {
    xy.clear();
    // u toward the Sun, v a quarter turn from it; the terminator's half-width along u is
    // (1 - 2k) r for the lit fraction k.
    const double across = 1.0 - 2.0 * std::clamp(litFraction, 0.0, 1.0);
    const auto add = [&](double alongU, double alongV) {
        xy.push_back(static_cast<float>(x + radius * (alongU * sunwardX - alongV * sunwardY)));
        xy.push_back(static_cast<float>(y + radius * (alongU * sunwardY + alongV * sunwardX)));
    };
    for (int i = 0; i <= LimbSteps; ++i) {  // the bright limb, from -90 to +90 degrees
        const double phi = -Pi / 2 + Pi * i / LimbSteps;
        add(std::cos(phi), std::sin(phi));
    }
    for (int i = LimbSteps - 1; i >= 1; --i) {  // the terminator, back from +90 to -90 degrees
        const double phi = -Pi / 2 + Pi * i / LimbSteps;
        add(across * std::cos(phi), std::sin(phi));
    }
}

void drawMoon(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
              double julianDate, Shortlist& shortlist) {
    const MoonPlace place = moonPlace(julianDate, appState.site.latitude, appState.site.longitude);
    const SkyObject object{{ObjectKind::Moon, 0}, place.topocentric, 0.0};
    if (altitudeOf(frame, place.topocentric) >= ShortlistMinimumAltitude) shortlist.push_back(object);

    const ChartPoint centre = projectToChart(projection, place.topocentric);
    if (!centre.visible) return;
    const float radius = moonDiscRadius(projection, moonSemidiameterDegrees(place.topocentricDistanceKm));
    const PageDirection sunward = sunwardOnPage(projection, place.topocentric, centre, bodyDirection(SunBody, julianDate));
    std::vector<float> outline;
    moonLitOutline(centre.x, centre.y, radius, sunward.x, sunward.y, moonPhaseOf(place, julianDate).litFraction,
                   outline);

    const Theme& theme = paintTheme();
    if (radius <= LargestDotRadius) {
        fillDot(surface, centre.x, centre.y, radius, theme.moonDark);
    } else {
        // A point every two pixels along the rim: within 0.5 / radius pixels of the circle.
        const int steps = std::min(static_cast<int>(std::ceil(Pi * radius)), 4096);
        std::vector<float> circle;
        for (int i = 0; i < steps; ++i) {
            circle.push_back(static_cast<float>(centre.x + radius * std::cos(2 * Pi * i / steps)));
            circle.push_back(static_cast<float>(centre.y + radius * std::sin(2 * Pi * i / steps)));
        }
        fillPolygon(surface, circle.data(), steps, theme.moonDark);
    }
    fillPolygon(surface, outline.data(), static_cast<int>(outline.size() / 2), theme.moonLit);
    drawTextBox(surface, displayName(object.ref).c_str(), centre.x + radius + NameGap, centre.y + NameOffsetY,
                NameWidth, NameHeight, TextStyle{13.0f, theme.textBright, true, false, false});

    // What the disc covers cannot be seen, so it cannot be clicked or stepped to either.
    std::vector<HitEntry>& hits = appState.hits;
    hits.erase(std::remove_if(hits.begin(), hits.end(),
                              [&](const HitEntry& hit) {
                                  return std::hypot(hit.x - centre.x, hit.y - centre.y) < radius;
                              }),
               hits.end());
    hits.push_back({centre.x, centre.y, object, radius});
}
