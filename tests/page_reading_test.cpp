// What a screen reader reads: the page's texts in reading order, as painted, for a table of
// states (full sky, magnified, Tonight, a selection, Spanish), and what it reads on the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/page_painter.h"
#include "page/page_reading.h"
#include "page/surface/recording_surface.h"
#include "page/text/locale_services.h"
#include "sky/clock.h"
#include "sky/observer_frame.h"
#include "tests/support/app_state_scope.h"

namespace {

constexpr ChartInstant WinterMidnight = 1736899200;  // 2025-01-15 00:00:00 UTC
constexpr int Jupiter = 4;
constexpr float PageWidth = 1000.0f;

struct State {
    const char* name;
    ZoomLevel zoom;
    SkyMode mode;
    bool spanish;
    bool selected;
};

const State States[] = {
    {"full sky", 0, SkyMode::LiveSky, false, false},
    {"magnified", 2, SkyMode::LiveSky, false, false},
    {"Tonight", 0, SkyMode::Tonight, false, false},
    {"selection", 0, SkyMode::LiveSky, false, true},
    {"Spanish, selection, magnified", 1, SkyMode::LiveSky, true, true},
};

class PageReading : public ::testing::Test {
protected:
    void SetUp() override {
        appState = AppState{};
        supplyLocale(SuppliedLocale{L"HH:mm", L"1", L".", 0});
        fixPresentInstant(WinterMidnight);
        const ResourceBytes resource = findCatalogResource();
        ASSERT_TRUE(attachCatalog(resource.data, resource.size));
    }
    void TearDown() override {
        releasePresentInstant();
        releaseSuppliedLocale();
    }
    static RecordingSurface paintState(const State& state) {
        appState.zoom = state.zoom;
        appState.viewCentre = directionFromRaDec(101.2872, -16.7161);  // Sirius
        appState.mode = state.mode;
        appState.spanish = state.spanish;
        appState.hasSelection = state.selected;
        appState.selection = SkyObject{{ObjectKind::Body, Jupiter}, {1.0, 0.0, 0.0}, 0.0};
        RecordingSurface recording;
        paintPage(recordingSurfaceFor(recording), static_cast<int>(PageWidth), 700);
        return recording;
    }

private:
    AppStateScope stateScope;
};

// The page's own texts as drawn, with each shortlist row's name and altitude read as one line. The
// chart's texts are not the page's: its labels are drawn inside the disc's clip, its compass
// letters centred, and the page never centres a text.
std::vector<std::wstring> drawnPageTexts(const RecordingSurface& recording) {
    std::vector<std::wstring> texts;
    const std::vector<RecordedOperation>& ops = recording.operations;
    bool insideDisc = false;
    for (size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == DrawingKind::ClipToEllipse) insideDisc = true;
        if (ops[i].kind == DrawingKind::RestoreClip) insideDisc = false;
        if (ops[i].kind != DrawingKind::TextBox || ops[i].style.centred || insideDisc) continue;
        const bool rowName = ops[i].x == PageWidth - 255;
        if (rowName && i + 1 < ops.size() && ops[i + 1].x == PageWidth - 68) {
            texts.push_back(ops[i].text + L"   " + ops[i + 1].text);
            ++i;
        } else {
            texts.push_back(ops[i].text);
        }
    }
    return texts;
}

std::vector<PageTextRole> rolesOf(const std::vector<PageText>& texts) {
    std::vector<PageTextRole> roles;
    for (const PageText& text : texts) roles.push_back(text.role);
    return roles;
}

}  // namespace

TEST_F(PageReading, HoldsEveryTextOfThePageInPaintingOrder) {
    for (const State& state : States) {
        SCOPED_TRACE(state.name);
        const RecordingSurface recording = paintState(state);
        std::vector<std::wstring> read;
        for (const PageText& text : appState.pageTexts) read.push_back(text.text);
        EXPECT_EQ(read, drawnPageTexts(recording));
        // A second paint replaces the list instead of adding to it.
        const size_t count = appState.pageTexts.size();
        paintState(state);
        EXPECT_EQ(appState.pageTexts.size(), count);
    }
}

TEST_F(PageReading, RolesGiveTheCardsTheirHeadingsAndTheSelectionItsName) {
    using R = PageTextRole;
    for (const State& state : States) {
        SCOPED_TRACE(state.name);
        paintState(state);
        const std::vector<PageText>& texts = appState.pageTexts;
        std::vector<R> expected = {R::Title, R::Text, R::Heading, R::Text, R::Text, R::Heading, R::Text, R::Text,
                                   R::Heading};
        if (state.selected) {
            // Jupiter's card: its name and the altitude and azimuth line.
            expected.insert(expected.end(), {R::ObjectName, R::CardLine});
        } else {
            int rows = 0;
            for (const PageText& text : texts) rows += text.role == R::Row;
            EXPECT_GE(rows, 1);
            expected.insert(expected.end(), rows, R::Row);
        }
        expected.insert(expected.end(), {R::Text, R::Text});  // the date line and the hint
        if (state.zoom != 0) expected.push_back(R::Text);     // the field label
        EXPECT_EQ(rolesOf(texts), expected);
        EXPECT_EQ(texts[5].text, state.mode == SkyMode::Tonight ? L"EVENING SKY"
                                 : state.spanish                ? L"CIELO ACTUAL"
                                                                : L"LIVE SKY");
    }
}

TEST_F(PageReading, TheChartReadsAsTheSelectedObjectsCardOrAsTheChart) {
    struct Expected {
        const wchar_t* name;
        bool cardLines;
        const wchar_t* description;  // checked when there are no card lines
    };
    const Expected expected[] = {
        {L"Sky chart", false, L""},
        {L"Sky chart", false, L"4\u00b0 field"},
        {L"Sky chart", false, L""},
        {L"Jupiter", true, nullptr},
        {L"J\u00fapiter", true, nullptr},
    };
    for (size_t i = 0; i < std::size(States); ++i) {
        SCOPED_TRACE(States[i].name);
        paintState(States[i]);
        const ChartReading reading = chartReading();
        EXPECT_EQ(reading.name, expected[i].name);
        if (expected[i].cardLines) {
            EXPECT_EQ(reading.description.rfind(L"Alt ", 0), 0u) << reading.description.size();
        } else {
            EXPECT_EQ(reading.description, expected[i].description);
        }
    }
    paintState({"Spanish", 0, SkyMode::LiveSky, true, false});
    EXPECT_EQ(chartReading().name, L"Mapa del cielo");
}
