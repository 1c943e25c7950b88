// The constant tables compiled into the program: bright stars, constellation figures and
// name anchors, body names and compass letters. Positions are J2000 degrees with right
// ascension folded into -180..180. The rows are generated from the data files beside this header.
#pragma once
#include <cstdint>

#include "sky/base/sky_types.h"

inline constexpr int BrightStarCount = 5044;
inline constexpr int ConstellationSegmentCount = 743;
inline constexpr int ConstellationLabelCount = 89;

struct BrightStar {
    double ra;            // degrees, -180..180
    double dec;           // degrees
    double magnitude;     // visual magnitude
    std::int32_t hip;     // Hipparcos number, never 0
    const wchar_t* name;  // proper name, L"" when none; stars of one name share one text
};

struct ConstellationSegment {
    double ra1;
    double dec1;
    double ra2;
    double dec2;
};

struct ConstellationLabel {
    double ra;
    double dec;
    const wchar_t* name;  // Latin, the same in both languages
};

// The stick figure of one label's constellation: segments first .. first + count - 1.
struct ConstellationFigure {
    int first;
    int count;
};

extern const BrightStar BrightStarTable[BrightStarCount];                          // ordered by hip
extern const ConstellationSegment ConstellationSegmentTable[ConstellationSegmentCount];  // by constellation
extern const ConstellationLabel ConstellationLabelTable[ConstellationLabelCount];  // alphabetical
// Indexed like ConstellationLabelTable: the figures tile the segment table in its order.
extern const ConstellationFigure ConstellationFigureTable[ConstellationLabelCount];

// Indexed [spanish][body]; body 0 Mercury, 1 Venus, 2 Sun, 3 Mars .. 7 Neptune.
extern const wchar_t* const BodyNameTable[2][BodyCount];

// Indexed [spanish]: "Moon", "Luna".
extern const wchar_t* const MoonNameTable[2];

// "N", "S", "E", "O", "W": north, south, east, and west in Spanish and in English.
extern const wchar_t* const CompassLetters[5];
