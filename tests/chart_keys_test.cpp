// The chart from the keyboard: the brightest-first order of the objects a click could select,
// stepping through them with wrapping, and magnifying around the selection.
#include <gtest/gtest.h>

#include <vector>

#include "app/state/app_state.h"
#include "chart/chart_keys.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

HitEntry hit(ObjectKind kind, int index, double magnitude) {
    HitEntry entry;
    entry.x = static_cast<float>(10 * index);
    entry.y = 20.0f;
    entry.object = SkyObject{{kind, index}, {0.0, 0.6, 0.8}, magnitude};
    return entry;
}

constexpr ObjectKind Star = ObjectKind::Bright;
constexpr ObjectKind Body = ObjectKind::Body;

class ChartKeys : public ::testing::Test {
protected:
    void SetUp() override {
        appState = AppState{};
        windowServiceRecord = {};
        // In drawing order: catalogue and bright stars first, then the bodies.
        appState.hits = {hit(Star, 1, 1.25),  hit(Star, 2, -1.46), hit(Star, 3, 0.03), hit(Star, 7, 0.03),
                         hit(Body, 2, 0.0),   hit(Body, 1, 0.0),   hit(Body, 5, 0.0),  hit(Body, 7, 0.0)};
    }
    AppStateScope stateScope;
};

}  // namespace

TEST_F(ChartKeys, BodiesTakeTheirMeanMagnitudesAndTiesKeepTheDrawingOrder) {
    // Sun, Venus, Sirius, Vega-like 0.03 twice in drawing order, Saturn 0.46, 1.25, Neptune 7.78.
    EXPECT_EQ(brightestFirst(appState.hits), (std::vector<int>{4, 5, 1, 2, 3, 6, 0, 7}));
    EXPECT_TRUE(brightestFirst({}).empty());
}

// The Moon, drawn last, comes first: brighter at any phase than any planet or star.
TEST_F(ChartKeys, TheMoonComesFirst) {
    appState.hits.erase(appState.hits.begin() + 4);  // no Sun on the chart
    appState.hits.push_back(hit(ObjectKind::Moon, 0, 0.0));
    EXPECT_EQ(brightestFirst(appState.hits).front(), 7);
    stepSelection(+1);
    EXPECT_EQ(appState.selection.ref.kind, ObjectKind::Moon);
}

TEST_F(ChartKeys, StepsThroughTheOrderAndWrapsAtBothEnds) {
    struct Step {
        int step;
        ObjectKind kind;
        int index;
    };
    const Step steps[] = {
        {+1, Body, 2},  // no selection: the brightest
        {+1, Body, 1}, {+1, Star, 2}, {-1, Body, 1}, {-1, Body, 2},
        {-1, Body, 7},  // wraps to the faintest
        {+1, Body, 2},  // and back to the brightest
    };
    int repaints = 0;
    for (const Step& s : steps) {
        stepSelection(s.step);
        ASSERT_TRUE(appState.hasSelection);
        EXPECT_EQ(appState.selection.ref.kind, s.kind);
        EXPECT_EQ(appState.selection.ref.index, s.index);
        EXPECT_EQ(windowServiceRecord.repaintRequests, ++repaints);
    }
    // Exactly what a click on it records.
    stepSelection(+1);
    EXPECT_EQ(appState.selection.ref.index, 1);
    EXPECT_EQ(appState.selection.magnitude, 0.0);
    EXPECT_EQ(appState.selection.direction.z, 0.8);
}

TEST_F(ChartKeys, ASelectionNotOnTheChartStartsFromEitherEnd) {
    appState.hasSelection = true;
    appState.selection.ref = {ObjectKind::Catalog, 99};
    stepSelection(-1);
    EXPECT_EQ(appState.selection.ref.kind, Body);
    EXPECT_EQ(appState.selection.ref.index, 7);
    appState.selection.ref = {ObjectKind::Catalog, 99};
    stepSelection(+1);
    EXPECT_EQ(appState.selection.ref.index, 2);
}

TEST_F(ChartKeys, AnEmptyChartSelectsNothing) {
    appState.hits.clear();
    stepSelection(+1);
    EXPECT_FALSE(appState.hasSelection);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);
}

TEST_F(ChartKeys, ReturnMagnifiesAroundTheSelectedObjectDownToTheDeepestField) {
    magnifyAroundSelection();  // nothing selected
    EXPECT_EQ(appState.zoom, 0);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 0);

    windowServiceRecord.clientWidth = 1000;
    for (const ZoomLevel expected : {1, 2, 3, 3}) {
        appState.hasSelection = true;
        appState.selection.direction = {0.0, 0.28, 0.96};
        magnifyAroundSelection();
        EXPECT_EQ(appState.zoom, expected);
        EXPECT_FALSE(appState.hasSelection);
        EXPECT_EQ(appState.viewCentre.y, 0.28);
        EXPECT_EQ(appState.viewCentre.z, 0.96);
        EXPECT_TRUE(windowServiceRecord.buttons[3].shown);  // Full sky
    }
    EXPECT_EQ(windowServiceRecord.repaintRequests, 4);
}

// Home and End go to either end of the order, from wherever the selection is; the position counts
// from the brightest.
TEST_F(ChartKeys, HomeAndEndGoToTheEndsAndThePositionCountsFromTheBrightest) {
    EXPECT_EQ(selectionPosition().number, 0);  // nothing selected
    selectOrderEnd(OrderEnd::Faintest);
    EXPECT_EQ(appState.selection.ref.kind, Body);
    EXPECT_EQ(appState.selection.ref.index, 7);  // Neptune
    EXPECT_EQ(selectionPosition().number, 8);
    EXPECT_EQ(selectionPosition().count, 8);
    stepSelection(-1);
    EXPECT_EQ(selectionPosition().number, 7);
    selectOrderEnd(OrderEnd::Brightest);
    EXPECT_EQ(appState.selection.ref.index, 2);  // the Sun
    EXPECT_EQ(selectionPosition().number, 1);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 3);

    appState.selection.ref = {ObjectKind::Catalog, 99};  // not on the chart
    EXPECT_EQ(selectionPosition().number, 0);
    appState.hits.clear();
    selectOrderEnd(OrderEnd::Brightest);
    EXPECT_EQ(windowServiceRecord.repaintRequests, 3);
}
