// The 5,044 stars of the bright-star table, drawn at every zoom level.
#include <algorithm>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "data/catalog_state.h"
#include "data/sky_tables.h"
#include "page/surface/theme.h"
#include "sky/observer_frame.h"

namespace {

constexpr double DimMagnitude = 4.0;
constexpr double HaloMagnitude = 1.0;             // brighter (strictly) stars get a halo
constexpr float HaloWidth = 2.0f;                 // logical pixels beyond the dot

// Dot radius r = base - slope m, clamped; logical pixels.
constexpr double BrightDotBase = 2.85;
constexpr double BrightDotSlope = 0.4;
// Reached at magnitude 5.775, since 2.85 - 0.4 * 5.775 = 0.54; fainter stars all share this size.
constexpr double BrightDotSmallest = 0.54;
// Takes effect only from magnitude -1.875 towards brighter; a star of magnitude 1.0 gets 2.85 -
// 0.4 = 2.45.
constexpr double BrightDotLargest = 3.6;

}  // namespace

StarDot brightStarDot(double magnitude) {
    const double radius =
        std::clamp(BrightDotBase - BrightDotSlope * magnitude, BrightDotSmallest, BrightDotLargest);
    return {static_cast<float>(radius), magnitude > DimMagnitude ? paintTheme().dimBrightStar : paintTheme().brightStar,
            magnitude < HaloMagnitude};
}

void drawBrightStars(const DrawingSurface& surface, const ChartProjection& projection, const ObserverFrame& frame,
                     Shortlist& shortlist) {
    // Parallel to BrightStarTable: the same row number must mean the same star in both.
    const std::vector<Vector3>& directions = tableDirections().brightStars;
    const Argb halo = paintTheme().starHalo;
    for (int row = 0; row < BrightStarCount; ++row) {
        const BrightStar& star = BrightStarTable[row];
        const Vector3 direction = directions[row];
        // The row number is the star's identity in its reference, by which a selection is later
        // matched to a hit.
        const SkyObject object{{ObjectKind::Bright, row}, direction, star.magnitude};

        const bool listable = star.name[0] != L'\0' && star.magnitude < ShortlistStarMagnitudeLimit;
        // Must stay ahead of the visibility test below, or stars outside a magnified field would
        // drop off the shortlist.
        if (listable && altitudeOf(frame, direction) >= ShortlistMinimumAltitude) shortlist.push_back(object);

        const ChartPoint point = projectToChart(projection, direction);
        if (!point.visible) continue;

        const StarDot dot = brightStarDot(star.magnitude);
        // The halo goes down first so that the dot covers its middle and keeps its own colour.
        if (dot.halo) fillDot(surface, point.x, point.y, dot.radius + HaloWidth, halo);
        fillDot(surface, point.x, point.y, dot.radius, dot.colour);
        // Only drawn stars get here, so a click cannot pick one outside the field; at equal
        // distance, the entry added first wins.
        appState.hits.push_back({point.x, point.y, object});
    }
}
