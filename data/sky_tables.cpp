/*
 * Holds the short display names; where there are two languages, the language is the first index,
 * so BodyNameTable[1][2] is "Sol".
 */
#include "data/sky_tables.h"

static const wchar_t Venus[] = L"Venus";  // one text serves both languages

const wchar_t* const BodyNameTable[2][BodyCount] = {
    {L"Mercury", Venus, L"Sun", L"Mars", L"Jupiter", L"Saturn", L"Uranus", L"Neptune"},
    {L"Mercurio", Venus, L"Sol", L"Marte", L"J\u00fapiter", L"Saturno", L"Urano", L"Neptuno"},
};

const wchar_t* const MoonNameTable[2] = {L"Moon", L"Luna"};
const wchar_t* const CompassLetters[5] = {L"N", L"S", L"E", L"O", L"W"};
