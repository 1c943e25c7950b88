#include <gtest/gtest.h>

#include <cmath>

#include "sky/planets.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"

namespace {

double rightAscension(Vector3 v) {
    const double ra = std::atan2(v.y, v.x) / DegreesToRadians;
    return ra < 0.0 ? ra + 360.0 : ra;
}

double declination(Vector3 v) { return std::asin(v.z) / DegreesToRadians; }

// Kepler's equation E - e sin E = M solved by bisection, independently of the Newton steps.
double eccentricAnomalyByBisection(double M, double e) {
    double low = M - 1.0;
    double high = M + 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (low + high);
        if (mid - e * std::sin(mid) < M) low = mid; else high = mid;
    }
    return 0.5 * (low + high);
}

}  // namespace

// Geocentric directions in J2000 equatorial axes, to 1e-4 degrees and 1e-6, computed apart from
// this code with the procedure Standish publishes with the elements (Kepler's equation, the
// rotation by the argument of perihelion, node and inclination, the Earth-Moon barycentre
// subtracted, the ecliptic turned by the J2000 obliquity 23.43928 degrees).
TEST(PlanetsTest, MatchesDirectionsComputedApartFromThePublishedProcedure) {
    struct Case {
        const char* label;
        int body;
        double jd;
        double ra;
        double dec;
    };
    const Case cases[] = {
        {"Sun at J2000", 2, 2451545.0, 281.2907, -23.0333},
        {"Jupiter at J2000", 4, 2451545.0, 23.9616, 8.6323},
        {"Mars on 2025-01-01", 3, 2460676.5, 124.7619, 23.6219},
        {"Saturn on 2025-01-01", 5, 2460676.5, 346.2586, -8.0251},
    };
    for (const Case& c : cases) {
        const Vector3 v = bodyDirection(c.body, c.jd);
        EXPECT_NEAR(rightAscension(v), c.ra, 6e-5) << c.label;
        EXPECT_NEAR(declination(v), c.dec, 6e-5) << c.label;
    }
    const Vector3 sun = bodyDirection(2, 2451545.0);
    EXPECT_NEAR(sun.x, 0.180179, 1e-6);
    EXPECT_NEAR(sun.y, -0.902467, 1e-6);
    EXPECT_NEAR(sun.z, -0.391267, 1e-6);
}

// The same procedure's heliocentric ecliptic position of the Earth-Moon barycentre at J2000.
TEST(PlanetsTest, EarthMoonBarycentreAtJ2000) {
    const Vector3 b = heliocentricPosition(2, 0.0);
    EXPECT_NEAR(b.x, -0.177171, 1e-6);
    EXPECT_NEAR(b.y, 0.967214, 1e-6);
    EXPECT_NEAR(b.z, -0.000000258, 1e-9);
}

// The heliocentric distance a (1 - e cos E) follows from the eccentric anomaly alone, and the
// rotations into the ecliptic keep it, so it checks the Kepler solution for every body.
TEST(PlanetsTest, HeliocentricDistanceMatchesAnIndependentKeplerSolution) {
    for (int body = 0; body < BodyCount; ++body) {
        const PlanetElements& row = PlanetElementTable[body];
        for (double T = -2.0; T <= 0.5; T += 0.137) {
            const double a = row.semiMajorAxis + row.semiMajorAxisRate * T;
            const double e = row.eccentricity + row.eccentricityRate * T;
            const double L = row.meanLongitude + row.meanLongitudeRate * T;
            const double perihelion = row.perihelionLongitude + row.perihelionLongitudeRate * T;
            const double M = std::remainder(L - perihelion, 360.0) * DegreesToRadians;
            const double E = eccentricAnomalyByBisection(M, e);
            EXPECT_NEAR(length(heliocentricPosition(body, T)), a * (1.0 - e * std::cos(E)), 1e-13 * a)
                << "body " << body << " T " << T;
        }
    }
}

TEST(PlanetsTest, DirectionsAreUnitVectorsFromYear1000To3000) {
    const double year1000 = J2000JulianDate - 1000.0 * DaysPerJulianYear;
    const double year3000 = J2000JulianDate + 1000.0 * DaysPerJulianYear;
    for (int body = 0; body < BodyCount; ++body) {
        for (double jd = year1000; jd <= year3000; jd += 3652.5 * 1.37) {
            const Vector3 v = bodyDirection(body, jd);
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << body << " " << jd;
            EXPECT_NEAR(length(v), 1.0, 1e-15) << "body " << body << " jd " << jd;
        }
    }
}
