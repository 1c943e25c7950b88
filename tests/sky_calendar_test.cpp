/*
 * Checks the UTC year of an instant and the planet model's coverage against one table, with pairs
 * one second apart around year boundaries.
 */
#include <gtest/gtest.h>

#include "sky/base/calendar.h"

TEST(CalendarTest, UtcYearAtYearBoundaries) {
    struct Case {
        ChartInstant instant;
        std::int64_t year;
        bool planetsCovered;
    };
    // Coverage runs from 1800 through 2050, both included. Negative instants must round down: -1
    // belongs to 1969, and the second before year 1 to year 0.
    const Case cases[] = {
        {-5364662401, 1799, false},  // 1799-12-31 23:59:59
        {-5364662400, 1800, true},   // 1800-01-01 00:00:00
        {-1, 1969, true},
        {0, 1970, true},
        {951868799, 2000, true},     // 2000-02-29 23:59:59, a leap day of a century year
        {2556143999, 2050, true},    // 2050-12-31 23:59:59
        {2556144000, 2051, false},   // 2051-01-01 00:00:00
        {-11670912000, 1600, false}, // 1600-03-01, at an era boundary
        {-62135596800, 1, false},    // 0001-01-01
        {-62135596801, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utcYearOf(c.instant), c.year) << c.instant;
        EXPECT_EQ(planetModelCovers(c.instant), c.planetsCovered) << c.instant;
    }
}
