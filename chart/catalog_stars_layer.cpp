// The Tycho-2 stars of a magnified field, read cell by cell from the embedded catalogue.
#include <algorithm>
#include <array>
#include <cmath>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "page/surface/theme.h"
#include "sky/base/sky_constants.h"

namespace {

constexpr float RedColourIndex = 0.95f;

// Dot radius r = base - slope (m - pivot), clamped; logical pixels.
constexpr double CatalogDotBase = 2.8;
constexpr double CatalogDotSlope = 0.27;
constexpr double CatalogDotPivotMagnitude = 6.0;
constexpr double CatalogDotSmallest = 0.65;
constexpr double CatalogDotLargest = 3.0;

constexpr ZoomLevel MagnitudeLimitedZoom = 1;

// Directions of the centres of all catalogue cells, computed on first use.
const std::array<Vector3, CellCount>& cellCentreDirections() {
    static const std::array<Vector3, CellCount> directions = [] {
        std::array<Vector3, CellCount> table{};
        for (int cell = 0; cell < CellCount; ++cell) {
            const CellCentre centre = cellCentre(cell);
            table[cell] = directionFromRaDec(centre.ra, centre.dec);
        }
        return table;
    }();
    return directions;
}

}  // namespace

double visitedCellCosineLimit(double fieldRadius) {
    return std::cos((fieldRadius + CellReachDegrees) * DegreesToRadians);
}

bool isCatalogCellVisited(int cell, Vector3 viewCentre, double cosineLimit) {
    return dot(cellCentreDirections()[cell], viewCentre) >= cosineLimit;
}

StarDot catalogStarDot(const StarRecord& record) {
    const double m = displayMagnitude(record);
    const double radius =
        std::clamp(CatalogDotBase - CatalogDotSlope * (m - CatalogDotPivotMagnitude), CatalogDotSmallest,
                   CatalogDotLargest);
    const bool hasBothMagnitudes = std::isfinite(record.btMag) && std::isfinite(record.vtMag);
    const bool red = hasBothMagnitudes && record.btMag - record.vtMag > RedColourIndex;
    return {static_cast<float>(radius), red ? paintTheme().redCatalogStar : paintTheme().catalogStar,
            false};
}

void drawCatalogStars(const DrawingSurface& surface, const ChartProjection& projection, double julianDate) {
    const CellIndex* cellIndex = appState.catalogIndex;
    const StarRecord* stars = appState.catalogStars;
    if (cellIndex == nullptr || stars == nullptr) return;

    const bool magnitudeLimited = appState.zoom == MagnitudeLimitedZoom;
    const double cosineLimit = visitedCellCosineLimit(projection.fieldRadius);
    // A star farther in declination from the chart centre than the field reaches is outside the
    // field: a test without trigonometry that passes over most stars of the cells a field visits.
    const double centreDeclination = std::asin(std::clamp(projection.centre.z, -1.0, 1.0)) / DegreesToRadians;
    const double reach = fieldReachDegrees(projection);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!isCatalogCellVisited(cell, projection.centre, cosineLimit)) continue;
        for (std::uint32_t i = cellIndex[cell]; i < cellIndex[cell + 1]; ++i) {
            const StarRecord& record = stars[i];
            const double magnitude = displayMagnitude(record);
            if (magnitudeLimited && magnitude > FieldMagnitudeLimit) break;  // the rest of the cell is fainter
            if (record.hip != 0 && appState.brightHips.contains(record.hip)) continue;  // drawn as a bright star
            const double declination = catalogStarDeclination(record, julianDate);
            if (std::abs(declination) <= 90.0 && std::abs(declination - centreDeclination) > reach) continue;

            const Vector3 direction = catalogStarDirection(record, julianDate);
            const ChartPoint point = projectToChart(projection, direction);
            if (!point.visible) continue;

            const StarDot star = catalogStarDot(record);
            fillDot(surface, point.x, point.y, star.radius, star.colour);
            appState.hits.push_back(
                {point.x, point.y, {{ObjectKind::Catalog, static_cast<std::int32_t>(i)}, direction, magnitude}});
        }
    }
}
