// Orbital elements of the eight bodies the chart shows, with linear rates per Julian century.
#pragma once

#include "sky/base/sky_types.h"

// One row of approximate Keplerian elements, referred to the mean ecliptic and equinox of J2000:
// each element is its value at J2000.0 plus its rate times Julian centuries since J2000.0.
struct PlanetElements {
    double semiMajorAxis;            // a, au
    double eccentricity;             // e
    double inclination;              // I, degrees
    double meanLongitude;            // L, degrees
    double perihelionLongitude;      // longitude of perihelion, degrees
    double ascendingNodeLongitude;   // longitude of the ascending node, degrees
    double semiMajorAxisRate;        // au per Julian century
    double eccentricityRate;         // per Julian century
    double inclinationRate;          // degrees per Julian century
    double meanLongitudeRate;        // degrees per Julian century
    double perihelionLongitudeRate;  // degrees per Julian century
    double ascendingNodeLongitudeRate;  // degrees per Julian century
};

// Row 2, the Sun's, holds the Earth-Moon barycentre.
extern const PlanetElements PlanetElementTable[BodyCount];
