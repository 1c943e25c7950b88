// Clicks on the chart: the disc test, the 9-pixel selection rule and the magnification steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "tests/support/window_recorder.h"
#include "chart/chart_click.h"
#include "chart/projection.h"
#include "sky/observer_frame.h"
#include "sky/base/sky_constants.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/test_vectors.h"

namespace {

constexpr float CentreX = 300.0f;
constexpr float CentreY = 300.0f;
constexpr float Radius = 250.0f;
constexpr ChartInstant PaintInstant = 1735765200;  // 2025-01-01 21:00:00 UTC

HitEntry hitAt(float x, float y, std::int32_t index) {
    HitEntry entry;
    entry.x = x;
    entry.y = y;
    entry.object.ref = {ObjectKind::Bright, index};
    return entry;
}

// The frame of the fixture's last paint, as the click handler rebuilds it.
ObserverFrame paintedFrame() {
    return computeObserverFrame(julianDate(PaintInstant), appState.site.latitude, appState.site.longitude);
}

class ChartClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        appState.dpiScale = 1.0f;
        appState.chartCentreX = CentreX;
        appState.chartCentreY = CentreY;
        appState.chartRadius = Radius;
        appState.chartInstant = PaintInstant;
        appState.site = ObservingSite{};
        appState.zoom = 0;
        appState.viewCentre = {1.0, 0.0, 0.0};
        appState.hasSelection = false;
        appState.selection = SkyObject{};
        appState.hits.clear();
        windowServiceRecord = {};
    }

    static void expectRepaints(int count) {
        EXPECT_EQ(windowServiceRecord.repaintRequests, count);
    }

    AppStateScope stateScope;
};

TEST_F(ChartClickTest, IgnoresEveryClickBeforeTheFirstPaint) {
    // Before the first paint the disc is a point at the origin; even a click on it does nothing.
    appState.chartCentreX = 0.0f;
    appState.chartCentreY = 0.0f;
    appState.chartRadius = 0.0f;
    appState.hits = {hitAt(0.0f, 0.0f, 7)};
    for (const bool isDouble : {false, true}) {
        handleChartClick(0, 0, isDouble);
        EXPECT_FALSE(appState.hasSelection) << isDouble;
        EXPECT_EQ(appState.zoom, 0) << isDouble;
    }
    expectRepaints(0);
}

TEST_F(ChartClickTest, ClicksOutsideTheDiscChangeNothing) {
    appState.zoom = 2;
    appState.viewCentre = {0.0, 0.6, 0.8};
    appState.hasSelection = true;
    appState.selection.ref = {ObjectKind::Catalog, 1234};
    appState.hits = {hitAt(551.0f, 300.0f, 1)};  // an object just beyond the rim is not reachable
    const struct {
        const char* label;
        int x;
        int y;
        bool isDouble;
    } cases[] = {
        {"press one pixel beyond the right rim", 551, 300, false},
        {"double-click one pixel beyond the right rim", 551, 300, true},
        {"press in the page corner", 0, 0, false},
        {"double-click below the disc", 300, 600, true},
    };
    for (const auto& c : cases) {
        handleChartClick(c.x, c.y, c.isDouble);
        EXPECT_EQ(appState.zoom, 2) << c.label;
        EXPECT_EQ(appState.viewCentre.y, 0.6) << c.label;
        EXPECT_EQ(appState.viewCentre.z, 0.8) << c.label;
        EXPECT_TRUE(appState.hasSelection) << c.label;
        EXPECT_EQ(appState.selection.ref.index, 1234) << c.label;
    }
    expectRepaints(0);
    EXPECT_EQ(windowServiceRecord.buttons[FullSkyButtonSlot].showRequests, 0);
}

TEST_F(ChartClickTest, APressOnTheRimIsProcessed) {
    appState.hasSelection = true;
    appState.hits = {hitAt(545.0f, 300.0f, 3)};
    handleChartClick(300, 550, false);  // on the rim, far from the object: clears the selection
    EXPECT_FALSE(appState.hasSelection);
    handleChartClick(550, 300, false);  // on the rim, 5 px from the object
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(appState.selection.ref.index, 3);
    expectRepaints(2);
}

TEST_F(ChartClickTest, APressSelectsTheNearestObjectStrictlyWithinNinePixels) {
    const struct {
        const char* label;
        std::vector<HitEntry> hits;
        int expectedIndex;  // -1: nothing selected
    } cases[] = {
        {"8.9 px away is selected", {hitAt(308.9f, 300.0f, 1)}, 1},
        {"9.0 px away is not", {hitAt(309.0f, 300.0f, 1)}, -1},
        {"a tie goes to the first drawn", {hitAt(305.0f, 300.0f, 1), hitAt(295.0f, 300.0f, 2), hitAt(300.0f, 305.0f, 3)}, 1},
        {"a nearer later object beats a first one in reach",
         {hitAt(306.0f, 300.0f, 1), hitAt(300.0f, 302.0f, 2), hitAt(303.0f, 300.0f, 3)}, 2},
        {"no objects at all", {}, -1},
    };
    for (const auto& c : cases) {
        appState.hits = c.hits;
        appState.hasSelection = true;  // a previous selection never survives a press in the disc
        appState.selection.ref = {ObjectKind::Body, 99};
        handleChartClick(300, 300, false);
        if (c.expectedIndex < 0) {
            EXPECT_FALSE(appState.hasSelection) << c.label;
        } else {
            ASSERT_TRUE(appState.hasSelection) << c.label;
            EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Bright) << c.label;
            EXPECT_EQ(appState.selection.ref.index, c.expectedIndex) << c.label;
        }
        EXPECT_EQ(appState.zoom, 0) << c.label;
    }
    expectRepaints(5);
}

// Anywhere on the Moon's disc selects it, however far from its centre; beyond its limb the usual
// rule of the nearest object within 9 pixels of a centre, so a disc smaller than that is reached
// as a dot is.
TEST_F(ChartClickTest, APressOnTheMoonsDiscSelectsTheMoon) {
    HitEntry moon = hitAt(300.0f, 300.0f, 0);
    moon.object.ref = {ObjectKind::Moon, 0};
    moon.radius = 50.0f;
    appState.hits = {hitAt(353.0f, 300.0f, 5), moon};
    const struct {
        int x, y;
        ObjectKind kind;
    } cases[] = {{300, 300, ObjectKind::Moon}, {349, 300, ObjectKind::Moon}, {300, 255, ObjectKind::Moon},
                 {352, 300, ObjectKind::Bright}};
    for (const auto& c : cases) {
        handleChartClick(c.x, c.y, false);
        ASSERT_TRUE(appState.hasSelection) << c.x << "," << c.y;
        EXPECT_EQ(appState.selection.ref.kind, c.kind) << c.x << "," << c.y;
    }
    handleChartClick(300, 352, false);  // 2 pixels beyond the limb, 52 from the centre
    EXPECT_FALSE(appState.hasSelection);
    appState.hits[1].radius = 7.5f;     // the symbol at full sky
    handleChartClick(308, 304, false);  // 8.9 pixels from its centre
    EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Moon);
}

TEST_F(ChartClickTest, TheSelectionCopiesTheWholeObjectOfTheHit) {
    HitEntry planet = hitAt(310.0f, 295.0f, 4);
    planet.object.ref.kind = ObjectKind::Body;
    planet.object.direction = {0.0, 0.6, -0.8};
    planet.object.magnitude = 0.0;
    HitEntry star = hitAt(100.0f, 100.0f, 5);
    star.object.magnitude = 2.5;
    appState.hits = {star, planet};
    handleChartClick(305, 300, false);
    ASSERT_TRUE(appState.hasSelection);
    EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Body);
    EXPECT_EQ(appState.selection.ref.index, 4);
    EXPECT_EQ(appState.selection.direction.y, 0.6);
    EXPECT_EQ(appState.selection.direction.z, -0.8);
}

TEST_F(ChartClickTest, DevicePixelsAreDividedByTheDpiScale) {
    appState.dpiScale = 1.5f;
    appState.chartCentreX = 200.0f;
    appState.chartCentreY = 200.0f;
    appState.chartRadius = 150.0f;
    // Taken unscaled, device (300, 300) would lie inside the disc right on the second object.
    appState.hits = {hitAt(204.0f, 200.0f, 1), hitAt(300.0f, 300.0f, 2)};
    handleChartClick(300, 300, false);
    ASSERT_TRUE(appState.hasSelection);
    EXPECT_EQ(appState.selection.ref.index, 1);
    // Device (526, 300) is logical (350.67, 200): beyond the rim at 350, so ignored.
    handleChartClick(526, 300, false);
    EXPECT_TRUE(appState.hasSelection);
    expectRepaints(1);
}

TEST_F(ChartClickTest, DoubleClickAtTheFullSkyCentreMagnifiesAroundTheZenith) {
    handleChartClick(300, 300, true);
    const ObserverFrame frame = paintedFrame();
    EXPECT_EQ(appState.zoom, 1);
    EXPECT_LT(angleDegrees(appState.viewCentre, frame.zenith), 1e-9);
    expectRepaints(1);
    EXPECT_TRUE(windowServiceRecord.buttons[FullSkyButtonSlot].shown);
    EXPECT_EQ(windowServiceRecord.buttons[0].placements, 1);
}

TEST_F(ChartClickTest, DoubleClickOnTheFullSkyRimCentresOnTheHorizon) {
    const ObserverFrame frame = paintedFrame();
    const struct {
        const char* label;
        int x;
        int y;
        double azimuth;
    } cases[] = {
        {"right rim is west", 550, 300, 270.0},
        {"top rim is north", 300, 50, 0.0},
        {"left rim is east", 50, 300, 90.0},
    };
    for (const auto& c : cases) {
        appState.zoom = 0;
        handleChartClick(c.x, c.y, true);
        EXPECT_EQ(appState.zoom, 1) << c.label;
        EXPECT_NEAR(altitudeOf(frame, appState.viewCentre), 0.0, 1e-9) << c.label;
        // North sits next to the 0/360 seam; compare through the sine and cosine.
        const double azimuth = azimuthOf(frame, appState.viewCentre) * DegreesToRadians;
        EXPECT_NEAR(std::cos(azimuth), std::cos(c.azimuth * DegreesToRadians), 1e-9) << c.label;
        EXPECT_NEAR(std::sin(azimuth), std::sin(c.azimuth * DegreesToRadians), 1e-9) << c.label;
    }
}

TEST_F(ChartClickTest, DoubleClickUsesTheFieldOfTheCurrentZoomLevel) {
    // From a field centred on the zenith, a double-click half a radius above the centre moves the
    // centre by the angle the current level draws there, toward north; at level 3 it only moves.
    const ObserverFrame frame = paintedFrame();
    const struct {
        ZoomLevel from;
        ZoomLevel to;
        double expectedDegrees;
    } cases[] = {
        {0, 1, 45.0},
        {1, 2, std::atan(std::tan(8.0 * DegreesToRadians) * 0.5) / DegreesToRadians},
        {2, 3, std::atan(std::tan(2.0 * DegreesToRadians) * 0.5) / DegreesToRadians},
        {3, 3, std::atan(std::tan(0.5 * DegreesToRadians) * 0.5) / DegreesToRadians},
    };
    for (const auto& c : cases) {
        appState.zoom = c.from;
        appState.viewCentre = frame.zenith;
        handleChartClick(300, 175, true);
        EXPECT_EQ(appState.zoom, c.to) << "from " << c.from;
        EXPECT_NEAR(angleDegrees(appState.viewCentre, frame.zenith), c.expectedDegrees, 1e-9) << "from " << c.from;
        // Up on the page: the north point at full sky, the celestial pole in a magnified field.
        const Vector3 up = c.from == 0 ? frame.north : Vector3{0.0, 0.0, 1.0};
        EXPECT_GT(dot(appState.viewCentre, up), dot(frame.zenith, up)) << "from " << c.from;
    }
}

TEST_F(ChartClickTest, RepeatedDoubleClicksStopAtTheOneDegreeField) {
    for (int i = 0; i < 3; ++i) handleChartClick(300, 300, true);
    ASSERT_EQ(appState.zoom, 3);
    const Vector3 before = appState.viewCentre;
    handleChartClick(400, 300, true);  // the fourth double-click re-centres the 1 degree field
    EXPECT_EQ(appState.zoom, 3);
    EXPECT_NEAR(angleDegrees(appState.viewCentre, before),
                std::atan(std::tan(0.5 * DegreesToRadians) * 100.0 / 250.0) / DegreesToRadians, 1e-9);
    expectRepaints(4);
}

TEST_F(ChartClickTest, DoubleClickClearsTheSelectionItsPressMade) {
    appState.hits = {hitAt(302.0f, 300.0f, 8)};
    handleChartClick(300, 300, false);
    ASSERT_TRUE(appState.hasSelection);
    handleChartClick(300, 300, true);
    EXPECT_FALSE(appState.hasSelection);
    EXPECT_EQ(appState.zoom, 1);
    expectRepaints(2);
}

TEST_F(ChartClickTest, DoubleClickBelowTheHorizonInAMagnifiedFieldIsAccepted) {
    // A field centred on the horizon: its lower half lies below it and can still become the centre.
    const ObserverFrame frame = paintedFrame();
    handleChartClick(300, 550, true);  // bottom rim of the full chart: due south on the horizon
    ASSERT_EQ(appState.zoom, 1);
    handleChartClick(300, 500, true);  // lower part of the 16 degree field
    EXPECT_EQ(appState.zoom, 2);
    EXPECT_LT(altitudeOf(frame, appState.viewCentre), -1.0);
}

}  // namespace
