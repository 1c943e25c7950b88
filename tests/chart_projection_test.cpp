// The chart projection: where directions land at full sky and in magnified fields, what is
// visible, and the inverse map used by a double-click.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/projection.h"
#include "sky/observer_frame.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"

namespace {

// Pins down the mapping from sky directions to page pixels and back. The tests build a
// ChartProjection from an observer frame, a view centre and a field radius, send unit vectors
// through projectToChart, and compare the pixels and the visible flag with fixed values or a
// formula. The last tests hand page points to unprojectFromChart and compare the directions that
// come back. They share one disc of radius 150 around (300, 200), with page y growing downward, so
// north sits at smaller y.
constexpr double CentreX = 300.0;
constexpr double CentreY = 200.0;
constexpr double Radius = 150.0;

// The direction `degrees` away from `from`, turned toward the unit vector `toward` (perpendicular to it).
Vector3 turned(Vector3 from, Vector3 toward, double degrees) {
    // With unit inputs at right angles, the squares of cosine and sine add to 1 and the result is
    // again a unit vector. A slanted `toward` would change both its length and the angle turned.
    return combine(std::cos(degrees * DegreesToRadians), from, std::sin(degrees * DegreesToRadians), toward);
}

double distanceFromCentre(const ChartPoint& p) { return std::hypot(p.x - CentreX, p.y - CentreY); }

// An observer on the equator at sidereal angle 0: zenith toward RA 0, Dec 0; north the celestial pole.
const ObserverFrame EquatorFrame{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

ChartProjection fullSky(const ObserverFrame& frame) {
    // The view centre passed here is the east point, so a full-sky projection that used it would
    // move the zenith away from the middle of the disc.
    return setupProjection(frame, Vector3{0.0, 1.0, 0.0}, CentreX, CentreY, Radius, FieldRadiusTable[0]);
}

}  // namespace

TEST(ChartProjection, FullSkyPlacesZenithHorizonAndAltitudesLinearly) {
    const ChartProjection projection = fullSky(EquatorFrame);
    const Vector3 zenith = EquatorFrame.zenith;
    const Vector3 north = EquatorFrame.north;
    const Vector3 east = EquatorFrame.east;
    const Vector3 west{0.0, -1.0, 0.0};
    struct Case {
        const char* label;
        Vector3 direction;
        double x;
        double y;
    };
    // Distance from the centre grows linearly with the angle from the zenith, and 90 degrees
    // reaches the rim at 150 px. Altitude 60 in the east is 30 degrees from the zenith, so it lies
    // 30 / 90 * 150 = 50 px left of 300, at x = 250.
    const Case cases[] = {
        {"zenith, although the view centre points elsewhere", zenith, 300.0, 200.0},
        {"north on the horizon", north, 300.0, 50.0},
        {"east on the horizon", east, 150.0, 200.0},
        {"west on the horizon", west, 450.0, 200.0},
        {"south on the horizon", Vector3{0.0, 0.0, -1.0}, 300.0, 350.0},
        {"north at altitude 45", turned(north, zenith, 45.0), 300.0, 125.0},
        {"east at altitude 60", turned(east, zenith, 60.0), 250.0, 200.0},
        {"west at altitude 30", turned(west, zenith, 30.0), 400.0, 200.0},
    };
    for (const Case& c : cases) {
        const ChartPoint p = projectToChart(projection, c.direction);
        ASSERT_TRUE(p.visible) << c.label;
        // Near 300 neighbouring float values are about 3e-5 apart, so 1e-4 px leaves room for
        // coordinates rounded to float.
        EXPECT_NEAR(p.x, c.x, 1e-4) << c.label;
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.label;
    }
}

TEST(ChartProjection, MagnifiedFieldIsGnomonicWithNorthUpAndEastLeft) {
    const Vector3 viewCentre = directionFromRaDec(30.0, 20.0);
    const ObserverFrame frame = frameWithZenith(viewCentre);
    const ChartProjection projection =
        setupProjection(frame, viewCentre, CentreX, CentreY, Radius, FieldRadiusTable[1]);
    // The 8 degrees must match FieldRadiusTable[1]: the expected distance is 150 * tan(angle) /
    // tan(8 degrees), which puts the field radius exactly on the rim.
    const double tanField = std::tan(8.0 * DegreesToRadians);

    const ChartPoint centre = projectToChart(projection, viewCentre);
    ASSERT_TRUE(centre.visible);
    EXPECT_NEAR(centre.x, CentreX, 1e-4);
    EXPECT_NEAR(centre.y, CentreY, 1e-4);

    const ChartPoint north = projectToChart(projection, directionFromRaDec(30.0, 20.1));
    ASSERT_TRUE(north.visible);
    EXPECT_NEAR(north.x, CentreX, 1e-4);
    EXPECT_NEAR(CentreY - north.y, Radius * std::tan(0.1 * DegreesToRadians) / tanField, 1e-4);

    const ChartPoint east = projectToChart(projection, directionFromRaDec(30.1, 20.0));
    ASSERT_TRUE(east.visible);
    // At declination 20, 0.1 degrees of right ascension spans about 0.1 * cos(20) = 0.094 degrees
    // of sky, or 1.75 px. Asking for more than 1 px to the left is enough to settle the sign.
    EXPECT_LT(east.x, CentreX - 1.0);

    // Four degrees south lands about 74.63 px below the centre. A linear scale would give 75, so
    // this point tells the tangent projection from a linear one.
    const ChartPoint fourDegrees = projectToChart(projection, directionFromRaDec(30.0, 16.0));
    ASSERT_TRUE(fourDegrees.visible);
    EXPECT_NEAR(fourDegrees.y - CentreY, Radius * std::tan(4.0 * DegreesToRadians) / tanField, 1e-4);
}

TEST(ChartProjection, TheFieldRadiusFallsOnTheRimAndJustBeyondIsHidden) {
    const Vector3 viewCentre = directionFromRaDec(30.0, 20.0);
    const ObserverFrame frame = frameWithZenith(viewCentre);
    for (int zoom = 0; zoom <= 3; ++zoom) {
        const double field = FieldRadiusTable[zoom];
        const ChartProjection projection = setupProjection(frame, viewCentre, CentreX, CentreY, Radius, field);
        // At full sky the rim is the horizon; in a field, the field radius from the view centre.
        const Vector3 from = projection.centre;
        const Vector3 toward = projection.axisY;
        const ChartPoint onRim = projectToChart(projection, turned(from, toward, field));
        ASSERT_TRUE(onRim.visible) << "zoom " << zoom;
        EXPECT_NEAR(distanceFromCentre(onRim), Radius, 1e-3) << "zoom " << zoom;
        // At full sky 1e-4 degrees is only about 0.00017 px, less than the tolerance on the rim
        // distance above, so the cutoff needs this check of its own.
        EXPECT_FALSE(projectToChart(projection, turned(from, toward, field + 1e-4)).visible) << "zoom " << zoom;
    }
}

TEST(ChartProjection, NothingBelowTheHorizonIsVisibleInAnyField) {
    // Fields centred on the east point of the horizon: their lower halves lie below it.
    const Vector3 eastPoint = EquatorFrame.east;
    const Vector3 zenith = EquatorFrame.zenith;
    const Vector3 nadir{-1.0, 0.0, 0.0};
    for (int zoom = 1; zoom <= 3; ++zoom) {
        const double field = FieldRadiusTable[zoom];
        const ChartProjection projection =
            setupProjection(EquatorFrame, eastPoint, CentreX, CentreY, Radius, field);
        // Altitude exactly 0 counts as visible; the east point and the zenith are at right angles
        // with no rounding in their components.
        EXPECT_TRUE(projectToChart(projection, eastPoint).visible) << "on the horizon, zoom " << zoom;
        EXPECT_TRUE(projectToChart(projection, turned(eastPoint, zenith, field / 2)).visible) << "zoom " << zoom;
        // Half a field radius from the centre is well inside the field, so only the horizon can
        // hide this point. Its mirror image above the horizon is visible.
        EXPECT_FALSE(projectToChart(projection, turned(eastPoint, nadir, field / 2)).visible) << "zoom " << zoom;
        EXPECT_FALSE(projectToChart(projection, turned(eastPoint, nadir, 1e-6)).visible) << "zoom " << zoom;
    }
    EXPECT_FALSE(projectToChart(fullSky(EquatorFrame), turned(eastPoint, nadir, 1e-6)).visible);
}

// At a celestial pole the direction of the polar axis has no component across the line of sight,
// so it cannot define which way is up on the page. The axes must still come out perpendicular and
// of unit length.
TEST(ChartProjection, PolesAsViewCentresGiveAnOrthonormalFrame) {
    // Observers at the poles, with the pole in the zenith.
    struct Case {
        const char* label;
        Vector3 pole;
        Vector3 north;
    };
    // In both rows north is zenith cross east, the same handedness as EquatorFrame: (0, 0, 1) x
    // (0, 1, 0) = (-1, 0, 0).
    const Case cases[] = {{"north pole", {0.0, 0.0, 1.0}, {-1.0, 0.0, 0.0}},
                          {"south pole", {0.0, 0.0, -1.0}, {1.0, 0.0, 0.0}}};
    for (const Case& c : cases) {
        const ObserverFrame frame{c.pole, {0.0, 1.0, 0.0}, c.north};
        const ChartProjection projection = setupProjection(frame, c.pole, CentreX, CentreY, Radius, 8.0);
        // Page x runs opposite to the frame's east, (0, 1, 0), which puts east on the left.
        EXPECT_EQ(projection.axisX.x, 0.0) << c.label;
        EXPECT_EQ(projection.axisX.y, -1.0) << c.label;
        EXPECT_EQ(projection.axisX.z, 0.0) << c.label;
        EXPECT_NEAR(dot(projection.axisY, projection.axisY), 1.0, 1e-15) << c.label;
        EXPECT_NEAR(dot(projection.axisY, projection.axisX), 0.0, 1e-15) << c.label;
        EXPECT_NEAR(dot(projection.axisY, projection.centre), 0.0, 1e-15) << c.label;

        const ChartPoint near = projectToChart(projection, turned(c.pole, Vector3{1.0, 0.0, 0.0}, 1.0));
        ASSERT_TRUE(near.visible) << c.label;
        EXPECT_NEAR(distanceFromCentre(near),
                    Radius * std::tan(1.0 * DegreesToRadians) / std::tan(8.0 * DegreesToRadians), 1e-4)
            << c.label;
    }
}

TEST(ChartProjection, UnprojectingAProjectedPointGivesTheDirectionBack) {
    const ObserverFrame greenwich = computeObserverFrame(julianDate(1735689600), 51.4779, 0.0);
    struct Case {
        const char* label;
        Vector3 viewCentre;
        int zoom;
    };
    // Labels give the width of the field while the table holds its radius, so 16 degrees goes with
    // a radius of 8. The last field straddles the wrap of right ascension from 360 to 0.
    const Case cases[] = {
        {"full sky", {1.0, 0.0, 0.0}, 0},
        {"16 degrees around the zenith", greenwich.zenith, 1},
        {"4 degrees at the celestial pole", {0.0, 0.0, 1.0}, 2},
        {"1 degree across RA 0", directionFromRaDec(359.9, 51.0), 3},
    };
    for (const Case& c : cases) {
        const double field = FieldRadiusTable[c.zoom];
        const ChartProjection projection =
            setupProjection(greenwich, c.viewCentre, CentreX, CentreY, Radius, field);
        // Float rounding of x and y moves a point by less than 1e-4 px.
        const double tolerance = 1e-4 * field / Radius;
        // At fraction 0 all twelve steps fall on the centre, where no sideways direction exists.
        // 0.999 stays just inside the rim, so rounding cannot hide the point.
        for (double fraction : {0.0, 0.1, 0.5, 0.9, 0.999}) {
            for (int step = 0; step < 12; ++step) {
                const double a = step * 30.0 * DegreesToRadians;
                // A unit vector in the plane of the two page axes is perpendicular to the centre,
                // as turned() requires.
                const Vector3 sideways =
                    combine(std::cos(a), projection.axisX, std::sin(a), projection.axisY);
                const Vector3 d = turned(projection.centre, sideways, fraction * field);
                const ChartPoint p = projectToChart(projection, d);
                ASSERT_TRUE(p.visible) << c.label << " fraction " << fraction << " step " << step;
                const Vector3 back = unprojectFromChart(projection, p.x, p.y);
                // One pixel covers about field / Radius degrees, so at zoom 1 the allowance is
                // 1e-4 * 8 / 150, or roughly 5.3e-6 degrees.
                EXPECT_LT(angleDegrees(back, d), tolerance) << c.label << " fraction " << fraction << " step " << step;
                EXPECT_NEAR(dot(back, back), 1.0, 1e-14) << c.label;
            }
        }
    }
}

TEST(ChartProjection, FullSkyRimUnprojectsOntoTheHorizonAndTheCentreToTheZenith) {
    const ObserverFrame greenwich = computeObserverFrame(julianDate(1735689600), 51.4779, 0.0);
    const ChartProjection projection = fullSky(greenwich);
    const Vector3 centre = unprojectFromChart(projection, CentreX, CentreY);
    // The comparison is exact: the middle of the disc must give back the zenith with no rounding
    // at all.
    EXPECT_EQ(centre.x, greenwich.zenith.x);
    EXPECT_EQ(centre.y, greenwich.zenith.y);
    EXPECT_EQ(centre.z, greenwich.zenith.z);
    for (int step = 0; step < 36; ++step) {
        const double a = step * 10.0 * DegreesToRadians;
        // These rim points are computed in double and never pass through a ChartPoint. A float
        // error of 1.5e-5 px at 0.6 degrees per pixel would be about 9e-6 degrees, far above the
        // 1e-9 allowed.
        const Vector3 d =
            unprojectFromChart(projection, CentreX + Radius * std::cos(a), CentreY + Radius * std::sin(a));
        EXPECT_NEAR(altitudeOf(greenwich, d), 0.0, 1e-9) << "page angle " << step * 10;
    }
    const Vector3 top = unprojectFromChart(projection, CentreX, CentreY - Radius);
    EXPECT_NEAR(angleDegrees(top, greenwich.north), 0.0, 1e-9);
}
