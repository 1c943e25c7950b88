/*
 * Turns orbital elements into sky directions. bodyDirection evaluates heliocentricPosition for the
 * Earth-Moon barycentre and, unless the Sun is asked for, for the body at the same T. It then
 * takes the difference, rotates it from ecliptic to equator and scales it to unit length.
 */
#include "sky/planets.h"

#include <cmath>

#include "sky/base/sky_constants.h"

Vector3 heliocentricPosition(int body, double T) {
    const PlanetElements& row = PlanetElementTable[body];
    const double a = row.semiMajorAxis + row.semiMajorAxisRate * T;
    const double e = row.eccentricity + row.eccentricityRate * T;
    const double I = row.inclination + row.inclinationRate * T;
    const double L = row.meanLongitude + row.meanLongitudeRate * T;
    const double perihelion = row.perihelionLongitude + row.perihelionLongitudeRate * T;
    const double node = row.ascendingNodeLongitude + row.ascendingNodeLongitudeRate * T;

    // IEEE remainder: the quotient is rounded to nearest, ties to even, so -180 <= M <= 180.
    const double M = std::remainder(L - perihelion, DegreesPerTurn) * DegreesToRadians;
    // The mean anomaly is the starting guess, already exact for a circular orbit (e = 0).
    double E = M;
    for (int step = 0; step < KeplerNewtonSteps; ++step) {
        // Newton's step on E - e sin E - M = 0, in radians. For e below 1 the divisor is at least
        // 1 - e, so it cannot reach zero.
        E = E - (E - e * std::sin(E) - M) / (1.0 - e * std::cos(E));
    }

    // In the orbital plane, x toward perihelion.
    const double xOrbit = a * (std::cos(E) - e);
    const double yOrbit = a * std::sqrt(1.0 - e * e) * std::sin(E);

    const double nodeRad = node * DegreesToRadians;
    // The perihelion longitude is counted from the equinox, so the node's longitude is taken off
    // to get the angle within the orbit.
    const double omega = perihelion * DegreesToRadians - nodeRad;  // argument of perihelion
    const double x1 = std::cos(omega) * xOrbit - std::sin(omega) * yOrbit;
    const double y1 = std::sin(omega) * xOrbit + std::cos(omega) * yOrbit;

    const double inclinationRad = I * DegreesToRadians;
    const double cosNode = std::cos(nodeRad);
    const double sinNode = std::sin(nodeRad);
    const double cosI = std::cos(inclinationRad);
    return {cosNode * x1 - sinNode * cosI * y1, sinNode * x1 + cosNode * cosI * y1, std::sin(inclinationRad) * y1};
}

Vector3 bodyDirection(int body, double jd) {
    const double T = (jd - J2000JulianDate) / DaysPerJulianCentury;
    const Vector3 barycentre = heliocentricPosition(SunBody, T);
    // The Sun is the origin here, so its direction is the barycentre's reversed. Subtracting
    // positions as for a planet would give a zero vector, which has no direction.
    Vector3 g{-barycentre.x, -barycentre.y, -barycentre.z};
    if (body != SunBody) {
        const Vector3 position = heliocentricPosition(body, T);
        g = {position.x - barycentre.x, position.y - barycentre.y, position.z - barycentre.z};
    }
    const double cosObliquity = std::cos(EclipticObliquityRadians);
    const double sinObliquity = std::sin(EclipticObliquityRadians);
    const double X = g.x;
    // The x axis points to the equinox, shared by both planes, so just y and z change.
    const double Y = cosObliquity * g.y - sinObliquity * g.z;
    const double Z = sinObliquity * g.y + cosObliquity * g.z;
    const double inverseLength = 1.0 / std::sqrt(X * X + Y * Y + Z * Z);
    return {X * inverseLength, Y * inverseLength, Z * inverseLength};
}
