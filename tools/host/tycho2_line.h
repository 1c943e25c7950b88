// One line of the Tycho-2 main catalogue (tyc2.dat: fixed-width fields separated by '|', 206
// bytes without the line feed) read into the star record the program uses in place.
#pragma once
#include <cstddef>
#include <string>

#include "data/star_catalog.h"

inline constexpr std::size_t Tycho2LineBytes = 206;

// Reads the Tycho2LineBytes bytes at line into record. On a fault returns false and sets problem
// to what is wrong ("bad mean position"); record may then hold part of the line.
bool parseTycho2Line(const char* line, StarRecord& record, std::string& problem);
