// Orbital elements of the eight bodies the chart shows, with linear rates per Julian century.
#pragma once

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

// Body indices: 0 Mercury, 1 Venus, 2 Sun (the row is the Earth-Moon barycentre), 3 Mars,
// 4 Jupiter, 5 Saturn, 6 Uranus, 7 Neptune.
inline constexpr int BodyCount = 8;
inline constexpr int SunBody = 2;

extern const PlanetElements PlanetElementTable[BodyCount];
