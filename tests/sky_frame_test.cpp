/*
 * Checks how an instant and a site become a local frame of zenith, east and north, and how a
 * direction is then read as altitude and azimuth in it. An instant goes through julianDate, and
 * that date feeds both meanSiderealAngle and computeObserverFrame. Some tests compare with
 * reference numbers, others with properties such as unit length, right angles and the range of a
 * result. Angles are in degrees. The tests share no state but the constant KnownFrames table, so
 * they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "sky/observer_frame.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"

namespace {

void expectVectorNear(Vector3 actual, Vector3 expected, double tolerance, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Instants count seconds from 1970: 946728000 / 86400 is 10957.5 days, which added to Julian date
// 2440587.5 gives 2451545.0, J2000 noon.
struct KnownFrame {
    const char* label;
    ChartInstant instant;
    double latitude;
    double longitude;
    double siderealAngle;
    Vector3 zenith;
    Vector3 east;
    Vector3 north;
};

// The sidereal angle and the three directions in J2000 axes, rounded to six decimals, as ERFA gives
// them (eraGmst82 for the IAU 1982 mean sidereal time, eraPmat76 for the IAU 1976 precession from
// the date back to J2000); at J2000 noon the directions follow from the sidereal angle alone.
const KnownFrame KnownFrames[] = {
    {"J2000 noon, equator", 946728000, 0.0, 0.0, 280.46061837,
     {0.181560, -0.983380, 0.0}, {0.983380, 0.181560, 0.0}, {0.0, 0.0, 1.0}},
    {"J2000 noon, Greenwich", 946728000, 51.4779, 0.0, 280.46061837,
     {0.113078, -0.612465, 0.782368}, {0.983380, 0.181560, 0.0}, {-0.142046, 0.769365, 0.622816}},
    {"2025-01-01 00:00, Greenwich", 1735689600, 51.4779, 0.0, 100.899568,
     {-0.112445, 0.612224, 0.782648}, {-0.982999, -0.183595, 0.002387}, {0.145151, -0.769074, 0.622460}},
};

}  // namespace

TEST(ObserverFrameTest, MatchesTheFramesErfaGives) {
    for (const KnownFrame& c : KnownFrames) {
        const double jd = julianDate(c.instant);
        EXPECT_NEAR(meanSiderealAngle(jd, c.longitude), c.siderealAngle, 1e-6) << c.label;
        const ObserverFrame frame = computeObserverFrame(jd, c.latitude, c.longitude);
        // The expected values are rounded to six decimals, so up to 5e-7 of the 1e-6 tolerance is
        // already taken by rounding.
        expectVectorNear(frame.zenith, c.zenith, 1e-6, c.label);
        expectVectorNear(frame.east, c.east, 1e-6, c.label);
        expectVectorNear(frame.north, c.north, 1e-6, c.label);
    }
}

// The comparison is exact: with no time elapsed the rotation may not change even the last bit of a
// component.
TEST(ObserverFrameTest, PrecessionIsTheIdentityAtJ2000) {
    const Vector3 v{0.6, -0.48, 0.64};
    const Vector3 same = rotateDateToJ2000(v, 0.0);
    EXPECT_EQ(same.x, v.x);
    EXPECT_EQ(same.y, v.y);
    EXPECT_EQ(same.z, v.z);
}

TEST(ObserverFrameTest, FramesStayOrthonormalAtThePolesAndBefore1970) {
    struct Site {
        const char* label;
        ChartInstant instant;
        double latitude;
        double longitude;
    };
    const Site sites[] = {
        {"north pole", 1735689600, 90.0, 0.0},
        {"south pole", 1735689600, -90.0, 0.0},
        {"date line east", 1735689600, -33.9, 180.0},
        {"date line west", 1735689600, 64.1, -180.0},
        {"1900", -2208988800, 51.4779, 0.0},
        {"1800", -5364662400, -45.0, 170.0},
        {"2200", 7258118400, 10.0, -75.0},
    };
    for (const Site& s : sites) {
        const ObserverFrame f = computeObserverFrame(julianDate(s.instant), s.latitude, s.longitude);
        EXPECT_NEAR(dot(f.zenith, f.zenith), 1.0, 1e-14) << s.label;
        EXPECT_NEAR(dot(f.east, f.east), 1.0, 1e-14) << s.label;
        EXPECT_NEAR(dot(f.north, f.north), 1.0, 1e-14) << s.label;
        EXPECT_NEAR(dot(f.zenith, f.east), 0.0, 1e-14) << s.label;
        EXPECT_NEAR(dot(f.zenith, f.north), 0.0, 1e-14) << s.label;
        EXPECT_NEAR(dot(f.east, f.north), 0.0, 1e-14) << s.label;
        // Lengths and right angles alone would also pass for a mirrored frame; the cross product
        // fixes the handedness.
        expectVectorNear(cross(f.east, f.north), f.zenith, 1e-14, s.label);  // right-handed
        // asin near 1 turns one rounding step of the dot product into about 1.2e-6 degrees.
        EXPECT_NEAR(altitudeOf(f, f.zenith), 90.0, 1e-5) << s.label;
    }
    // At the poles the east point depends only on the sidereal angle, not on the latitude.
    const double jd = julianDate(1735689600);
    expectVectorNear(computeObserverFrame(jd, 90.0, 0.0).east, computeObserverFrame(jd, 0.0, 0.0).east, 0.0, "pole east");
    expectVectorNear(computeObserverFrame(jd, -90.0, 0.0).east, computeObserverFrame(jd, 0.0, 0.0).east, 0.0, "pole east");
}

TEST(ObserverFrameTest, SiderealAngleIsATruncatingRemainderNegativeBeforeJ2000) {
    const double jd1800 = julianDate(-5364662400);
    EXPECT_LT(jd1800, UnixEpochJulianDate);
    const double angle = meanSiderealAngle(jd1800, 0.0);
    EXPECT_LT(angle, 0.0);
    EXPECT_GT(angle, -360.0);
    // 280.46061837 + 100 passes a full turn and comes back as 20.46061837; the next check,
    // 280.46061837 - 180, stays within the turn.
    EXPECT_NEAR(meanSiderealAngle(J2000JulianDate, 100.0), 380.46061837 - 360.0, 1e-9);
    EXPECT_NEAR(meanSiderealAngle(J2000JulianDate, -180.0), 100.46061837, 1e-9);
}

TEST(ObserverFrameTest, AltitudeAndAzimuthOfVegaAndPolarisFromGreenwich) {
    struct Star {
        const char* label;
        double ra;
        double dec;
        double altitude;
        double azimuth;
    };
    const Star stars[] = {
        {"Vega, just east of north", -80.7653, 38.7837, 0.293, 1.134},
        {"Polaris, just west of north", 37.9545, 89.2641, 51.839, 359.164},
    };
    const ObserverFrame frame = computeObserverFrame(julianDate(1735689600), 51.4779, 0.0);
    for (const Star& s : stars) {
        const Vector3 v = directionFromRaDec(s.ra, s.dec);
        // The expected angles have three decimals, so 5e-4 is half a unit of the last one.
        // Polaris, just west of north, must give 359.164 and not -0.836.
        EXPECT_NEAR(altitudeOf(frame, v), s.altitude, 5e-4) << s.label;
        EXPECT_NEAR(azimuthOf(frame, v), s.azimuth, 5e-4) << s.label;
    }
}

TEST(ObserverFrameTest, AltitudeIsClampedAtTheZenithAndNadir) {
    ObserverFrame frame;
    frame.zenith = {1.0, 0.0, 0.0};
    frame.east = {0.0, 1.0, 0.0};
    frame.north = {0.0, 0.0, 1.0};
    // asin of a value above 1 is NaN, which would fail the equality below. The frame lies on the
    // coordinate axes, so the dot product with the zenith is exactly this value.
    const double justOverOne = std::nextafter(1.0, 2.0);  // a rounded unit vector may be this long
    EXPECT_EQ(altitudeOf(frame, {justOverOne, 0.0, 0.0}), 90.0);
    EXPECT_EQ(altitudeOf(frame, {-justOverOne, 0.0, 0.0}), -90.0);
    EXPECT_EQ(altitudeOf(frame, {0.0, 1.0, 0.0}), 0.0);
}

TEST(ObserverFrameTest, AzimuthCoversTheCompassWithoutNegativeValues) {
    const ObserverFrame f = computeObserverFrame(julianDate(1735689600), 51.4779, 0.0);
    const Vector3 south{-f.north.x, -f.north.y, -f.north.z};
    const Vector3 west{-f.east.x, -f.east.y, -f.east.z};
    EXPECT_NEAR(azimuthOf(f, f.north), 0.0, 1e-9);
    EXPECT_NEAR(azimuthOf(f, f.east), 90.0, 1e-9);
    EXPECT_NEAR(azimuthOf(f, south), 180.0, 1e-9);
    EXPECT_NEAR(azimuthOf(f, west), 270.0, 1e-9);
    // Ever closer to north from the west: just below 360, or exactly 0 once the offset no longer
    // shows in 360 minus it; never negative and never 360.
    for (double offset = 1e-3; offset > 1e-30; offset /= 10.0) {
        // A unit vector turned by offset radians from north towards west. The first offset, 1e-3,
        // is 0.0573 degrees and gives about 359.943.
        const double azimuth = azimuthOf(f, combine(std::cos(offset), f.north, -std::sin(offset), f.east));
        EXPECT_GE(azimuth, 0.0) << offset;
        EXPECT_LT(azimuth, 360.0) << offset;
        // Down to 1e-9 the offset is far larger than the rounding error of the frame, so the
        // azimuth must still lie just below 360; smaller offsets may give 0.
        if (offset >= 1e-9) {
            EXPECT_GT(azimuth, 359.9) << offset;
        }
    }
    ObserverFrame exact;
    exact.east = {0.0, 1.0, 0.0};
    exact.north = {1.0, 0.0, 0.0};
    EXPECT_EQ(azimuthOf(exact, {1.0, -0.0, 0.0}), 0.0);  // atan2 of -0 is -0
}
