// The above-horizon shortlist on a recording surface: ranking by altitude plus the planet bonus,
// stable order among equal scores, the number of rows a page height allows, the empty list,
// whole-degree altitudes, and the geometry and colours of a row.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "data/sky_tables.h"
#include "page/text/locale_services.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "page/shortlist_panel.h"
#include "page/text/text_format.h"
#include "sky/observer_frame.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"
#include "tests/support/app_state_scope.h"

namespace {

// Paints the shortlist on a recording surface from hand-built sky objects and checks which rows
// appear, in what order and where. The builders turn a chosen altitude into a direction under
// Frame, and paint passes the same Frame to the panel, which ranks by the altitude it gets back.
// The recording holds the heading first, then a marker, a name and an altitude for each row, and
// the tests rely on that order when they count or index operations.
constexpr float PageWidth = 1000.0f;
const ObserverFrame Frame = computeObserverFrame(julianDate(1736899200), 51.4779, 0.0);

Vector3 atAltAz(double altitude, double azimuth) { return directionAtAltAz(Frame, altitude, azimuth); }

// Compares the whole name, case included, and returns -1 when no row carries it.
int brightRowNamed(const std::wstring& name) {
    for (int i = 0; i < BrightStarCount; ++i) {
        if (name == BrightStarTable[i].name) return i;
    }
    return -1;
}

SkyObject brightStar(const std::wstring& name, double altitude, double azimuth = 0.0) {
    const int row = brightRowNamed(name);
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After a miss the
    // magnitude is taken from row 0, which keeps the table from being read at -1.
    EXPECT_GE(row, 0) << name;
    return {{ObjectKind::Bright, row}, atAltAz(altitude, azimuth), BrightStarTable[row < 0 ? 0 : row].magnitude};
}

// The magnitude is a placeholder: planets built here with the same 0.0 still rank differently by
// index, as Saturn and Uranus do.
SkyObject body(int index, double altitude, double azimuth = 0.0) {
    return {{ObjectKind::Body, index}, atAltAz(altitude, azimuth), 0.0};
}

// The Moon is a kind of its own, with index 0, and not one of the numbered bodies.
SkyObject moon(double altitude, double azimuth = 0.0) {
    return {{ObjectKind::Moon, 0}, atAltAz(altitude, azimuth), 0.0};
}

// The same numbering as in the card's tests, where 1 is Venus and 2 the Sun; neither is needed
// here.
constexpr int Mercury = 0, Mars = 3, Jupiter = 4, Saturn = 5, Uranus = 6, Neptune = 7;

class ShortlistPanel : public ::testing::Test {
protected:
    void SetUp() override {
        appState = AppState{};
        supplyLocale(SuppliedLocale{L"HH:mm", L"1", L".", 0});
    }
    void TearDown() override {
        releaseSuppliedLocale();
    }
    // The list is taken by value, so the constant lists of the cases stay as written. The default
    // height has room for (800 - 445) / 32 = 11 rows, which leaves the limit of six in force.
    static RecordingSurface paint(Shortlist list, float height = 800.0f) {
        RecordingSurface recording;
        paintShortlist(recordingSurfaceFor(recording), Frame, list, PageWidth, height);
        return recording;
    }
    // The names of the drawn rows, top to bottom.
    static std::vector<std::wstring> rowNames(const RecordingSurface& recording) {
        std::vector<std::wstring> names;
        for (const RecordedOperation& op : recording.operations) {
            // Picks names by their left edge, 745. The heading at 730 and the altitudes at 932
            // fall through. Exact comparison works because these whole numbers are represented
            // exactly as floats.
            if (op.kind == DrawingKind::TextBox && op.x == PageWidth - 255) names.push_back(op.text);
        }
        return names;
    }

private:
    AppStateScope stateScope;
};

TEST_F(ShortlistPanel, RanksByAltitudePlusPlanetBonus) {
    struct Case {
        const char* label;
        Shortlist list;  // in collection order: stars first, then planets
        std::vector<std::wstring> rows;
    };
    const Case cases[] = {
        {"Saturn at 10.5 (110.5) above Sirius at 80",
         {brightStar(L"Sirius", 80.0), body(Saturn, 10.5)},
         {L"Saturn", L"Sirius"}},
        {"Uranus at 60 (20) between stars at 25 and 15",
         {brightStar(L"Vega", 15.0), brightStar(L"Capella", 25.0), body(Uranus, 60.0)},
         {L"Capella", L"Uranus", L"Vega"}},
        {"Neptune high below a low star; Mars low on top",
         {brightStar(L"Arcturus", 50.0), body(Mars, 10.0), body(Neptune, 89.0)},
         {L"Mars", L"Arcturus", L"Neptune"}},
        {"the Moon at 10.5 above Jupiter at 89 and Sirius at 80; the list keeps six rows",
         {brightStar(L"Sirius", 80.0), brightStar(L"Vega", 40.0), brightStar(L"Rigel", 12.0),
          brightStar(L"Capella", 70.0), brightStar(L"Procyon", 30.0), body(Jupiter, 89.0), moon(10.5)},
         {L"Moon", L"Jupiter", L"Sirius", L"Capella", L"Vega", L"Procyon"}},
        {"stars by altitude alone",
         {brightStar(L"Rigel", 12.0), brightStar(L"Capella", 70.0), brightStar(L"Vega", 40.0)},
         {L"Capella", L"Vega", L"Rigel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(rowNames(paint(c.list)), c.rows);
    }
}

TEST_F(ShortlistPanel, EqualScoresKeepTheirCollectionOrder) {
    // A single direction for all stars makes their scores identical, leaving only the collection
    // order to decide between them.
    const Vector3 shared = atAltAz(30.0, 120.0);
    // Every named star bright enough for the list, all at one direction, then Mercury on top.
    Shortlist list;
    std::vector<std::wstring> expected = {L"Mercury"};
    for (int i = BrightStarCount - 1; i >= 0; --i) {  // reverse table order, so that sorting by index would show
        const BrightStar& row = BrightStarTable[i];
        // The same filter decides what enters the list and what is expected, so both follow the
        // table if its rows change.
        if (row.name[0] == L'\0' || row.magnitude >= 1.65) continue;
        list.push_back({{ObjectKind::Bright, i}, shared, row.magnitude});
        // Mercury already holds the first place, so the first five stars collected fill the six
        // rows. Mercury itself is added to the list last and must still rise to the top.
        if (expected.size() < 6) expected.push_back(row.name);
    }
    ASSERT_GE(list.size(), 20u);  // long enough for a non-stable sort to reorder equal entries
    list.push_back(body(Mercury, 11.0));
    EXPECT_EQ(rowNames(paint(list, 1000.0f)), expected);
}

// The count is (height - 445) / 32 cut to a whole number, held between 1 and 6, and then limited
// by the entries. A height of 637 gives 192 / 32 = 6, while 508.9 gives 63.9 / 32, just under 2,
// and so one row.
TEST_F(ShortlistPanel, PageHeightDecidesTheRowCount) {
    Shortlist ten;
    // The same star ten times is enough, since only the number of rows is examined; repeated
    // objects are not merged.
    for (int i = 0; i < 10; ++i) ten.push_back(brightStar(L"Vega", 20.0 + i));
    struct Case {
        float height;
        std::size_t entries;
        int rows;
    };
    const Case cases[] = {
        {600, 10, 4},   // 155 / 32 = 4.8
        {636, 10, 5},   // 191 / 32 = 5.97
        {637, 10, 6},
        {2000, 10, 6},
        {509, 10, 2},
        {508.9f, 10, 1},
        {445, 10, 1},
        {444, 10, 1},   // slightly negative, truncated toward zero
        {100, 10, 1},   // well below: still one row
        {2000, 2, 2},   // never more rows than entries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.height << ", " << c.entries << " entries");
        // shortlistRows knows the height alone. With two entries at height 2000 it would still
        // answer six, so it is compared only where the list is long enough.
        if (c.entries == ten.size()) {
            EXPECT_EQ(shortlistRows(c.height), c.rows);
        }
        const RecordingSurface recording =
            paint(Shortlist(ten.begin(), ten.begin() + static_cast<std::ptrdiff_t>(c.entries)), c.height);
        std::size_t markers = 0;
        for (const RecordedOperation& op : recording.operations) markers += op.kind == DrawingKind::FillEllipse;
        EXPECT_EQ(markers, static_cast<std::size_t>(c.rows));
        EXPECT_EQ(rowNames(recording).size(), static_cast<std::size_t>(c.rows));
        // One heading plus three operations a row: six rows make 19. This also catches stray
        // drawing that the two counts above would miss.
        EXPECT_EQ(recording.operations.size(), 1 + 3 * static_cast<std::size_t>(c.rows));
    }
}

TEST_F(ShortlistPanel, EmptyListDrawsTheHeadingAlone) {
    for (const bool spanish : {false, true}) {
        SCOPED_TRACE(spanish ? "Spanish" : "English");
        appState.spanish = spanish;
        const RecordingSurface recording = paint({}, 800.0f);
        // Without entries the minimum of one row does not apply, and nothing but the heading may
        // be drawn.
        ASSERT_EQ(recording.operations.size(), 1u);
        const RecordedOperation& op = recording.operations[0];
        EXPECT_EQ(op.kind, DrawingKind::TextBox);
        EXPECT_EQ(op.text, spanish ? L"A M\u00c1S DE 10\u00b0 DE ALTURA" : L"ABOVE 10\u00b0 ALTITUDE");
        EXPECT_FLOAT_EQ(op.x, 730);
        EXPECT_FLOAT_EQ(op.y, 381);
        EXPECT_FLOAT_EQ(op.width, 250);
        EXPECT_FLOAT_EQ(op.height, 20);
        EXPECT_FLOAT_EQ(op.style.size, 12);
        EXPECT_TRUE(op.style.bold);
        EXPECT_FALSE(op.style.serif);
        EXPECT_EQ(op.style.colour, Accent);
    }
}

// The altitude shown is the real one rounded to whole degrees, not the score: Jupiter ranks first
// with 110.4 but reads 10, and Uranus reads 71 although it ranks with 30.6. The input order
// differs from the expected one, so the rows also prove the sorting.
TEST_F(ShortlistPanel, RowsShowMarkerNameAndWholeDegreeAltitude) {
    appState.spanish = true;
    const RecordingSurface recording =
        paint({brightStar(L"Vega", 89.6), brightStar(L"Capella", 10.4), body(Jupiter, 10.4), body(Uranus, 70.6)});
    struct Row {
        Argb marker;
        const wchar_t* name;
        const wchar_t* altitude;
    };
    const Row rows[] = {
        {PlanetColour, L"J\u00fapiter", L"10\u00b0"},  // 110.4
        {Accent, L"Vega", L"90\u00b0"},                // 89.6
        {PlanetColour, L"Urano", L"71\u00b0"},         // 30.6 after the -40
        {Accent, L"Capella", L"10\u00b0"},             // 10.4
    };
    // Thirteen operations must be there before the loop indexes them; the last row reads index 12.
    ASSERT_EQ(recording.operations.size(), 1u + 3 * 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        // Row tops are 411, 443, 475 and 507, the first one 30 below the heading's top.
        const float top = 411.0f + 32.0f * static_cast<float>(i);
        // Skips the heading, then takes three operations a row: row 2 uses indexes 7, 8 and 9.
        const RecordedOperation& marker = recording.operations[1 + 3 * i];
        const RecordedOperation& name = recording.operations[2 + 3 * i];
        const RecordedOperation& altitude = recording.operations[3 + 3 * i];
        EXPECT_EQ(marker.kind, DrawingKind::FillEllipse);
        EXPECT_EQ(marker.colour, rows[i].marker);
        EXPECT_FLOAT_EQ(marker.x, 731);  // dot of radius 3 at (W - 266, top + 10)
        EXPECT_FLOAT_EQ(marker.y, top + 7);
        EXPECT_FLOAT_EQ(marker.width, 6);
        EXPECT_FLOAT_EQ(marker.height, 6);
        for (const RecordedOperation* text : {&name, &altitude}) {
            EXPECT_EQ(text->kind, DrawingKind::TextBox);
            EXPECT_FLOAT_EQ(text->y, top - 1);
            EXPECT_FLOAT_EQ(text->height, 23);
            EXPECT_FLOAT_EQ(text->style.size, 15);
            EXPECT_FALSE(text->style.bold);
            EXPECT_FALSE(text->style.serif);
            EXPECT_FALSE(text->style.centred);
        }
        EXPECT_EQ(name.text, rows[i].name);
        EXPECT_FLOAT_EQ(name.x, 745);
        // The name box ends at 745 + 157 = 902, which keeps 30 units free before the altitude box
        // at 932.
        EXPECT_FLOAT_EQ(name.width, 157);
        EXPECT_EQ(name.style.colour, TextBright);
        EXPECT_EQ(altitude.text, rows[i].altitude);
        EXPECT_FLOAT_EQ(altitude.x, 932);
        EXPECT_FLOAT_EQ(altitude.width, 54);
        EXPECT_EQ(altitude.style.colour, TextMuted);
    }
}

}  // namespace
