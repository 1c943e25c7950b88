// The sky model against ERFA, an independent implementation of the same IAU models: the IAU 1976
// precession matrix, the IAU 1982 sidereal time and, as a check on the transcribed element table,
// the Simon et al. (1994) planetary theory.
#include <gtest/gtest.h>
#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/base/sky_constants.h"

namespace {

// Julian dates spread over 1800..2200, not on round days.
constexpr double FirstJulianDate = 2378496.5;  // 1800-01-01
constexpr double LastJulianDate = 2524593.5;   // 2200-01-01
constexpr double Spacing = 3652.5 * 0.731;     // about 7.3 years

double dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// eraPmat76 takes a TT date and returns the matrix that carries J2000 to the date; the rotation
// back to J2000 must be its transpose, so the image of basis vector i is row i of that matrix.
// The same Julian date is handed to both: only the rotation is compared, not the time scale.
TEST(SkyErfaTest, PrecessionRotationIsTheTransposeOfTheIau1976Matrix) {
    for (double jd = FirstJulianDate; jd <= LastJulianDate; jd += Spacing) {
        double dateFromJ2000[3][3];
        eraPmat76(jd, 0.0, dateFromJ2000);
        const double T = (jd - J2000JulianDate) / DaysPerJulianCentury;
        const Vector3 basis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            const Vector3 image = rotateDateToJ2000(basis[i], T);
            EXPECT_NEAR(image.x, dateFromJ2000[i][0], 1e-12) << "jd " << jd << " column " << i;
            EXPECT_NEAR(image.y, dateFromJ2000[i][1], 1e-12) << "jd " << jd << " column " << i;
            EXPECT_NEAR(image.z, dateFromJ2000[i][2], 1e-12) << "jd " << jd << " column " << i;
        }
    }
}

// The daily rate 360.98564736629 of the degree form is the IAU 1982 rate, 360 (1 + 8640184.812866 s
// per century / 86400 s / 36525), rounded to eleven decimals. Its rounding, about 3.6e-12 degrees a
// day, builds up to some 5e-9 radian by 1800 and 2200; beyond that known drift the two agree to
// 1e-9 radian.
TEST(SkyErfaTest, SiderealAngleIsTheIau1982MeanSiderealTime) {
    const double iau1982DailyRate = 360.0 * (1.0 + 8640184.812866 / (SecondsPerDay * DaysPerJulianCentury));
    for (double jd = FirstJulianDate + 0.318; jd <= LastJulianDate; jd += Spacing) {
        const double ours = meanSiderealAngle(jd, 0.0) * DegreesToRadians;
        const double difference = std::remainder(ours - eraGmst82(jd, 0.0), ERFA_D2PI);
        const double rateDrift = (SiderealDegreesPerDay - iau1982DailyRate) * (jd - J2000JulianDate) * DegreesToRadians;
        EXPECT_NEAR(difference, rateDrift, 1e-9) << "jd " << jd;
        EXPECT_LT(std::fabs(rateDrift), 6e-9) << "jd " << jd;
    }
}

// JPL states errors of the approximate elements over 1800..2050 of up to about 600 arcseconds in
// heliocentric longitude (Saturn) and a few thousandths of the distance, smaller for the inner
// planets. The limits below sit a little above those errors for each body, so a mistyped element,
// or a rate wrong in its fifth digit, shows as a larger difference from a full planetary theory.
TEST(SkyErfaTest, HeliocentricPositionsAgreeWithAPlanetaryTheoryFrom1800To2050) {
    const double cosObliquity = std::cos(EclipticObliquityRadians);
    const double sinObliquity = std::sin(EclipticObliquityRadians);
    const double year2050 = J2000JulianDate + 50.0 * DaysPerJulianYear;
    const int theoryPlanet[BodyCount] = {1, 2, 3, 4, 5, 6, 7, 8};  // ERFA numbers the EM barycentre 3
    const double angleLimit[BodyCount] = {0.015, 0.015, 0.015, 0.05, 0.2, 0.25, 0.07, 0.035};  // degrees
    const double distanceLimit[BodyCount] = {2e-4, 2e-4, 2e-4, 4e-4, 1.5e-3, 3e-3, 1.2e-3, 7e-4};
    for (int body = 0; body < BodyCount; ++body) {
        double largestAngle = 0.0;
        double largestDistanceRatio = 0.0;
        for (double jd = FirstJulianDate; jd <= year2050; jd += 97.3) {
            const Vector3 e = heliocentricPosition(body, (jd - J2000JulianDate) / DaysPerJulianCentury);
            const double ours[3] = {e.x, cosObliquity * e.y - sinObliquity * e.z, sinObliquity * e.y + cosObliquity * e.z};
            double pv[2][3];
            ASSERT_EQ(eraPlan94(jd, 0.0, theoryPlanet[body], pv), 0) << body << " " << jd;
            const double oursLength = std::sqrt(dot(ours, ours));
            const double theoryLength = std::sqrt(dot(pv[0], pv[0]));
            const double angle = std::acos(std::fmin(1.0, dot(ours, pv[0]) / (oursLength * theoryLength)));
            largestAngle = std::fmax(largestAngle, angle / DegreesToRadians);
            largestDistanceRatio = std::fmax(largestDistanceRatio, std::fabs(oursLength / theoryLength - 1.0));
        }
        EXPECT_LT(largestAngle, angleLimit[body]) << "body " << body;
        EXPECT_LT(largestDistanceRatio, distanceLimit[body]) << "body " << body;
    }
}
