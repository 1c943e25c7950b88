// The Moon's theory against the textbook's worked example, Delta T against published values, and
// the phase names against the published instants of 2025's principal phases.
#include <gtest/gtest.h>

#include <cmath>

#include "sky/base/sky_constants.h"
#include "sky/delta_t.h"
#include "sky/moon.h"

namespace {

constexpr ChartInstant Minute = 60;
constexpr ChartInstant Hour = 3600;

// 2025's principal phases as the almanacs publish them (UTC, to the minute).
struct PublishedPhase {
    const char* label;
    ChartInstant instant;
    MoonPhaseName name;
    double elongation;  // degrees
};
constexpr PublishedPhase PublishedPhases2025[] = {
    {"first quarter 2025-01-06 23:56", 1736207760, MoonPhaseName::FirstQuarter, 90.0},
    {"full moon 2025-01-13 22:27", 1736807220, MoonPhaseName::Full, 180.0},
    {"last quarter 2025-01-21 20:31", 1737491460, MoonPhaseName::LastQuarter, 270.0},
    {"new moon 2025-01-29 12:36", 1738154160, MoonPhaseName::New, 0.0},
    {"full moon 2025-03-14 06:55 (total lunar eclipse)", 1741935300, MoonPhaseName::Full, 180.0},
    {"new moon 2025-03-29 10:58 (partial solar eclipse)", 1743245880, MoonPhaseName::New, 0.0},
    {"full moon 2025-09-07 18:09 (total lunar eclipse)", 1757268540, MoonPhaseName::Full, 180.0},
    {"new moon 2025-09-21 19:54 (partial solar eclipse)", 1758484440, MoonPhaseName::New, 0.0},
};

MoonPhase phaseAt(ChartInstant t) {
    const double jd = julianDate(t);
    return moonPhaseOf(moonPlace(jd, 51.4779, 0.0), jd);
}

}  // namespace

// Meeus, "Astronomical Algorithms", example 47.a: 1992 April 12 at 0h TD.
TEST(SkyMoonTest, ReproducesTheTextbookExample) {
    const MoonEcliptic moon = moonEclipticOfDate(2448724.5);
    EXPECT_NEAR(moon.longitude, 133.162655, 2e-6);
    EXPECT_NEAR(moon.latitude, -3.229126, 2e-6);
    EXPECT_NEAR(moon.distanceKm, 368409.7, 0.1);
}

// Delta T as measured (the Astronomical Almanac's table, to a tenth of a second), at the start of
// each year. The polynomials were fitted to the measurements up to 2005 and follow them to about a
// second; after 2005 they were a prediction, which ran ahead of the Earth: 2.2 s by 2020 (about an
// arcsecond of the Moon's motion).
TEST(SkyMoonTest, DeltaTFollowsTheMeasuredValues) {
    const struct {
        int year;
        double seconds;
        double tolerance;
    } measured[] = {{1800, 13.7, 1.0}, {1850, 7.1, 1.0},  {1900, -2.7, 1.0}, {1920, 21.2, 1.0}, {1950, 29.1, 1.0},
                    {1970, 40.2, 1.0}, {1990, 56.9, 1.0}, {2000, 63.8, 1.0}, {2010, 66.1, 3.0}, {2020, 69.4, 3.0}};
    for (const auto& entry : measured) {
        const double jd = J2000JulianDate - 0.5 + (entry.year - 2000) * DaysPerJulianYear;
        EXPECT_NEAR(deltaTSeconds(jd), entry.seconds, entry.tolerance) << entry.year;
    }
}

// At the published instant the elongation is the phase's own to within a tenth of a degree (about
// 12 minutes of the Moon's motion), and the lit fraction is that of the phase.
TEST(SkyMoonTest, PrincipalPhasesFallOnTheirPublishedInstants) {
    for (const PublishedPhase& phase : PublishedPhases2025) {
        const MoonPhase computed = phaseAt(phase.instant);
        EXPECT_NEAR(std::remainder(computed.elongation - phase.elongation, 360.0), 0.0, 0.1) << phase.label;
        EXPECT_EQ(computed.name, phase.name) << phase.label;
        const double expectedFraction = (1.0 - std::cos(phase.elongation * DegreesToRadians)) / 2.0;
        EXPECT_NEAR(computed.litFraction, expectedFraction, 0.01) << phase.label;
    }
}

// A principal phase keeps its name for some 12 hours on either side (6 degrees of elongation);
// between them the names of the waxing and waning crescent and gibbous Moon.
TEST(SkyMoonTest, PhaseNamesChangeAboutTwelveHoursFromEachPrincipalPhase) {
    const MoonPhaseName before[] = {MoonPhaseName::WaxingCrescent, MoonPhaseName::WaxingGibbous,
                                    MoonPhaseName::WaningGibbous, MoonPhaseName::WaningCrescent};
    const MoonPhaseName after[] = {MoonPhaseName::WaxingGibbous, MoonPhaseName::WaningGibbous,
                                   MoonPhaseName::WaningCrescent, MoonPhaseName::WaxingCrescent};
    for (int i = 0; i < 4; ++i) {
        const PublishedPhase& phase = PublishedPhases2025[i];
        EXPECT_EQ(phaseAt(phase.instant - 10 * Hour).name, phase.name) << phase.label;
        EXPECT_EQ(phaseAt(phase.instant + 10 * Hour).name, phase.name) << phase.label;
        EXPECT_EQ(phaseAt(phase.instant - 14 * Hour).name, before[i]) << phase.label;
        EXPECT_EQ(phaseAt(phase.instant + 14 * Hour).name, after[i]) << phase.label;
    }
    // Waxing from new to full, waning from full to new.
    EXPECT_TRUE(phaseAt(PublishedPhases2025[0].instant).waxing);
    EXPECT_TRUE(phaseAt(PublishedPhases2025[1].instant - 30 * Minute).waxing);
    EXPECT_FALSE(phaseAt(PublishedPhases2025[1].instant + 30 * Minute).waxing);
    EXPECT_FALSE(phaseAt(PublishedPhases2025[3].instant - 30 * Minute).waxing);
    EXPECT_TRUE(phaseAt(PublishedPhases2025[3].instant + 30 * Minute).waxing);
}
