// UTC calendar dates of instants (proleptic Gregorian), for the planet model's year range and the
// date and time texts.
#pragma once
#include "sky/base/sky_types.h"

struct CivilDate {
    std::int64_t year;
    int month;  // 1..12
    int day;    // 1..31
};

// An instant as whole days since 1970-01-01 and the second of that day (0..86399), by floor
// division, so instants before 1970 fall on the right day.
struct DayAndSecond {
    std::int64_t day;
    std::int64_t second;
};
DayAndSecond splitIntoDays(ChartInstant t);

// The date of the day that lies daysSince1970 whole days after 1970-01-01 (negative before).
CivilDate civilDateFromDays(std::int64_t daysSince1970);

std::int64_t utcYearOf(ChartInstant t);

// The planetary elements are used only for instants whose UTC year lies in 1800..2050.
bool planetModelCovers(ChartInstant t);

// FILETIME, the Windows clock, counts 100-nanosecond ticks since 1601-01-01 00:00 UTC. The ticks
// of an instant at or after 1601, and the whole second (truncated) of a tick count.
std::uint64_t fileTimeTicksOf(ChartInstant t);
ChartInstant instantOfFileTimeTicks(std::uint64_t ticks);
