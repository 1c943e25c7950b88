// The selected-object card on a recording surface: the exact lines, boxes, styles and colours for
// each kind of object (catalogue stars with and without HIP and with missing magnitudes, bright
// stars with and without a name, the Sun and the planets), and the altitude and azimuth texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "data/star_catalog.h"
#include "app/state/app_state.h"
#include "data/sky_tables.h"
#include "page/text/locale_services.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "page/page_reading.h"
#include "page/selected_object_card.h"
#include "page/text/text_format.h"
#include "sky/moon_events.h"
#include "sky/observer_frame.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"
#include "tests/support/app_state_scope.h"

namespace {

// Checks the selected-object card by painting it on a recording surface and comparing the recorded
// text boxes, in paint order, with expected lines. A test chooses an altitude and azimuth, atAltAz
// turns them into a direction under Frame, and paintCard stores that as the global selection and
// paints with the same Frame, so the chosen angles come back as text. The heading, name and
// position builders give the three lines the kinds of object share; a test appends the rest.
// Language, site, chart time and catalogue come from appState, so they must be set before
// paintCard.
constexpr float PageWidth = 1000.0f;  // column text starts at 730
// Midnight UTC on 15 January 2025 at Greenwich. One frame serves both to build directions and to
// paint; with two different frames the printed angles would no longer be the chosen ones.
const ObserverFrame Frame = computeObserverFrame(julianDate(1736899200), 51.4779, 0.0);
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

Vector3 atAltAz(double altitude, double azimuth) { return directionAtAltAz(Frame, altitude, azimuth); }

// The array reference admits only literals of 12 characters plus the terminator, so a mistyped
// identifier of another length does not compile. The memcpy reads as many bytes as the record's
// field holds, which therefore must not exceed 13.
StarRecord star(double ra, double dec, float bt, float vt, const char (&tycho)[13], std::int32_t hip) {
    StarRecord record{};
    // Rounded, not truncated: a product such as 3.1414 * 1e8 may land just under 314140000 in
    // floating point, and cutting it off would store one unit too few.
    record.raE8 = std::llround(ra * 1e8);
    record.decE8 = std::llround(dec * 1e8);
    record.btMag = bt;
    record.vtMag = vt;
    std::memcpy(record.tycho, tycho, sizeof record.tycho);
    record.hip = hip;
    return record;
}

// A small catalogue for the card: the selection's index points into it.
const StarRecord Catalogue[] = {
    star(3.1414, -88.3629, 11.234f, 10.5f, "9502 00209 1", 1234),   // 0: HIP number, both magnitudes
    star(271.25, 12.5, 9.87f, 9.1f, "0001 00008 1", 0),             // 1: no HIP number
    star(45.0, -5.25, NaN, 10.02f, "4654 01059 1", 0),              // 2: lacks BT
    star(359.5, 0.0, 12.0f, Infinity, "0100 00001 2", 77),          // 3: VT not finite
};

// The card reads records by index only; the index just has to count them all.
const std::vector<CellIndex> CatalogueIndex = [] {
    // The entries run 0, 4, 4, 4 and so on. Read as running boundaries, they put all four records
    // in the first cell and leave the later cells empty.
    std::vector<CellIndex> index(CellIndexEntries, static_cast<CellIndex>(std::size(Catalogue)));
    index[0] = 0;
    return index;
}();

// Gives the table row for a HIP number, or -1 when there is none. Callers have to check for -1
// before using the row as an index.
int brightRowOfHip(std::int32_t hip) {
    for (int i = 0; i < BrightStarCount; ++i) {
        if (BrightStarTable[i].hip == hip) return i;
    }
    return -1;
}

// One expected text box. The left edge and the bold, serif and centred flags are absent because
// expectLines derives them from the line's place in the list.
struct Line {
    std::wstring text;
    float y, width, height, size;
    Argb colour;
};

Line heading(const std::wstring& text) { return {text, 381, 250, 20, 12, Accent}; }
Line name(const std::wstring& text) { return {text, 409, 251, 35, 22, TextBright}; }
Line position(const std::wstring& text) { return {text, 448, 247, 23, 15, TextMuted}; }

class SelectedObjectCard : public ::testing::Test {
protected:
    // Starts each test from a default state, so that a language, site or selection set by an
    // earlier test cannot leak in. The two catalogue pointers refer to namespace-scope data, which
    // outlives the fixture. The supplied locale fixes the clock format, the decimal point and a
    // zero offset, making the texts independent of the machine.
    void SetUp() override {
        appState = AppState{};
        appState.catalogIndex = CatalogueIndex.data();
        appState.catalogStars = Catalogue;
        supplyLocale(SuppliedLocale{L"HH:mm", L"1", L".", 0});
    }
    void TearDown() override {
        releaseSuppliedLocale();
    }
    // Leaves the selection in appState after painting, which lets a test call chartReading
    // afterwards. Each call records into a new surface, so the operations belong to one card only.
    // The magnitude matters for bright stars; the body, Moon and constellation tests leave it at
    // zero because none of their lines shows it.
    static RecordingSurface paintCard(ObjectRef ref, Vector3 direction, double magnitude = 0.0) {
        appState.hasSelection = true;
        appState.selection = SkyObject{ref, direction, magnitude};
        RecordingSurface recording;
        paintSelectedObjectCard(recordingSurfaceFor(recording), Frame, PageWidth);
        return recording;
    }
    static void expectLines(const RecordingSurface& recording, const std::vector<Line>& lines) {
        // The sizes must match before the loop indexes both lists. A failed ASSERT leaves only
        // this helper, so the calling test carries on with its next case.
        ASSERT_EQ(recording.operations.size(), lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const RecordedOperation& op = recording.operations[i];
            const Line& line = lines[i];
            SCOPED_TRACE(testing::Message() << "line " << i << ": " << line.text);
            ASSERT_EQ(op.kind, DrawingKind::TextBox);
            EXPECT_EQ(op.text, line.text);
            EXPECT_FLOAT_EQ(op.x, 730);
            EXPECT_FLOAT_EQ(op.y, line.y);
            EXPECT_FLOAT_EQ(op.width, line.width);
            EXPECT_FLOAT_EQ(op.height, line.height);
            EXPECT_FLOAT_EQ(op.style.size, line.size);
            EXPECT_EQ(op.style.colour, line.colour);
            // The style follows from position, so the lists passed in must start with the heading
            // and then the name.
            EXPECT_EQ(op.style.bold, i == 0);    // only the heading is bold
            EXPECT_EQ(op.style.serif, i == 1);   // only the name is serif
            EXPECT_FALSE(op.style.centred);
        }
    }

private:
    AppStateScope stateScope;
};

// The magnitudes come from the catalogue record and not from the selection: paintCard is given
// 10.0 here, and no expected line contains it. A NaN or infinite magnitude becomes an em dash
// while the other one is still printed. HIP 0 means no number, and its line is left out.
TEST_F(SelectedObjectCard, CatalogueStarLinesDependOnHipAndMissingMagnitudes) {
    struct Case {
        const char* label;
        int index;
        // Only the lines below the heading, name and position, which are the same in form for all
        // four stars.
        std::vector<Line> details;
    };
    const Case cases[] = {
        {"with HIP: four lines under the name",
         0,
         {{L"BT  11.23     VT  10.50", 479, 247, 23, 14, TextBright},
          {L"ICRS   3.1414\u00b0 / -88.3629\u00b0", 509, 247, 22, 13, TextMuted},
          {L"HIP 1234", 538, 247, 20, 13, TextMuted}}},
        {"HIP 0: three lines under the name",
         1,
         {{L"BT  9.87     VT  9.10", 479, 247, 23, 14, TextBright},
          {L"ICRS   271.2500\u00b0 / 12.5000\u00b0", 509, 247, 22, 13, TextMuted}}},
        {"no BT: em dash in its place",
         2,
         {{L"BT  \u2014     VT  10.02", 479, 247, 23, 14, TextBright},
          {L"ICRS   45.0000\u00b0 / -5.2500\u00b0", 509, 247, 22, 13, TextMuted}}},
        {"VT not finite: em dash in its place",
         3,
         {{L"BT  12.00     VT  \u2014", 479, 247, 23, 14, TextBright},
          {L"ICRS   359.5000\u00b0 / 0.0000\u00b0", 509, 247, 22, 13, TextMuted},
          {L"HIP 77", 538, 247, 20, 13, TextMuted}}},
    };
    // Indexed by record. Each part of the identifier loses its leading zeros, so "9502 00209 1"
    // reads as TYC 9502-209-1 and "0001 00008 1" as TYC 1-8-1.
    const wchar_t* const names[] = {L"TYC 9502-209-1", L"TYC 1-8-1", L"TYC 4654-1059-1", L"TYC 100-1-2"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const RecordingSurface recording = paintCard({ObjectKind::Catalog, c.index}, atAltAz(42.7, 131.0), 10.0);
        std::vector<Line> lines = {heading(L"SELECTED OBJECT"), name(names[c.index]),
                                   position(L"Alt 42.7\u00b0    Az 131.0\u00b0")};
        lines.insert(lines.end(), c.details.begin(), c.details.end());
        expectLines(recording, lines);
    }
}

TEST_F(SelectedObjectCard, BrightStarShowsHipAndTheMagnitudeRecordedAtSelection) {
    const int sirius = brightRowOfHip(32349);
    const int hip88 = brightRowOfHip(88);
    // Both rows are checked first because -1 would read outside the table in the next assertion.
    ASSERT_GE(sirius, 0);
    ASSERT_GE(hip88, 0);
    // Guards the premise of the second half: if this star had a name in the table, the fallback to
    // its HIP number would go untested.
    ASSERT_EQ(std::wstring(BrightStarTable[hip88].name), L"");

    expectLines(paintCard({ObjectKind::Bright, sirius}, atAltAz(20.0, 180.0), -1.44),
                {heading(L"SELECTED OBJECT"), name(L"Sirius"), position(L"Alt 20.0\u00b0    Az 180.0\u00b0"),
                 {L"HIP 32349    \u00b7    V -1.44", 479, 247, 24, 14, TextMuted}});
    // Unnamed: the HIP number names it; the V magnitude is the selection's, not the table's 5.71.
    appState.spanish = true;
    expectLines(paintCard({ObjectKind::Bright, hip88}, atAltAz(5.0, 200.0), 5.7),
                {heading(L"OBJETO SELECCIONADO"), name(L"HIP 88"), position(L"Alt 5.0\u00b0    Az 200.0\u00b0"),
                 {L"HIP 88    \u00b7    V 5.70", 479, 247, 24, 14, TextMuted}});
}

// The body numbering has the Sun at 2, between Venus and Mars. Since expectLines compares the
// number of operations, an advice line appearing for any of the first six bodies would fail as
// surely as a missing one for the last two.
TEST_F(SelectedObjectCard, SunAndPlanetsToSaturnShowThreeLinesUranusAndNeptuneAddAdvice) {
    struct Case {
        int body;
        bool spanish;
        const wchar_t* name;
        const wchar_t* advice;
    };
    const Case cases[] = {
        {0, false, L"Mercury", nullptr}, {1, false, L"Venus", nullptr},    {2, false, L"Sun", nullptr},
        {2, true, L"Sol", nullptr},      {3, false, L"Mars", nullptr},     {4, true, L"J\u00fapiter", nullptr},
        {5, false, L"Saturn", nullptr},
        {6, false, L"Uranus", L"Use binoculars or a telescope"},
        {7, true, L"Neptuno", L"Usa prism\u00e1ticos o telescopio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << (c.spanish ? " Spanish" : ""));
        appState.spanish = c.spanish;
        std::vector<Line> lines = {heading(c.spanish ? L"OBJETO SELECCIONADO" : L"SELECTED OBJECT"), name(c.name),
                                   position(L"Alt 33.3\u00b0    Az 90.0\u00b0")};
        if (c.advice != nullptr) lines.push_back({c.advice, 479, 247, 24, 14, PlanetColour});
        expectLines(paintCard({ObjectKind::Body, c.body}, atAltAz(33.3, 90.0)), lines);
    }
}

// The Moon: its phase, the lit percentage and the next rising and setting as clock times on one
// line; at a polar site, where the next setting is days away, the rising and setting take a line
// each with their dates. A screen reader reads the card's lines as the chart's description.
TEST_F(SelectedObjectCard, MoonShowsPhaseLitPercentageRiseAndSet) {
    const ChartInstant fullMoon = 1736807220;  // 2025-01-13 22:27 UTC, local time = UTC here
    appState.chartInstant = fullMoon;
    // Only supplies the position line. This direction is built from Frame, whereas the phase and
    // the event times depend on the chart instant and site in appState, so the two need not agree
    // astronomically.
    const Vector3 up = atAltAz(57.0, 132.0);
    // The expected times come from the same function with the state's own instant and site, so
    // this test covers the card's wording and layout and not the accuracy of the events.
    const MoonEvents events = nextMoonRiseAndSet(fullMoon, appState.site.latitude, appState.site.longitude);
    ASSERT_TRUE(events.hasRise && events.hasSet);
    // Both events lie within 86400 seconds, the premise for sharing one line without dates. Were
    // either further away, the expectation below would describe the wrong layout.
    EXPECT_LT(events.rise - fullMoon, 86400);
    EXPECT_LT(events.set - fullMoon, 86400);
    expectLines(paintCard({ObjectKind::Moon, 0}, up),
                {heading(L"SELECTED OBJECT"), name(L"Moon"), position(L"Alt 57.0\u00b0    Az 132.0\u00b0"),
                 {L"Full Moon", 479, 247, 24, 14, TextBright},
                 {L"100% lit", 509, 247, 22, 13, TextMuted},
                 {L"Rises " + formatLocalTime(events.rise, false) + L"  \u00b7  Sets " +
                      formatLocalTime(events.set, false),
                  538, 247, 20, 13, TextMuted}});
    // Must follow the painting of the Moon's card, whose texts it reads. The description joins the
    // card's lines with line breaks, hence the search for two neighbouring lines.
    const ChartReading reading = chartReading();
    EXPECT_EQ(reading.name, L"Moon");
    EXPECT_NE(reading.description.find(L"Full Moon\n100% lit"), std::wstring::npos);

    // Svalbard on 2025-01-02 at 17:00: a waxing crescent, 9 % lit, below the horizon until the 4th.
    appState.spanish = true;
    // Site and instant move together to the polar case. The position line stays at 57.0 and 132.0
    // because paintCard still passes the Greenwich frame.
    appState.site = {78.2, 15.6};
    appState.chartInstant = 1735837200;
    const MoonEvents polar = nextMoonRiseAndSet(appState.chartInstant, 78.2, 15.6);
    ASSERT_TRUE(polar.hasRise && polar.hasSet);
    EXPECT_GT(polar.rise - appState.chartInstant, 86400);
    // rfind with position 0 tests for a prefix. The second argument of formatLocalTime puts the
    // date in front of the clock time.
    EXPECT_EQ(formatLocalTime(polar.rise, true).rfind(L"2025-01-04 ", 0), 0u);
    expectLines(paintCard({ObjectKind::Moon, 0}, up),
                {heading(L"OBJETO SELECCIONADO"), name(L"Luna"), position(L"Alt 57.0\u00b0    Az 132.0\u00b0"),
                 {L"Luna creciente", 479, 247, 24, 14, TextBright},
                 {L"9 % iluminada", 509, 247, 22, 13, TextMuted},
                 {L"Sale " + formatLocalTime(polar.rise, true), 538, 247, 20, 13, TextMuted},
                 {L"Se pone " + formatLocalTime(polar.set, true), 563, 247, 20, 13, TextMuted}});
}

// A constellation found by name: its Latin name in both languages, the position of its label point
// (which may lie below the horizon) and what it is.
TEST_F(SelectedObjectCard, ConstellationShowsItsLabelPointsPositionAndWhatItIs) {
    // A row of the label table, tied to its name by the assertion below so that a reordered table
    // fails here and not in the painted text.
    const int bootes = 8;
    ASSERT_EQ(std::wstring(ConstellationLabelTable[bootes].name), L"Bo\u00f6tes");
    expectLines(paintCard({ObjectKind::Constellation, bootes}, atAltAz(-12.4, 20.0)),
                {heading(L"SELECTED OBJECT"), name(L"Bo\u00f6tes"), position(L"Alt -12.4\u00b0    Az 20.0\u00b0"),
                 {L"Constellation", 479, 247, 24, 14, TextMuted}});
    appState.spanish = true;
    expectLines(paintCard({ObjectKind::Constellation, bootes}, atAltAz(30.0, 90.0)),
                {heading(L"OBJETO SELECCIONADO"), name(L"Bo\u00f6tes"), position(L"Alt 30.0\u00b0    Az 90.0\u00b0"),
                 {L"Constelaci\u00f3n", 479, 247, 24, 14, TextMuted}});
}

// Rounding to one decimal happens without wrapping or sign repair: 359.96 prints as 360.0 and not
// 0.0, and -0.04 keeps its minus as -0.0. The last case shows that the decimal separator comes
// from the locale.
TEST_F(SelectedObjectCard, AzimuthRunsFromNorthThroughEastAndRoundsUpTo360) {
    struct Case {
        double altitude, azimuth;
        const wchar_t* separator;
        const wchar_t* line;
    };
    const Case cases[] = {
        {30.0, 0.0, L".", L"Alt 30.0\u00b0    Az 0.0\u00b0"},
        {30.0, 90.0, L".", L"Alt 30.0\u00b0    Az 90.0\u00b0"},
        {30.0, 270.0, L".", L"Alt 30.0\u00b0    Az 270.0\u00b0"},
        {30.0, 359.96, L".", L"Alt 30.0\u00b0    Az 360.0\u00b0"},
        {-0.04, 359.94, L".", L"Alt -0.0\u00b0    Az 359.9\u00b0"},
        {89.96, 45.0, L".", L"Alt 90.0\u00b0    Az 45.0\u00b0"},
        {42.7, 131.0, L",", L"Alt 42,7\u00b0    Az 131,0\u00b0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitude << " " << c.azimuth);
        // Replaces the locale from SetUp for this case, and must come before painting because the
        // numbers are formatted then.
        supplyLocale(SuppliedLocale{L"HH:mm", L"1", c.separator, 0});
        const RecordingSurface recording = paintCard({ObjectKind::Body, 3}, atAltAz(c.altitude, c.azimuth));
        // Mars has no extra line, so exactly three operations are expected and index 2 is the
        // position line.
        ASSERT_EQ(recording.operations.size(), 3u);
        EXPECT_EQ(recording.operations[2].text, c.line);
    }
}

}  // namespace
