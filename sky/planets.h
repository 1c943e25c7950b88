// Heliocentric positions and geocentric directions of the Sun and the seven planets.
#pragma once
#include "sky/planet_elements.h"
#include "sky/base/sky_types.h"

// Heliocentric position of body 0..7 (see PlanetElementTable; body 2 is the Earth-Moon
// barycentre) in au, in the ecliptic and equinox of J2000, at T Julian centuries since J2000.0.
// JPL's approximate Keplerian elements with linear rates; Kepler's equation is solved by a fixed
// number of Newton steps. The model is fitted to 1800..2050 but computes for any T.
Vector3 heliocentricPosition(int body, double T);

// Geometric geocentric unit direction of body 0..7 at Julian date jd (UT), J2000 equatorial:
// the body's heliocentric position minus the Earth-Moon barycentre's (the Sun: the reverse of the
// barycentre's), turned to the equator by the fixed obliquity of J2000. No light time, aberration,
// nutation or parallax.
Vector3 bodyDirection(int body, double jd);
