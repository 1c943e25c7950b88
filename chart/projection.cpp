/*
 * Maps sky directions to page points and back, through axes and a scale that setupProjection fixes
 * once. projectToChart and unprojectFromChart are inverses in each mode, so a change to one radial
 * formula needs the matching change in the other.
 */
#include "chart/projection.h"

#include <algorithm>
#include <cmath>

#include "sky/base/sky_constants.h"

namespace {

constexpr double HalfPi = 1.5707963267948966;
constexpr double PoleAxisTolerance = 1e-12;     // squared length of centre x (0, 0, 1) at a pole
constexpr double FieldEdgeTolerance = 1e-12;    // on the cosine of the angle from the centre
constexpr double ZenithScaleThreshold = 1e-8;   // radians; closer to the centre the scale is its limit
constexpr double CentreThreshold = 1e-9;        // chart radii; closer points unproject to the centre

// The comparison is exact, so the field radius must be passed on unrounded: 89.999 would select
// the tangent-plane formulas.
bool isFullSky(const ChartProjection& projection) { return projection.fieldRadius == FullSkyFieldRadius; }

}  // namespace

ChartProjection setupProjection(const ObserverFrame& frame, Vector3 viewCentre, double centreX, double centreY,
                                double radius, double fieldRadius) {
    ChartProjection projection;
    projection.frame = &frame;
    projection.centre = viewCentre;
    projection.centreX = centreX;
    projection.centreY = centreY;
    projection.radius = radius;
    projection.fieldRadius = fieldRadius;
    projection.fieldRadiusCosine = std::cos(fieldRadius * DegreesToRadians);
    // Huge at 90 degrees, where the full-sky formulas work from the angle and do not read it.
    projection.fieldRadiusTangent = std::tan(fieldRadius * DegreesToRadians);

    if (isFullSky(projection)) {
        projection.centre = frame.zenith;
        projection.axisX = {-frame.east.x, -frame.east.y, -frame.east.z};
        projection.axisY = frame.north;
        return projection;
    }

    // centre x (0, 0, 1): toward decreasing right ascension along the parallel of the centre.
    Vector3 axisX{viewCentre.y, -viewCentre.x, 0.0};
    double lengthSquared = dot(axisX, axisX);
    // The limit is on the squared length, so it catches centres within about 1e-6 radians of a
    // pole, where the division below would be by almost nothing.
    if (lengthSquared < PoleAxisTolerance) {
        axisX = {0.0, -1.0, 0.0};
        lengthSquared = 1.0;
    }
    const double length = std::sqrt(lengthSquared);
    projection.axisX = {axisX.x / length, axisX.y / length, axisX.z / length};
    // The operand order sets which way is up: for a centre of (1, 0, 0), axisX is (0, -1, 0) and
    // this gives (0, 0, 1), north.
    projection.axisY = cross(projection.axisX, viewCentre);
    return projection;
}

ChartPoint projectToChart(const ChartProjection& projection, Vector3 direction) {
    if (dot(direction, projection.frame->zenith) < 0.0) return {};  // below the horizon

    // Rounding can carry the dot product just past 1, for which acos returns NaN.
    const double k = std::clamp(dot(direction, projection.centre), -1.0, 1.0);
    // A smaller cosine means a larger angle. In a magnified field this also keeps k well above
    // zero for the division below.
    if (projection.fieldRadiusCosine > k + FieldEdgeTolerance) return {};

    // Pixels per unit of the tangent-plane components (direction . axisX, direction . axisY).
    double scale;
    if (isFullSky(projection)) {
        const double t = std::acos(k);  // zenith distance, radians
        // The components have length sin(t), so dividing by it leaves t / HalfPi of the radius: 60
        // degrees from the zenith lands two thirds of the way out. At the zenith itself that would
        // be 0 / 0.
        scale = t < ZenithScaleThreshold ? projection.radius / HalfPi
                                         : projection.radius * t / (std::sin(t) * HalfPi);
    } else {
        scale = projection.radius / (projection.fieldRadiusTangent * k);
    }
    const double x = projection.centreX + dot(direction, projection.axisX) * scale;
    const double y = projection.centreY - dot(direction, projection.axisY) * scale;
    return {true, static_cast<float>(x), static_cast<float>(y)};
}

double fieldReachDegrees(const ChartProjection& projection) {
    constexpr double Margin = 1e-6;  // degrees
    // Loosens the cosine by the same tolerance as projectToChart, so the reach is not less than
    // what that accepts.
    return std::acos(std::max(projection.fieldRadiusCosine - FieldEdgeTolerance, -1.0)) / DegreesToRadians + Margin;
}

// Points beyond the rim are not rejected: at full sky, 1.2 radii out gives 108 degrees from the
// zenith, below the horizon.
Vector3 unprojectFromChart(const ChartProjection& projection, double x, double y) {
    const double u = (x - projection.centreX) / projection.radius;
    const double v = (projection.centreY - y) / projection.radius;
    const double rho = std::hypot(u, v);
    if (rho < CentreThreshold) return projection.centre;

    // Angle from the chart centre, radians.
    const double theta = isFullSky(projection)
                             ? rho * FullSkyFieldRadius * DegreesToRadians
                             : std::atan(std::tan(projection.fieldRadius * DegreesToRadians) * rho);
    // (u, v) has length rho, so this scales the part across the centre direction to sin(theta),
    // which with cos(theta) along it makes a unit vector.
    const double along = std::sin(theta) / rho;
    const double toward = std::cos(theta);
    const Vector3& ax = projection.axisX;
    const Vector3& ay = projection.axisY;
    const Vector3& c = projection.centre;
    return {(ax.x * u + ay.x * v) * along + c.x * toward, (ax.y * u + ay.y * v) * along + c.y * toward,
            (ax.z * u + ay.z * v) * along + c.z * toward};
}
