/*
 * Breaks seconds since 1970 into days and civil dates, and converts them to and from FILETIME
 * ticks, all in integer arithmetic. The year test builds on the day split and the date conversion.
 */
#include "sky/base/calendar.h"

#include "sky/base/sky_constants.h"

namespace {
constexpr std::int64_t FirstPlanetYear = 1800;
constexpr std::int64_t LastPlanetYear = 2050;
}  // namespace

DayAndSecond splitIntoDays(ChartInstant t) {
    DayAndSecond split{t / SecondsPerWholeDay, t % SecondsPerWholeDay};
    // Division truncates toward zero, so t = -1 first gives day 0, second -1; borrowing a day
    // makes it day -1, second 86399.
    if (split.second < 0) {
        split.second += SecondsPerWholeDay;
        --split.day;
    }
    return split;
}

// Howard Hinnant's "civil_from_days" algorithm: eras of 400 years, each 146,097 days, counted
// from 0000-03-01 so that the leap day ends a year.
CivilDate civilDateFromDays(std::int64_t daysSince1970) {
    const std::int64_t z = daysSince1970 + 719468;
    // Subtracting 146096 makes the division round down for negative z: -1 falls in era -1, as its
    // day 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    // January and February close a year that began in March, hence the added 1: day 0 has
    // yearOfEra 369 in era 4 and becomes 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

std::int64_t utcYearOf(ChartInstant t) { return civilDateFromDays(splitIntoDays(t).day).year; }

bool planetModelCovers(ChartInstant t) {
    const std::int64_t year = utcYearOf(t);
    return year >= FirstPlanetYear && year <= LastPlanetYear;
}

std::uint64_t fileTimeTicksOf(ChartInstant t) {
    return static_cast<std::uint64_t>((t + SecondsFrom1601To1970) * FileTimeTicksPerSecond);
}

ChartInstant instantOfFileTimeTicks(std::uint64_t ticks) {
    // The unsigned division drops any fraction of a second before the epoch shift, so instants
    // before 1970 also round down.
    return static_cast<ChartInstant>(ticks / static_cast<std::uint64_t>(FileTimeTicksPerSecond)) - SecondsFrom1601To1970;
}
