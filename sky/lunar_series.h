// The periodic terms of the Moon's geocentric longitude, latitude and distance: the truncated
// ELP-2000/82 series of Meeus, "Astronomical Algorithms" (2nd ed., 1998), chapter 47. Each term's
// argument is the sum of the multiples of the mean elongation D, the Sun's mean anomaly M, the
// Moon's mean anomaly M' and its argument of latitude F.
#pragma once
#include <cstdint>

inline constexpr int LunarTermCount = 60;

// A row of table 47.A.
struct LunarLongitudeDistanceTerm {
    std::int8_t d, m, mPrime, f;  // multiples of D, M, M', F
    std::int32_t longitude;       // coefficient of the sine, 1e-6 degree
    std::int32_t distance;        // coefficient of the cosine, 1e-3 km
};

// A row of table 47.B.
struct LunarLatitudeTerm {
    std::int8_t d, m, mPrime, f;
    std::int32_t latitude;        // coefficient of the sine, 1e-6 degree
};

extern const LunarLongitudeDistanceTerm LunarLongitudeDistanceTable[LunarTermCount];
extern const LunarLatitudeTerm LunarLatitudeTable[LunarTermCount];
