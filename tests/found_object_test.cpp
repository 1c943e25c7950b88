// Taking an object found by name over Greenwich on 2025-01-01 at 22:00 UTC: what is above the
// horizon is selected as a click selects it (from the full chart where a magnified field did not
// draw it), a constellation is shown by its figure on the full chart, and what is not up gets one
// line that says where it is. The altitudes come from the companion's altaz command at the same
// instant (tests/cli holds it to ERFA).
#include <gtest/gtest.h>

#include <string>

#include "app/state/app_state.h"
#include "chart/found_object.h"
#include "data/catalog_state.h"
#include "data/sky_tables.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/window_recorder.h"

namespace {

constexpr ChartInstant Evening = 1735768800;  // 2025-01-01 22:00 UTC
constexpr int SiriusRow = 1419;               // 17.0 degrees high
constexpr int CanopusRow = 1335;              // stays below -14 degrees at 51.5 N
constexpr int AntaresRow = 3489;              // -64.8 degrees now, but rises
constexpr int Orion = 59;                     // its label point 50.2 degrees high
constexpr int Lyra = 51;                      // its label point at -5.0, Vega's part of the figure up
constexpr int Crux = 29;                      // never rises here
constexpr int Mars = 3;

class FoundObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        appState = AppState{};
        appState.chartInstant = Evening;
        appState.site = {51.4779, 0.0};
        windowServiceRecord = {};
        windowServiceRecord.clientWidth = 1030;
    }
    static void expectNothingChanged(const char* label) {
        EXPECT_FALSE(appState.hasSelection) << label;
        EXPECT_EQ(appState.zoom, 0) << label;
        EXPECT_EQ(windowServiceRecord.repaintRequests, 0) << label;
    }
    static void expectSelected(ObjectKind kind, int index, const char* label) {
        EXPECT_TRUE(appState.hasSelection) << label;
        EXPECT_EQ(appState.selection.ref.kind, kind) << label;
        EXPECT_EQ(appState.selection.ref.index, index) << label;
        EXPECT_GE(windowServiceRecord.repaintRequests, 1) << label;
    }
    AppStateScope stateScope;
};

}  // namespace

TEST_F(FoundObjectTest, AStarAboveTheHorizonIsSelectedAsAClickSelectsIt) {
    // On the full chart without a paint's hits: the record the bright-star layer draws.
    EXPECT_EQ(takeFoundObject({ObjectKind::Bright, SiriusRow}).outcome, FoundOutcome::Selected);
    expectSelected(ObjectKind::Bright, SiriusRow, "full chart");
    EXPECT_EQ(appState.selection.magnitude, -1.44);
    const Vector3 table = tableDirections().brightStars[SiriusRow];
    EXPECT_EQ(appState.selection.direction.x, table.x);
    EXPECT_EQ(appState.selection.direction.z, table.z);

    // A magnified field that drew it keeps its field, and the selection is the very hit.
    appState.hasSelection = false;
    appState.zoom = 2;
    HitEntry drawn;
    drawn.object = {{ObjectKind::Bright, SiriusRow}, {0.0, 0.6, 0.8}, -1.25};
    appState.hits = {drawn};
    EXPECT_EQ(takeFoundObject({ObjectKind::Bright, SiriusRow}).outcome, FoundOutcome::Selected);
    EXPECT_EQ(appState.zoom, 2);
    EXPECT_EQ(appState.selection.magnitude, -1.25);
    EXPECT_EQ(appState.selection.direction.y, 0.6);

    // One that did not draw it returns to the full sky first.
    appState.hits.clear();
    windowServiceRecord = {};
    windowServiceRecord.clientWidth = 1030;
    takeFoundObject({ObjectKind::Bright, SiriusRow});
    EXPECT_EQ(appState.zoom, 0);
    EXPECT_FALSE(windowServiceRecord.buttons[3].shown) << "the Full sky button goes";
    expectSelected(ObjectKind::Bright, SiriusRow, "after the field");
    EXPECT_EQ(appState.selection.magnitude, -1.44);
}

TEST_F(FoundObjectTest, WhatIsNotUpIsAnsweredInOneLineInTheInterfaceLanguage) {
    struct Case {
        ObjectRef ref;
        const wchar_t* english;
        const wchar_t* spanish;
    };
    const Case cases[] = {
        {{ObjectKind::Moon, 0}, L"Moon is below the horizon (\u221238\u00b0)", L"Luna est\u00e1 bajo el horizonte (\u221238\u00b0)"},
        {{ObjectKind::Bright, AntaresRow}, L"Antares is below the horizon (\u221265\u00b0)",
         L"Antares est\u00e1 bajo el horizonte (\u221265\u00b0)"},
        {{ObjectKind::Bright, CanopusRow}, L"Canopus never rises here", L"Canopus nunca sale aqu\u00ed"},
        {{ObjectKind::Constellation, Crux}, L"Crux never rises here", L"Crux nunca sale aqu\u00ed"},
        {{ObjectKind::Constellation, 76}, L"Serpens Cauda is below the horizon (\u221230\u00b0)",
         L"Serpens Cauda est\u00e1 bajo el horizonte (\u221230\u00b0)"},
        {{ObjectKind::Body, SunBody}, L"Sun is below the horizon (\u221253\u00b0)", L"Sol est\u00e1 bajo el horizonte (\u221253\u00b0)"},
    };
    for (const Case& c : cases) {
        for (const bool spanish : {false, true}) {
            appState.spanish = spanish;
            const FoundObject found = takeFoundObject(c.ref);
            EXPECT_EQ(found.outcome, FoundOutcome::Answered);
            EXPECT_EQ(found.answer, spanish ? c.spanish : c.english);
            expectNothingChanged("answered");
        }
    }
    appState.spanish = false;
    EXPECT_EQ(noObjectAnswer(), L"No object of that name");
    appState.spanish = true;
    EXPECT_EQ(noObjectAnswer(), L"Ning\u00fan objeto con ese nombre");
}

// The Sun is not drawn: above the horizon it answers where it stands (61.96 degrees high in
// azimuth 179.1 at the June solstice's noon).
TEST_F(FoundObjectTest, TheSunAnswersWhereItIs) {
    appState.chartInstant = 1750507200;  // 2025-06-21 12:00 UTC
    EXPECT_EQ(takeFoundObject({ObjectKind::Body, SunBody}).answer, L"Sun: 62\u00b0 high, azimuth 179\u00b0 (not drawn on the chart)");
    appState.spanish = true;
    EXPECT_EQ(takeFoundObject({ObjectKind::Body, SunBody}).answer,
              L"Sol: 62\u00b0 de altura, acimut 179\u00b0 (no se dibuja en el mapa)");
    expectNothingChanged("the Sun");
}

TEST_F(FoundObjectTest, AConstellationWithAnythingUpIsHighlightedOnTheFullChart) {
    appState.zoom = 3;
    EXPECT_EQ(takeFoundObject({ObjectKind::Constellation, Orion}).outcome, FoundOutcome::Highlighted);
    EXPECT_EQ(appState.zoom, 0);
    expectSelected(ObjectKind::Constellation, Orion, "Orion");
    const Vector3 label = tableDirections().labels[Orion];
    EXPECT_EQ(appState.selection.direction.x, label.x);
    EXPECT_EQ(appState.selection.direction.y, label.y);

    // Below the horizon by its label point, but Vega's end of the figure is up.
    EXPECT_EQ(takeFoundObject({ObjectKind::Constellation, Lyra}).outcome, FoundOutcome::Highlighted);
    expectSelected(ObjectKind::Constellation, Lyra, "Lyra");
}

TEST_F(FoundObjectTest, PlanetsAndTheMoonOutsideTheModelsYearsAnswerThat) {
    appState.chartInstant = 4102444800;  // 2100-01-01
    const FoundObject mars = takeFoundObject({ObjectKind::Body, Mars});
    EXPECT_EQ(mars.answer, L"Mars is computed for the years 1800 to 2050 only");
    appState.spanish = true;
    EXPECT_EQ(takeFoundObject({ObjectKind::Moon, 0}).answer, L"Luna solo se calcula para los a\u00f1os 1800 a 2050");
    expectNothingChanged("out of the years");
    // Stars have no such years.
    EXPECT_EQ(takeFoundObject({ObjectKind::Bright, SiriusRow}).answer.find(L"1800"), std::wstring::npos);
}
