/*
 * Converts between degrees and unit vectors, and from whole seconds to Julian dates, without
 * keeping any state.
 */
#include "sky/base/sky_types.h"

#include <algorithm>
#include <cmath>

#include "sky/base/sky_constants.h"

Vector3 directionFromRaDec(double ra, double dec) {
    const double raRad = ra * DegreesToRadians;
    const double decRad = dec * DegreesToRadians;
    const double cosDec = std::cos(decRad);
    return {cosDec * std::cos(raRad), cosDec * std::sin(raRad), std::sin(decRad)};
}

RaDec raDecFromDirection(const Vector3& direction) {
    // fmod keeps the sign of its dividend, so a turn is added first: -90 becomes 270.
    return {std::fmod(std::atan2(direction.y, direction.x) / DegreesToRadians + DegreesPerTurn, DegreesPerTurn),
            std::asin(std::clamp(direction.z, -1.0, 1.0)) / DegreesToRadians};
}

double julianDate(ChartInstant t) {
    // For example, 946728000 s is 10957.5 days, giving 2451545.0.
    return static_cast<double>(t) / SecondsPerDay + UnixEpochJulianDate;
}

// A NaN fails both comparisons and so is never valid.
bool isValidSite(double latitude, double longitude) {
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}
