// The Moon: where it stands, seen from the Earth's centre and from the site, and its phase.
#pragma once
#include "sky/base/sky_types.h"

// Geocentric ecliptic coordinates referred to the mean equinox and ecliptic of date (no
// nutation): longitude and latitude in degrees, distance between the centres in km.
struct MoonEcliptic {
    double longitude;
    double latitude;
    double distanceKm;
};

// The truncated ELP-2000/82 theory of Meeus, "Astronomical Algorithms" (2nd ed., 1998), chapter
// 47, at Julian ephemeris date jde (TT): about 10 arcseconds in longitude and 4 in latitude.
MoonEcliptic moonEclipticOfDate(double jde);

// The Moon at Julian date jd (UT) for a site (degrees, north and east positive), J2000 equatorial.
struct MoonPlace {
    Vector3 geocentric;            // unit vector from the Earth's centre
    double geocentricDistanceKm;
    Vector3 topocentric;           // unit vector from the site, on the WGS 84 ellipsoid at sea level
    double topocentricDistanceKm;
};

// Delta T is added to reach the theory's time; its coordinates of date are turned to the equator
// of date by the mean obliquity of date and carried to J2000 by IAU 1976 precession, as the
// observer's axes are. The site's position is turned by the mean sidereal angle of the observer's
// frame, so the topocentric direction is the geocentric one displaced by the diurnal parallax
// (up to about a degree). Meant for 1800..2050, the years of the Delta T polynomials.
MoonPlace moonPlace(double jd, double latitude, double longitude);

// The angular radius of the Moon's disc seen from a distance in km, degrees.
double moonSemidiameterDegrees(double distanceKm);

enum class MoonPhaseName : int {
    New,
    WaxingCrescent,
    FirstQuarter,
    WaxingGibbous,
    Full,
    WaningGibbous,
    LastQuarter,
    WaningCrescent,
};

struct MoonPhase {
    double litFraction;   // illuminated fraction of the disc seen from the Earth's centre, 0..1
    bool waxing;          // the elongation lies in [0, 180)
    double elongation;    // the Moon's ecliptic longitude less the Sun's, degrees in [0, 360)
    MoonPhaseName name;   // a principal phase within PrincipalPhaseReach of its elongation
};

// A principal phase (0, 90, 180, 270 degrees of elongation) is named within this many degrees of it,
// about 12 hours of the Moon's motion.
inline constexpr double PrincipalPhaseReach = 6.0;

// The phase from the Moon's geocentric place at Julian date jd (UT) and the Sun of the planet
// model at the same date: the phase angle from the Moon's and the Sun's distances and elongation
// (Meeus 48.2, 48.3), the name from the elongation in ecliptic longitude (J2000 ecliptic).
MoonPhase moonPhaseOf(const MoonPlace& moon, double jd);
