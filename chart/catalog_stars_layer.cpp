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
    // Filled once, on the first call, and then kept: the centres do not depend on time or view, so
    // later paints only look them up.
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
    // The cosine falls as the angle grows, so "within the reach" becomes "dot product not below
    // this limit", with no arc cosine for each cell. A field radius of 8 degrees gives cos 12.1
    // degrees, about 0.978.
    return std::cos((fieldRadius + CellReachDegrees) * DegreesToRadians);
}

bool isCatalogCellVisited(int cell, Vector3 viewCentre, double cosineLimit) {
    return dot(cellCentreDirections()[cell], viewCentre) >= cosineLimit;
}

// Bounds in declination and right ascension that every direction the field shows lies within, so
// that most stars of the cells a field visits are passed over before any trigonometry. From the
// half-angle formula sin^2(d/2) = sin^2(ddec/2) + cos dec cos dec0 sin^2(dra/2) for the distance d
// of a star at (ra, dec) from the centre at (ra0, dec0): within the field's reach R, |ddec| <= R,
// and, where no pole lies within R of the centre, cos dec >= cos(|dec0| + R), so
// sin(|dra|/2) <= sin(R/2) / sqrt(cos(|dec0| + R) cos dec0).
FieldBounds fieldBoundsOf(const ChartProjection& projection) {
    FieldBounds bounds;
    const Vector3& c = projection.centre;
    bounds.centre = {std::atan2(c.y, c.x) / DegreesToRadians, std::asin(std::clamp(c.z, -1.0, 1.0)) / DegreesToRadians};
    bounds.reach = fieldReachDegrees(projection);
    const double nearestPole = std::abs(bounds.centre.dec) + bounds.reach;
    if (nearestPole < 90.0) {
        const double q = std::sin(bounds.reach / 2 * DegreesToRadians) /
                         std::sqrt(std::cos(nearestPole * DegreesToRadians) * std::cos(bounds.centre.dec * DegreesToRadians));
        if (q < 1.0) bounds.raReach = 2 * std::asin(q) / DegreesToRadians + FieldBoundsMargin;
    }
    return bounds;
}

bool isOutsideField(const FieldBounds& bounds, RaDec place) {
    // Beyond the poles after millennia of proper motion a declination no longer bounds the distance.
    if (std::abs(place.dec) > 90.0) return false;
    if (std::abs(place.dec - bounds.centre.dec) > bounds.reach) return true;
    return std::abs(std::remainder(place.ra - bounds.centre.ra, 360.0)) > bounds.raReach;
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
    const FieldBounds bounds = fieldBoundsOf(projection);
    for (int cell = 0; cell < CellCount; ++cell) {
        if (!isCatalogCellVisited(cell, projection.centre, cosineLimit)) continue;
        for (std::uint32_t i = cellIndex[cell]; i < cellIndex[cell + 1]; ++i) {
            const StarRecord& record = stars[i];
            const double magnitude = displayMagnitude(record);
            if (magnitudeLimited && magnitude > FieldMagnitudeLimit) break;  // the rest of the cell is fainter
            if (record.hip != 0 && appState.brightHips.contains(record.hip)) continue;  // drawn as a bright star
            const RaDec place = catalogStarPlace(record, julianDate);
            if (isOutsideField(bounds, place)) continue;

            const Vector3 direction = directionFromRaDec(place.ra, place.dec);
            const ChartPoint point = projectToChart(projection, direction);
            if (!point.visible) continue;

            const StarDot star = catalogStarDot(record);
            fillDot(surface, point.x, point.y, star.radius, star.colour);
            appState.hits.push_back(
                {point.x, point.y, {{ObjectKind::Catalog, static_cast<std::int32_t>(i)}, direction, magnitude}});
        }
    }
}
