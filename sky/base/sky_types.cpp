#include "sky/base/sky_types.h"

#include <cmath>

#include "sky/base/sky_constants.h"

Vector3 directionFromRaDec(double ra, double dec) {
    const double raRad = ra * DegreesToRadians;
    const double decRad = dec * DegreesToRadians;
    const double cosDec = std::cos(decRad);
    return {cosDec * std::cos(raRad), cosDec * std::sin(raRad), std::sin(decRad)};
}

double julianDate(ChartInstant t) {
    return static_cast<double>(t) / SecondsPerDay + UnixEpochJulianDate;
}

// A NaN fails both comparisons and so is never valid.
bool isValidSite(double latitude, double longitude) {
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}
