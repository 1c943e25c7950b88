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

// The page's own texts as drawn, in a text each with its box, a shortlist row's name and altitude
// read as one line over both boxes. The chart's texts are not the page's: its labels are drawn
// inside the disc's clip, its compass letters centred, and the page never centres a text.
std::vector<std::wstring> drawnPageTexts(const RecordingSurface& recording) {
    std::vector<std::wstring> texts;
    const std::vector<RecordedOperation>& ops = recording.operations;
    const auto box = [](float x, float y, float right, float bottom) {
        return L" @" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"-" + std::to_wstring(right) + L"," +
               std::to_wstring(bottom);
    };
    bool insideDisc = false;
    for (size_t i = 0; i < ops.size(); ++i) {
        const RecordedOperation& op = ops[i];
        if (op.kind == DrawingKind::ClipToEllipse) insideDisc = true;
        if (op.kind == DrawingKind::RestoreClip) insideDisc = false;
        if (op.kind != DrawingKind::TextBox || op.style.centred || insideDisc) continue;
        const bool rowName = op.x == PageWidth - 255;
        if (rowName && i + 1 < ops.size() && ops[i + 1].x == PageWidth - 68) {
            const RecordedOperation& altitude = ops[++i];
            texts.push_back(op.text + L"   " + altitude.text +
                            box(op.x, op.y, altitude.x + altitude.width, altitude.y + altitude.height));
        } else {
            texts.push_back(op.text + box(op.x, op.y, op.x + op.width, op.y + op.height));
        }
    }
    return texts;
}

std::vector<std::wstring> readTexts() {
    std::vector<std::wstring> read;
    for (const PageText& text : appState.pageTexts) {
        const PageBox& b = text.box;
        read.push_back(text.text + L" @" + std::to_wstring(b.x) + L"," + std::to_wstring(b.y) + L"-" +
                       std::to_wstring(b.x + b.width) + L"," + std::to_wstring(b.y + b.height));
    }
    return read;
}

std::vector<PageTextRole> rolesOf(const std::vector<PageText>& texts) {
    std::vector<PageTextRole> roles;
    for (const PageText& text : texts) roles.push_back(text.role);
    return roles;
}

}  // namespace

TEST_F(PageReading, HoldsEveryTextOfThePageInPaintingOrderWithItsBox) {
    for (const State& state : States) {
        SCOPED_TRACE(state.name);
        const RecordingSurface recording = paintState(state);
        EXPECT_EQ(readTexts(), drawnPageTexts(recording));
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
        const wchar_t* description;  // nullptr: the card's lines
    };
    // At 00:00 UTC on 15 January 2025 over Greenwich the waning Moon, Jupiter, Mars and Uranus are
    // up; at the evening instant six planets are (the "parade" of January 2025: all but Mercury),
    // with Venus the brightest object and the Moon not yet risen.
    const Expected expected[] = {
        {L"Sky chart", L"LIVE SKY, 00:00\n3 of 7 planets above the horizon\nBrightest: Moon, Jupiter"},
        {L"Sky chart", L"4\u00b0 field"},
        {L"Sky chart", L"EVENING SKY, 17:42\n6 of 7 planets above the horizon\nBrightest: Venus, Jupiter"},
        {L"Jupiter, 2 of 2,500", nullptr},
        {L"J\u00fapiter", nullptr},  // not among the objects of the 16-degree field around Sirius
    };
    for (size_t i = 0; i < std::size(States); ++i) {
        SCOPED_TRACE(States[i].name);
        paintState(States[i]);
        const ChartReading reading = chartReading();
        EXPECT_EQ(reading.name, expected[i].name);
        if (expected[i].description == nullptr) {
            EXPECT_EQ(reading.description.rfind(L"Alt ", 0), 0u) << reading.description.size();
        } else {
            EXPECT_EQ(reading.description, expected[i].description);
        }
    }
    paintState({"Spanish", 0, SkyMode::LiveSky, true, false});
    EXPECT_EQ(chartReading().name, L"Mapa del cielo");
    EXPECT_EQ(chartReading().description,
              L"CIELO ACTUAL, 00:00\n3 de 7 planetas sobre el horizonte\nM\u00e1s brillantes: Luna, J\u00fapiter");
}

// The summary counts the planets the chart draws above the horizon, and none outside the planet
// model's years, where the chart draws none.
TEST_F(PageReading, TheSummaryCountsThePlanetsTheChartDraws) {
    // At 03:00 Uranus stands 3 degrees high; at noon the Sun is up, and is no planet.
    for (const ChartInstant t : {WinterMidnight, WinterMidnight + 3 * 3600, WinterMidnight + 12 * 3600,
                                 WinterMidnight + 180 * 86400}) {
        fixPresentInstant(t);
        paintState(States[0]);
        int drawn = 0;
        for (const HitEntry& hit : appState.hits) drawn += hit.object.ref.kind == ObjectKind::Body;
        const std::wstring line = std::to_wstring(drawn) + L" of 7 planets above the horizon";
        EXPECT_NE(chartReading().description.find(L"\n" + line + L"\n"), std::wstring::npos) << chartReading().description;
    }
    fixPresentInstant(-5364662400);  // 1800-01-01: inside the model
    paintState(States[0]);
    EXPECT_NE(chartReading().description.find(L"planets above"), std::wstring::npos);
    fixPresentInstant(-5364662401);  // a second before: outside
    paintState(States[0]);
    EXPECT_EQ(chartReading().description.find(L"planets"), std::wstring::npos) << chartReading().description;
    EXPECT_EQ(chartReading().description.rfind(L"LIVE SKY, ", 0), 0u);
}

TEST_F(PageReading, AModeCommandIsAnnouncedOnceAfterThePaint) {
    paintState(States[0]);
    EXPECT_EQ(takeModeAnnouncement(), L"");
    appState.modeAnnouncementDue = true;
    paintState(States[2]);
    EXPECT_EQ(takeModeAnnouncement(), L"EVENING SKY, 17:42");
    EXPECT_EQ(takeModeAnnouncement(), L"");
    paintState(States[2]);
    EXPECT_EQ(takeModeAnnouncement(), L"");
}

TEST_F(PageReading, HeadingsCarryTheirLevels) {
    paintState(States[3]);
    std::vector<int> levels;
    for (const PageText& text : appState.pageTexts) {
        if (headingLevel(text.role) != 0) levels.push_back(headingLevel(text.role));
    }
    // The title; the site, chart-time and selected-object cards; the object's name under its card.
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 2, 3}));
}
