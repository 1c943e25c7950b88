// The records every subsystem shares: directions, instants, the site and the observer's axes.
#pragma once
#include <cstdint>

// A unit direction in the mean equatorial frame of J2000: +x toward RA 0 on the equator,
// +y toward RA 90 degrees, +z toward the north celestial pole.
struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Body indices, shared by every body table: 0 Mercury, 1 Venus, 2 Sun, 3 Mars, 4 Jupiter,
// 5 Saturn, 6 Uranus, 7 Neptune.
inline constexpr int BodyCount = 8;
inline constexpr int SunBody = 2;
inline constexpr int UranusBody = 6;  // Uranus and Neptune, the last two, need binoculars or a telescope

inline double dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Whole seconds since 1970-01-01 00:00:00 UTC; negative before 1970.
using ChartInstant = std::int64_t;

// Decimal degrees, north and east positive. Valid when |latitude| <= 90 and |longitude| <= 180.
struct ObservingSite {
    double latitude = 51.4779;
    double longitude = 0.0;
};

// The site's local axes at one instant, in the J2000 frame; north = zenith x east.
struct ObserverFrame {
    Vector3 zenith;
    Vector3 east;
    Vector3 north;
};

// (cos dec cos ra, cos dec sin ra, sin dec); degrees in, ra in -180..180 or 0..360.
Vector3 directionFromRaDec(double ra, double dec);

// The inverse for a unit vector: ra in 0..360 and dec in -90..90, degrees.
struct RaDec {
    double ra;
    double dec;
};
RaDec raDecFromDirection(const Vector3& direction);

// Julian date of an instant, used as UT everywhere (no leap seconds, no delta T).
double julianDate(ChartInstant t);

bool isValidSite(double latitude, double longitude);
