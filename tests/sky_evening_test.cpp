#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "app/state/app_state.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "tests/support/app_state_scope.h"

namespace {

// Each test starts from a clean Tonight state and leaves the global record as it found it.
class EveningTest : public ::testing::Test {
protected:
    void SetUp() override {
        appState.mode = SkyMode::Tonight;
        appState.site = {51.4779, 0.0};
        appState.tonightDark = true;
        clearEveningCache();
    }
    void TearDown() override {
        releasePresentInstant();
    }
    ChartInstant tonightAt(ChartInstant now) {
        fixPresentInstant(now);
        return computeChartInstant();
    }
    AppStateScope stateScope;
};

constexpr ChartInstant GreenwichMorning = 1735725600;  // 2025-01-01 10:00:00 UTC
constexpr ChartInstant GreenwichDusk = 1735752300;     // 2025-01-01 17:25:00 UTC
const wchar_t* const GreenwichDayKey = L"1735732800";  // 2025-01-01 12:00:00 UTC

}  // namespace

TEST_F(EveningTest, FindsTheEveningOfTheCurrentLocalMeanDay) {
    struct Case {
        const char* label;
        double latitude;
        double longitude;
        ChartInstant now;
        ChartInstant instant;
        bool dark;
        double sunAltitude;  // NaN: not checked
        double sunTolerance;
    };
    const double unchecked = std::nan("");
    const Case cases[] = {
        {"Greenwich, morning", 51.4779, 0.0, GreenwichMorning, GreenwichDusk, true, -12.017, 5e-4},
        {"Greenwich, half a minute before local midnight", 51.4779, 0.0, 1735775970, GreenwichDusk, true, unchecked, 0},
        {"Greenwich, last second of the previous day", 51.4779, 0.0, 1735689599, 1735665840, true, unchecked, 0},
        {"85 N: dark from noon, 20:00", 85.0, 0.0, GreenwichMorning, 1735761600, true, unchecked, 0},
        {"Svalbard midsummer: lowest Sun at 23:59", 78.2232, 15.6267, 1750000000, 1750028190, false, 11.57, 5e-3},
    };
    for (const Case& c : cases) {
        appState.site = {c.latitude, c.longitude};
        clearEveningCache();
        EXPECT_EQ(tonightAt(c.now), c.instant) << c.label;
        EXPECT_EQ(appState.tonightDark, c.dark) << c.label;
        EXPECT_EQ(appState.evening.dark, c.dark) << c.label;
        if (!std::isnan(c.sunAltitude)) {
            EXPECT_NEAR(sunAltitude(c.instant, c.latitude, c.longitude), c.sunAltitude, c.sunTolerance) << c.label;
        }
    }
    // The Greenwich dusk is the first minute at or below -12 degrees.
    EXPECT_GT(sunAltitude(GreenwichDusk - 60, 51.4779, 0.0), -12.0);
    // Svalbard: local mean time runs 3750 s ahead; the day key is local mean noon.
    EXPECT_EQ(appState.evening.dayKey, std::to_wstring(1750028190 - 86340 + 43200));
}

TEST_F(EveningTest, TheSameDayKeyIsServedFromTheCacheWithoutSearching) {
    appState.evening.dayKey = GreenwichDayKey;
    appState.evening.instant = 12345;  // no search could produce this
    appState.evening.dark = false;
    EXPECT_EQ(tonightAt(GreenwichMorning), 12345);
    EXPECT_FALSE(appState.tonightDark);
    EXPECT_EQ(tonightAt(1735775970), 12345);  // 23:59:30, still the same local mean day

    // A key of the same length that differs in one character is another day.
    appState.evening.dayKey = L"1735732801";
    EXPECT_EQ(tonightAt(GreenwichMorning), GreenwichDusk);
    EXPECT_TRUE(appState.tonightDark);
    EXPECT_EQ(appState.evening.dayKey, GreenwichDayKey);
}

TEST_F(EveningTest, ALatitudeChangeKeepsTheKeyUntilTheCacheIsCleared) {
    EXPECT_EQ(tonightAt(GreenwichMorning), GreenwichDusk);
    appState.site.latitude = 85.0;
    EXPECT_EQ(tonightAt(GreenwichMorning), GreenwichDusk);
    clearEveningCache();
    EXPECT_TRUE(appState.evening.dayKey.empty());
    EXPECT_EQ(tonightAt(GreenwichMorning), 1735761600);
}

TEST_F(EveningTest, LiveSkyReturnsThePresentAndLeavesTheCacheAlone) {
    appState.mode = SkyMode::LiveSky;
    appState.evening.dayKey = L"stale";
    appState.evening.instant = 12345;
    appState.evening.dark = true;
    appState.tonightDark = false;
    EXPECT_EQ(tonightAt(GreenwichMorning), GreenwichMorning);
    EXPECT_EQ(tonightAt(-1), -1);
    EXPECT_EQ(appState.evening.dayKey, L"stale");
    EXPECT_EQ(appState.evening.instant, 12345);
    EXPECT_TRUE(appState.evening.dark);
    EXPECT_FALSE(appState.tonightDark);
}

// The local mean time offset (longitude x 240 s) rounds halfway cases to even; it shows in the day
// key, which is local mean noon in UTC seconds. All these longitudes times 240 are exact halves.
TEST_F(EveningTest, TheLocalTimeOffsetRoundsHalfToEven) {
    struct Case {
        double offsetSeconds;
        ChartInstant roundedOffset;
    };
    const Case cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {3750.4, 3750}};
    for (const Case& c : cases) {
        appState.site.longitude = c.offsetSeconds / 240.0;
        clearEveningCache();
        tonightAt(GreenwichMorning);
        EXPECT_EQ(appState.evening.dayKey, std::to_wstring(1735732800 - c.roundedOffset)) << c.offsetSeconds;
    }
}

TEST_F(EveningTest, DaysBefore1970HaveANegativeKey) {
    appState.site = {0.0, 0.0};
    const ChartInstant evening = tonightAt(-10 * 86400 + 3600);  // 1969-12-22 01:00 UTC
    EXPECT_EQ(appState.evening.dayKey, L"-820800");
    EXPECT_GT(evening, -820800);
    EXPECT_LT(evening, -820800 + 43200);
    EXPECT_TRUE(appState.tonightDark);
}

TEST(ClockTest, ThePresentIsTheSystemClockUnlessFixed) {
    fixPresentInstant(-5);
    EXPECT_EQ(presentInstant(), -5);
    releasePresentInstant();
    const auto reference = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(presentInstant()), static_cast<double>(reference), 2.0);
}

namespace {

// The search as first written: every minute from 12:00 to 23:59 local mean time in turn.
EveningResult searchEveryMinute(ChartInstant midnight, double latitude, double longitude) {
    const ChartInstant noon = midnight + 43200;
    double previous = sunAltitude(noon, latitude, longitude);
    double lowest = 100.0;
    ChartInstant lowestAt = noon;
    for (ChartInstant t = noon; t <= midnight + 86340; t += 60) {
        const double altitude = sunAltitude(t, latitude, longitude);
        if (altitude <= -12.0 && previous > -12.0) return {t, true};
        if (altitude < lowest) {
            lowest = altitude;
            lowestAt = t;
        }
        previous = altitude;
    }
    if (sunAltitude(midnight + 72000, latitude, longitude) <= -12.0) return {midnight + 72000, true};
    return {lowestAt, lowest <= -12.0};
}

}  // namespace

// The search passes over minutes that the Sun's greatest rate of change in altitude keeps away
// from the dark altitude or above the lowest altitude found; it must still find exactly what a
// walk through every minute finds. Sites from pole to pole through the year, the latitudes
// where the midsummer Sun just reaches -12 degrees at its lowest (54.6 N, 54.6 S), and the poles
// when the Sun's declination passes -12 degrees.
TEST(EveningSearch, FindsWhatAWalkThroughEveryMinuteFinds) {
    struct Day {
        ChartInstant midnight;  // UTC midnight of a day; the search starts from the site's local mean midnight
        double latitudeFrom, latitudeTo, latitudeStep;
    };
    const Day days[] = {
        {1735689600, -90, 90, 7.5},     // 2025-01-01
        {1742428800, -90, 90, 7.5},     // 2025-03-20, equinox
        {1750464000, -90, 90, 7.5},     // 2025-06-21, solstice
        {1750464000, 53.9, 55.3, 0.1},  // the lowest Sun near -12 degrees
        {1734739200, -55.3, -53.9, 0.1},
        {1739577600, 89, 90, 0.25},     // 2025-02-15 and 2025-10-28: the Sun near declination -12
        {1761609600, 89, 90, 0.25},
        {-2524521600, -60, 60, 30},     // 1890-01-01
    };
    int searched = 0;
    int dark = 0;
    for (const Day& day : days) {
        for (double latitude = day.latitudeFrom; latitude <= day.latitudeTo + 1e-9; latitude += day.latitudeStep) {
            for (const double longitude : {0.0, 100.0, -150.0}) {
                const ChartInstant midnight = day.midnight - static_cast<ChartInstant>(std::lround(longitude * 240));
                const EveningResult expected = searchEveryMinute(midnight, latitude, longitude);
                const EveningResult found = searchEvening(midnight, latitude, longitude);
                EXPECT_EQ(found.instant, expected.instant) << latitude << " " << longitude << " " << midnight;
                EXPECT_EQ(found.dark, expected.dark) << latitude << " " << longitude << " " << midnight;
                ++searched;
                dark += expected.dark;
            }
        }
    }
    // Both kinds of evening are among the cases.
    EXPECT_GT(dark, searched / 4);
    EXPECT_LT(dark, searched * 3 / 4 + searched / 8);
}
