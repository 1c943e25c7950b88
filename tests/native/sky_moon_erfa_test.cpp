// The Moon against ERFA's eraMoon98 (the same textbook theory, implemented independently, in the
// GCRS), made topocentric here from ERFA's own quantities: the site on the WGS 84 ellipsoid
// (eraGd2gc) turned into the celestial frame by the IAU 2000B celestial-to-terrestrial matrix
// (eraC2t00b). Delta T for the reference comes from leap seconds (eraDat) from 1972 on and from the
// measured values before; it is independent of the polynomials under test.
#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <string>

#include "sky/base/sky_constants.h"
#include "sky/moon.h"
#include "sky/moon_events.h"
#include "sky/observer_frame.h"

namespace {

constexpr double ArcminuteRadians = DegreesToRadians / 60.0;

struct Site {
    const char* name;
    double latitude;
    double longitude;
};

// Both polar circles and beyond, the poles, the tropics and mid-latitudes of both hemispheres.
constexpr Site Sites[] = {
    {"Greenwich", 51.4779, 0.0},     {"equator", 0.0, 100.0},          {"Tromso", 69.65, 18.96},
    {"Vostok", -78.46, 106.84},      {"north pole", 90.0, 0.0},        {"south pole", -90.0, 0.0},
    {"Sydney", -33.87, 151.21},      {"Honolulu", 21.31, -157.86},     {"Arctic Circle", 66.56, -150.0},
    {"Antarctic Circle", -66.56, 60.0},
};

// Instants from 1800 to 2050 with Delta T for the reference: measured (Astronomical Almanac) before
// 1972; from 1972, 32.184 s + TAI - UTC (eraDat), UT1 staying within 0.9 s of UTC. For 2050 the
// leap seconds of today are kept: nobody knows better, and the polynomial's 93 s differ by 24 s,
// 13 arcseconds of the Moon's motion.
struct Instant {
    const char* label;
    ChartInstant t;
    double measuredDeltaT;  // seconds; NaN: from eraDat
};
const Instant Instants[] = {
    {"1800-01-01 00:00", -5364662400, 13.7},
    {"1800-07-19 13:17", -5349559380, 13.5},
    {"1850-03-03 05:40", -3768660000, 7.1},
    {"1900-01-01 00:00", -2208988800, -2.7},
    {"1920-05-17 21:05", -1566874500, 21.3},
    {"1950-10-30 09:30", -605889000, 29.4},
    {"1970-06-21 17:45", 15227100, 40.7},
    {"1992-04-12 00:00", 702950400, NAN},
    {"2000-01-01 12:00", 946728000, NAN},
    {"2025-01-01 22:00", 1735768800, NAN},
    {"2025-01-13 22:27", 1736807220, NAN},
    {"2037-08-05 03:12", 2133227520, NAN},
    {"2050-12-31 18:00", 2556122400, NAN},
};

double referenceDeltaT(const Instant& instant) {
    if (!std::isnan(instant.measuredDeltaT)) return instant.measuredDeltaT;
    int year, month, day;
    double fraction;
    eraJd2cal(julianDate(instant.t), 0.0, &year, &month, &day, &fraction);
    double taiMinusUtc = 0.0;
    EXPECT_GE(eraDat(year, month, day, fraction, &taiMinusUtc), 0) << instant.label;
    return 32.184 + taiMinusUtc;
}

// ERFA's Moon seen from the site, in km, GCRS.
struct ReferenceMoon {
    double topocentric[3];
    double site[3];       // the site, km, GCRS
    double geocentric[3]; // km
};

ReferenceMoon referenceMoon(double jdUt, double deltaT, double latitude, double longitude) {
    const double jdTt = jdUt + deltaT / SecondsPerDay;
    double pv[2][3];
    eraMoon98(jdTt, 0.0, pv);
    double terrestrial[3];
    EXPECT_EQ(eraGd2gc(ERFA_WGS84, longitude * ERFA_DD2R, latitude * ERFA_DD2R, 0.0, terrestrial), 0);
    double celestialToTerrestrial[3][3];
    eraC2t00b(jdTt, 0.0, jdUt, 0.0, 0.0, 0.0, celestialToTerrestrial);
    double siteMetres[3];
    eraTrxp(celestialToTerrestrial, terrestrial, siteMetres);
    ReferenceMoon moon;
    for (int i = 0; i < 3; ++i) {
        moon.geocentric[i] = pv[0][i] * ERFA_DAU / 1000.0;
        moon.site[i] = siteMetres[i] / 1000.0;
        moon.topocentric[i] = moon.geocentric[i] - moon.site[i];
    }
    return moon;
}

double angleBetween(Vector3 ours, const double reference[3]) {
    const double length = std::sqrt(reference[0] * reference[0] + reference[1] * reference[1] + reference[2] * reference[2]);
    const double crossX = ours.y * reference[2] - ours.z * reference[1];
    const double crossY = ours.z * reference[0] - ours.x * reference[2];
    const double crossZ = ours.x * reference[1] - ours.y * reference[0];
    const double sine = std::sqrt(crossX * crossX + crossY * crossY + crossZ * crossZ) / length;
    const double cosine = (ours.x * reference[0] + ours.y * reference[1] + ours.z * reference[2]) / length;
    return std::atan2(sine, cosine);
}

}  // namespace

// Within an arcminute of the reference from every site at every instant, seen from the site and
// from the Earth's centre; the parallax itself (up to a degree) is far larger than that. The
// largest difference stays within the truncated theory's own 20 arcseconds, which Delta T left out
// (some 40 arcseconds of the Moon's motion today) would exceed.
TEST(SkyMoonErfaTest, TopocentricDirectionWithinAnArcminuteFrom1800To2050) {
    double largest = 0.0;
    double largestParallax = 0.0;
    for (const Instant& instant : Instants) {
        const double jd = julianDate(instant.t);
        const double deltaT = referenceDeltaT(instant);
        for (const Site& site : Sites) {
            const MoonPlace ours = moonPlace(jd, site.latitude, site.longitude);
            const ReferenceMoon reference = referenceMoon(jd, deltaT, site.latitude, site.longitude);
            const double topocentric = angleBetween(ours.topocentric, reference.topocentric);
            const double geocentric = angleBetween(ours.geocentric, reference.geocentric);
            EXPECT_LT(topocentric, ArcminuteRadians) << instant.label << " " << site.name;
            EXPECT_LT(geocentric, ArcminuteRadians) << instant.label << " " << site.name;
            largest = std::fmax(largest, topocentric);
            largestParallax = std::fmax(largestParallax, angleBetween(ours.geocentric, reference.topocentric));
        }
    }
    std::printf("largest difference %.1f arcseconds; largest parallax %.1f arcminutes\n",
                largest / ArcminuteRadians * 60.0, largestParallax / ArcminuteRadians);
    EXPECT_GT(largestParallax, 50 * ArcminuteRadians);
    EXPECT_LT(largest, ArcminuteRadians / 3);
}

// 2025's principal phases, as ERFA's Moon and Sun (eraEpv00) give the lit fraction: the same to
// within a few thousandths through the month.
TEST(SkyMoonErfaTest, LitFractionFollowsTheReferenceThroughAMonth) {
    const ChartInstant start = 1735768800;  // 2025-01-01 22:00 UTC
    for (ChartInstant t = start; t < start + 31 * 86400; t += 7 * 3600 + 13 * 60) {
        const double jd = julianDate(t);
        const double jdTt = jd + 69.184 / SecondsPerDay;
        double moonPv[2][3], heliocentricEarth[2][3], barycentricEarth[2][3];
        eraMoon98(jdTt, 0.0, moonPv);
        eraEpv00(jdTt, 0.0, heliocentricEarth, barycentricEarth);
        // From the Moon: the Sun at -(Earth + Moon), the Earth at -Moon; the phase angle between.
        double toSun[3], toEarth[3];
        for (int i = 0; i < 3; ++i) {
            toSun[i] = -(heliocentricEarth[0][i] + moonPv[0][i]);
            toEarth[i] = -moonPv[0][i];
        }
        const double phaseAngle = eraSepp(toSun, toEarth);
        const double referenceFraction = (1.0 + std::cos(phaseAngle)) / 2.0;
        const MoonPhase ours = moonPhaseOf(moonPlace(jd, 0.0, 0.0), jd);
        EXPECT_NEAR(ours.litFraction, referenceFraction, 0.003) << t;
    }
}

namespace {

// The reference's rising line: the topocentric altitude of the Moon's centre, from ERFA's
// positions and the site's geodetic zenith in the terrestrial frame, less minus (34' + the
// topocentric semidiameter).
double referenceAboveRisingLine(double jdUt, double deltaT, const Site& site) {
    const double jdTt = jdUt + deltaT / SecondsPerDay;
    const ReferenceMoon moon = referenceMoon(jdUt, deltaT, site.latitude, site.longitude);
    double celestialToTerrestrial[3][3];
    eraC2t00b(jdTt, 0.0, jdUt, 0.0, 0.0, 0.0, celestialToTerrestrial);
    double terrestrial[3];
    eraRxp(celestialToTerrestrial, const_cast<double*>(moon.topocentric), terrestrial);
    const double phi = site.latitude * ERFA_DD2R;
    const double lambda = site.longitude * ERFA_DD2R;
    double zenith[3] = {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
    const double altitude = ERFA_DPI / 2 - eraSepp(zenith, terrestrial);
    const double distance = eraPm(terrestrial);
    const double risingLine = -(34.0 / 60.0 * ERFA_DD2R + std::asin(1737.4 / distance));
    return (altitude - risingLine) / ERFA_DD2R;
}

struct ReferenceEvents {
    double rise = NAN;  // seconds after the start; NaN: none within 30 days
    double set = NAN;
};

// Every minute for 30 days, each crossing refined by bisection to a tenth of a second.
ReferenceEvents referenceEvents(ChartInstant start, double deltaT, const Site& site) {
    const auto above = [&](double seconds) {
        return referenceAboveRisingLine(julianDate(start) + seconds / SecondsPerDay, deltaT, site);
    };
    ReferenceEvents events;
    double previous = above(0.0);
    for (double s = 60.0; s <= 30 * 86400.0 && (std::isnan(events.rise) || std::isnan(events.set)); s += 60.0) {
        const double value = above(s);
        if ((value > 0) != (previous > 0)) {
            double a = s - 60.0, b = s;
            while (b - a > 0.1) {
                const double m = 0.5 * (a + b);
                if ((above(m) > 0) == (previous > 0)) a = m; else b = m;
            }
            double& slot = value > 0 ? events.rise : events.set;
            if (std::isnan(slot)) slot = 0.5 * (a + b);
        }
        previous = value;
    }
    return events;
}

}  // namespace

// Rise and set within two minutes of a minute-by-minute search over the reference's positions, at
// sites from the equator to the poles (where the next event may be days or weeks away).
TEST(SkyMoonErfaTest, RiseAndSetWithinTwoMinutesOfASearchOverTheReference) {
    const ChartInstant starts[] = {1735768800, 1736807220, 1741935300, 2556122400 - 40 * 86400};
    for (const ChartInstant start : starts) {
        for (const Site& site : Sites) {
            const Instant instant{"", start, NAN};
            const ReferenceEvents expected = referenceEvents(start, referenceDeltaT(instant), site);
            const MoonEvents ours = nextMoonRiseAndSet(start, site.latitude, site.longitude);
            const std::string label = std::to_string(start) + " " + site.name;
            ASSERT_EQ(ours.hasRise, !std::isnan(expected.rise)) << label;
            ASSERT_EQ(ours.hasSet, !std::isnan(expected.set)) << label;
            if (ours.hasRise) {
                EXPECT_NEAR(static_cast<double>(ours.rise - start), expected.rise, 120.0) << label;
            }
            if (ours.hasSet) {
                EXPECT_NEAR(static_cast<double>(ours.set - start), expected.set, 120.0) << label;
            }
        }
    }
}
