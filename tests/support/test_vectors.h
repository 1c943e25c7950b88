// Test support: vector helpers, and observer frames built for tests (a chosen zenith, or a
// direction at a chosen altitude).
#pragma once
#include <cmath>

#include "sky/base/sky_constants.h"
#include "sky/base/sky_types.h"

// a u + b v
inline Vector3 combine(double a, Vector3 u, double b, Vector3 v) {
    return {a * u.x + b * v.x, a * u.y + b * v.y, a * u.z + b * v.z};
}

inline double length(Vector3 v) { return std::sqrt(dot(v, v)); }

// The angle between two unit vectors; accurate for small angles too, where acos of the dot
// product is not.
inline double angleDegrees(Vector3 a, Vector3 b) {
    const Vector3 c = cross(a, b);
    return std::atan2(std::sqrt(dot(c, c)), dot(a, b)) / DegreesToRadians;
}

inline Vector3 normalised(Vector3 v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

// A site's frame with the given zenith (not at a celestial pole).
inline ObserverFrame frameWithZenith(Vector3 zenith) {
    const Vector3 east = normalised(cross(Vector3{0.0, 0.0, 1.0}, zenith));
    return {zenith, east, cross(zenith, east)};
}

// A frame in which `direction` stands at the given altitude in degrees.
inline ObserverFrame frameWithAltitude(Vector3 direction, double altitude) {
    const Vector3 sideways = normalised(cross(direction, Vector3{0.0, 0.0, 1.0}));
    const double a = altitude * DegreesToRadians;
    const Vector3 zenith{std::sin(a) * direction.x + std::cos(a) * sideways.x,
                         std::sin(a) * direction.y + std::cos(a) * sideways.y,
                         std::sin(a) * direction.z + std::cos(a) * sideways.z};
    return frameWithZenith(zenith);
}

// The direction at the given altitude and azimuth (degrees, from north through east) in the frame.
inline Vector3 directionAtAltAz(const ObserverFrame& frame, double altitude, double azimuth) {
    const double h = altitude * DegreesToRadians;
    const double a = azimuth * DegreesToRadians;
    const double n = std::cos(h) * std::cos(a);
    const double e = std::cos(h) * std::sin(a);
    const double z = std::sin(h);
    return {n * frame.north.x + e * frame.east.x + z * frame.zenith.x,
            n * frame.north.y + e * frame.east.y + z * frame.zenith.y,
            n * frame.north.z + e * frame.east.z + z * frame.zenith.z};
}
