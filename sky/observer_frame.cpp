/*
 * Builds a site's zenith, east and north axes and measures directions against them. Sidereal time
 * first places the zenith and east in the equatorial frame of date; one set of precession angles
 * then carries both to J2000, where north follows as their cross product. Altitude and azimuth are
 * dot products with these axes, so the directions passed in must be J2000 unit vectors too.
 */
#include "sky/observer_frame.h"

#include <algorithm>
#include <cmath>

#include "sky/base/sky_constants.h"

namespace {

double arcsecondsToRadians(double arcseconds) { return arcseconds * DegreesToRadians / ArcsecondsPerDegree; }

// There is no constant term, so each angle vanishes at T = 0. For theta at T = 1 the sum is
// 2003.842417 arcseconds, about 0.557 degrees.
double cubicInT(const double (&coefficients)[3], double T) {
    return coefficients[0] * T + coefficients[1] * T * T + coefficients[2] * T * T * T;
}

// Sines and cosines of the three IAU 1976 precession angles zeta, z and theta at one date.
struct PrecessionRotation {
    double cosZeta, sinZeta;
    double cosZ, sinZ;
    double cosTheta, sinTheta;
};

PrecessionRotation precessionRotation(double T) {
    const double zeta = arcsecondsToRadians(cubicInT(PrecessionZetaArcsec, T));
    const double z = arcsecondsToRadians(cubicInT(PrecessionZArcsec, T));
    const double theta = arcsecondsToRadians(cubicInT(PrecessionThetaArcsec, T));
    return {std::cos(zeta), std::sin(zeta), std::cos(z), std::sin(z), std::cos(theta), std::sin(theta)};
}

// R3(zeta) R2(-theta) R3(z) v: the transpose of P = R3(-z) R2(theta) R3(-zeta).
Vector3 applyDateToJ2000(const PrecessionRotation& r, Vector3 v) {
    // Three plane rotations in turn, by z, theta and zeta. Each uses the previous one's results,
    // so their order matters.
    const double x1 = v.x * r.cosZ + v.y * r.sinZ;
    const double y1 = -v.x * r.sinZ + v.y * r.cosZ;
    const double x2 = x1 * r.cosTheta + v.z * r.sinTheta;
    const double z2 = -x1 * r.sinTheta + v.z * r.cosTheta;
    const double x3 = x2 * r.cosZeta + y1 * r.sinZeta;
    const double y3 = -x2 * r.sinZeta + y1 * r.cosZeta;
    return {x3, y3, z2};
}

}  // namespace

double meanSiderealAngle(double jd, double longitude) {
    const double d = jd - J2000JulianDate;
    const double T = d / DaysPerJulianCentury;
    const double gmst = SiderealDegreesAtJ2000 + SiderealDegreesPerDay * d + SiderealDegreesPerCenturySquared * T * T -
                        T * T * T / SiderealCenturiesCubedPerDegree;
    // At J2000 and longitude 90, 370.46061837 reduces to 10.46061837.
    return std::fmod(gmst + longitude, DegreesPerTurn);
}

Vector3 rotateDateToJ2000(Vector3 v, double T) { return applyDateToJ2000(precessionRotation(T), v); }

ObserverFrame computeObserverFrame(double jd, double latitude, double longitude) {
    const double T = (jd - J2000JulianDate) / DaysPerJulianCentury;
    const double siderealDegrees = meanSiderealAngle(jd, longitude);
    const double phi = latitude * DegreesToRadians;
    const double L = siderealDegrees * DegreesToRadians;
    // East lies a quarter turn ahead of the zenith's right ascension. Taking it from the sidereal
    // angle keeps it defined at the poles, where the zenith has no horizontal part.
    const double E = (siderealDegrees + DegreesPerQuarterTurn) * DegreesToRadians;
    const Vector3 zenithOfDate{std::cos(L) * std::cos(phi), std::sin(L) * std::cos(phi), std::sin(phi)};
    const Vector3 eastOfDate{std::cos(E), std::sin(E), 0.0};

    const PrecessionRotation precession = precessionRotation(T);
    ObserverFrame frame;
    frame.zenith = applyDateToJ2000(precession, zenithOfDate);
    frame.east = applyDateToJ2000(precession, eastOfDate);
    // The operand order sets the sign: zenith +x and east +y give north +z.
    frame.north = cross(frame.zenith, frame.east);
    return frame;
}

double altitudeOf(const ObserverFrame& frame, Vector3 v) {
    return std::asin(std::clamp(dot(frame.zenith, v), -1.0, 1.0)) / DegreesToRadians;
}

double azimuthOf(const ObserverFrame& frame, Vector3 v) {
    const double degrees = std::atan2(dot(frame.east, v), dot(frame.north, v)) / DegreesToRadians;
    // Due west gives atan2 = -90, which the added turn makes 270.
    return std::fmod(degrees + DegreesPerTurn, DegreesPerTurn);
}
