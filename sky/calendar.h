// The UTC calendar year of an instant (proleptic Gregorian), for the planet model's year range.
#pragma once
#include "sky/sky_types.h"

std::int64_t utcYearOf(ChartInstant t);

// The planetary elements are used only for instants whose UTC year lies in 1800..2050.
bool planetModelCovers(ChartInstant t);
