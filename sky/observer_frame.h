// The observer's local axes in the J2000 frame, and the altitude and azimuth of a direction.
#pragma once
#include "sky/base/sky_types.h"

// Local mean sidereal angle in degrees for a Julian date (UT) and an east longitude in degrees:
// Greenwich mean sidereal time of the IAU 1982 expression plus the longitude, reduced with the
// truncating remainder, so the result lies in (-360, 360) and is negative for dates well before
// J2000. Only its sine and cosine are meant to be used.
double meanSiderealAngle(double jd, double longitude);

// The zenith, east point and north point of the site at Julian date jd (UT), as unit vectors in the
// mean equator and equinox of J2000. Latitude and longitude in degrees, north and east positive,
// any valid site including the poles. The axes of date come from mean sidereal time and are
// carried to J2000 by IAU 1976 precession; north is zenith x east and is not renormalised.
ObserverFrame computeObserverFrame(double jd, double latitude, double longitude);

// Carries a vector from the mean equator and equinox of date to those of J2000 with the transpose
// of the IAU 1976 precession matrix; T is Julian centuries since J2000.0. Identity at T = 0.
Vector3 rotateDateToJ2000(Vector3 v, double T);

// Geometric altitude of direction v in degrees, -90..90 (0 on the horizon); the dot product with
// the zenith is clamped to [-1, 1], so rounding never yields NaN.
double altitudeOf(const ObserverFrame& frame, Vector3 v);

// Azimuth of direction v in degrees, [0, 360): 0 north, 90 east, 180 south, 270 west.
double azimuthOf(const ObserverFrame& frame, Vector3 v);
