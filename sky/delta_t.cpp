#include "sky/delta_t.h"

#include "sky/base/sky_constants.h"

namespace {

// c0 + c1 t + c2 t^2 + ... for the piece's t = year - origin.
struct DeltaTPiece {
    double firstYear;  // the piece holds from this decimal year to the next piece's
    double origin;
    double coefficients[8];
};

// Espenak and Meeus (2006), the pieces from 1800 to 2050. Coefficients given there as divisions
// (t^5 / 233174, t^2 / 233, ...) are written as their reciprocals.
constexpr DeltaTPiece DeltaTPieces[] = {
    {1800, 1800, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875}},
    {1860, 1860, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174, 0, 0}},
    {1900, 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0, 0, 0}},
    {1920, 1920, {21.20, 0.84493, -0.076100, 0.0020936, 0, 0, 0, 0}},
    {1941, 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547, 0, 0, 0, 0}},
    {1961, 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718, 0, 0, 0, 0}},
    {1986, 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599, 0, 0}},
    {2005, 2000, {62.92, 0.32217, 0.005589, 0, 0, 0, 0, 0}},
};

}  // namespace

double deltaTSeconds(double jd) {
    const double year = 2000.0 + (jd - J2000JulianDate) / DaysPerJulianYear;
    const DeltaTPiece* piece = &DeltaTPieces[0];
    for (const DeltaTPiece& candidate : DeltaTPieces) {
        if (year >= candidate.firstYear) piece = &candidate;
    }
    const double t = year - piece->origin;
    double value = 0.0;
    for (int i = 7; i >= 0; --i) value = value * t + piece->coefficients[i];
    return value;
}
