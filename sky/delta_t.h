// Delta T, the difference TT - UT that the Moon's theory needs (it runs on dynamical time, the
// chart's instants are UT).
#pragma once

// Delta T in seconds at Julian date jd (UT): the polynomials of Espenak and Meeus, "Five
// Millennium Canon of Solar Eclipses" (NASA TP-2006-214141), for 1800..2050, piece by piece in the
// decimal year. Outside those years the nearest end piece is extended; the Moon is not shown there.
double deltaTSeconds(double jd);
