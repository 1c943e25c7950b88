// The page around the chart, painted onto a recording surface with a fixed "now" and fixed
// locale values: disc placement and the values a paint leaves in appState, logical-pixel layout
// under a dpi scale, the site and chart-time cards (labels, coordinates, sky-state thresholds,
// planet-model range), the footer hints and field label per zoom level, the Spanish texts, and a
// selected planet that follows the chart instant.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/sky_tables.h"
#include "page/text/locale_services.h"
#include "page/page_painter.h"
#include "page/surface/palette.h"
#include "page/surface/theme.h"
#include "page/surface/recording_surface.h"
#include "page/text/text_format.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "tests/support/app_state_scope.h"

namespace {

// The present instant that SetUp fixes, so a test that sets no other paints for this second. It
// falls on a UTC day boundary, which lets the chart-time test see the local date go back a day
// under a negative offset.
constexpr ChartInstant WinterMidnight = 1736899200;   // 2025-01-15 00:00:00 UTC
constexpr ChartInstant SummerEvening = 1750543200;    // 2025-06-21 22:00:00 UTC
// The planet's index in the numbering shared by bodyDirection and SkyObject references of kind
// Body; the same numbering runs from 0 to BodyCount - 1.
constexpr int Jupiter = 4;

// Expected place of a text in logical pixels, top-left corner first. Field order matters, because
// the tables fill it by position.
struct Box {
    float x, y, width, height;
};

// Expected look of a text, filled by position as {size, colour, bold, serif}: {12, Accent, true,
// false} is a bold sans heading of size 12.
struct Style {
    float size;
    Argb colour;
    bool bold;
    bool serif;
};

// Returns the first text box, in paint order, whose whole text matches; a part of a longer line
// does not count. The pointer leads into recording.operations, so the recording must outlive it
// and stay unchanged. Null means the text was not drawn, which several tests expect.
const RecordedOperation* findText(const RecordingSurface& recording, const std::wstring& text) {
    for (const RecordedOperation& op : recording.operations) {
        if (op.kind == DrawingKind::TextBox && op.text == text) return &op;
    }
    return nullptr;
}

// The text drawn in the box whose top-left corner is (x, y), or null.
const RecordedOperation* textAt(const RecordingSurface& recording, float x, float y) {
    // The corner is compared with plain ==, which works because the positions asked for are whole
    // numbers that a float holds exactly. Looking up by place suits texts that vary, since a
    // failed comparison then shows what was drawn there.
    for (const RecordedOperation& op : recording.operations) {
        if (op.kind == DrawingKind::TextBox && op.x == x && op.y == y) return &op;
    }
    return nullptr;
}

// Takes the result of findText or textAt directly, null included. The ASSERT returns from this
// helper only: the test is marked as failed but carries on, so a caller that reads the pointer
// itself needs an assertion of its own.
void expectTextBox(const RecordedOperation* op, Box box, Style style) {
    ASSERT_NE(op, nullptr);
    EXPECT_FLOAT_EQ(op->x, box.x) << op->text;
    EXPECT_FLOAT_EQ(op->y, box.y);
    EXPECT_FLOAT_EQ(op->width, box.width);
    EXPECT_FLOAT_EQ(op->height, box.height);
    EXPECT_FLOAT_EQ(op->style.size, style.size);
    EXPECT_EQ(op->style.colour, style.colour);
    EXPECT_EQ(op->style.bold, style.bold);
    EXPECT_EQ(op->style.serif, style.serif);
    EXPECT_FALSE(op->style.centred);
}

// Matches end points in the order they were drawn, so the same rule drawn from its other end would
// not be found. Colour and pen width are part of the match, which means every rule checked here is
// a one-pixel GridLine.
bool hasLine(const RecordingSurface& recording, float x1, float y1, float x2, float y2) {
    return std::any_of(recording.operations.begin(), recording.operations.end(), [&](const RecordedOperation& op) {
        return op.kind == DrawingKind::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2 &&
               op.colour == GridLine && op.penWidth == 1.0f;
    });
}

// Counts over the whole page, wherever the shape is: a planet's mark on the chart and its marker
// in the shortlist are added together.
long countOps(const RecordingSurface& recording, DrawingKind kind, Argb colour) {
    return std::count_if(recording.operations.begin(), recording.operations.end(),
                         [&](const RecordedOperation& op) { return op.kind == kind && op.colour == colour; });
}

// Gives each test a fresh global appState, a fixed clock and a fixed locale. Tests then change
// appState, call paint and read both the recording and what the paint wrote back into appState.
class PagePainter : public ::testing::Test {
protected:
    // Starts from default values, a decimal point, UTC and a 24-hour clock. Texts such as "00:00
    // UTC+00:00" in the tests depend on these settings, and a test that needs others sets them
    // again before it paints.
    void SetUp() override {
        appState = AppState{};
        supply(L".");
        fixPresentInstant(WinterMidnight);
    }
    // The fixed clock and the supplied locale live outside appState, so resetting the state would
    // not remove them. They are released here, which googletest also runs after a failed
    // assertion, to keep them from reaching the next test in the process.
    void TearDown() override {
        releasePresentInstant();
        releaseSuppliedLocale();
    }
    // Supplies the locale values that the page's texts use. The offset is in minutes east of UTC,
    // so -210 gives UTC-03:30. The defaults let a test vary the separator alone.
    static void supply(const std::wstring& separator, int offsetMinutes = 0, const std::wstring& pattern = L"HH:mm") {
        supplyLocale(SuppliedLocale{pattern, L"1", separator, offsetMinutes});
    }
    // Called first by the tests that paint zoom levels above 0. A failed ASSERT here ends this
    // helper, not the test that called it.
    static void attachRealCatalog() {
        const ResourceBytes resource = findCatalogResource();
        ASSERT_TRUE(attachCatalog(resource.data, resource.size));
    }
    // Paints one page and returns the operations in the order they were drawn. Width and height
    // are device pixels, divided by appState.dpiScale for the layout. The default 1000 x 700 is
    // the size for which the expected boxes in this suite are written.
    static RecordingSurface paint(int width = 1000, int height = 700) {
        RecordingSurface recording;
        paintPage(recordingSurfaceFor(recording), width, height);
        return recording;
    }

private:
    // As a member it is constructed before SetUp assigns appState and destroyed after TearDown, so
    // it spans everything a test does to the state.
    AppStateScope stateScope;
};

// The page's seven fixed colours, pinned once: the painters' tests compare with the constants, so
// a changed constant would otherwise pass them all.
TEST(Palette, TheSevenColoursKeepTheirValues) {
    // The name is there only to tell in a failure message which constant changed. Each value
    // begins with FF, the alpha byte, so all seven colours are opaque.
    const struct {
        const char* name;
        Argb value;
        Argb expected;
    } colours[] = {
        {"PageBackground", PageBackground, 0xFF101F26}, {"PanelFill", PanelFill, 0xFF172C31},
        {"TextBright", TextBright, 0xFFEDF2E2},         {"TextMuted", TextMuted, 0xFFA6C1BA},
        {"Accent", Accent, 0xFF89D6C1},                 {"PlanetColour", PlanetColour, 0xFFFACB8B},
        {"GridLine", GridLine, 0xFF355657},
    };
    for (const auto& colour : colours) EXPECT_EQ(colour.value, colour.expected) << colour.name;
}

TEST_F(PagePainter, DiscSitsInTheChartAreaAndNeverShrinksBelowRadius25) {
    struct Case {
        const char* label;
        float width, height;
        ChartDisc disc;
    };
    // The rows fit centreX = (width - 292) / 2, centreY = height / 2 + 20 and a radius that is the
    // smaller of centreX - 47 and height / 2 - 100, but at least 25. For 1000 x 700: centreX is
    // 354, the candidates are 307 and 250, and 250 wins. For 300 x 200 centreX is 4 and the floor
    // of 25 applies; the centre does not move to make room, so the disc reaches past the left
    // edge. In 436 x 250 both candidates are exactly 25.
    const Case cases[] = {
        {"height limits: candidates 307 and 250", 1000, 700, {354, 370, 250}},
        {"width limits: candidates 207 and 500", 800, 1200, {254, 620, 207}},
        {"short and wide", 2000, 500, {854, 270, 150}},
        {"tiny window: both candidates negative", 300, 200, {4, 120, 25}},
        {"exactly 25", 436, 250, {72, 145, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ChartDisc disc = placeChartDisc(c.width, c.height);
        EXPECT_FLOAT_EQ(disc.centreX, c.disc.centreX);
        EXPECT_FLOAT_EQ(disc.centreY, c.disc.centreY);
        EXPECT_FLOAT_EQ(disc.radius, c.disc.radius);
    }
}

TEST_F(PagePainter, PaintLeavesInstantAndDiscInAppStateAndDrawsTheChartThere) {
    const struct {
        int width, height;
        float x, y, r;
    } cases[] = {{1000, 700, 354, 370, 250}, {300, 200, 4, 120, 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Cleared before each paint, so the check below proves that this paint wrote the instant
        // and that it was not left over from the previous case.
        appState.chartInstant = 0;
        const RecordingSurface recording = paint(c.width, c.height);
        EXPECT_EQ(appState.chartInstant, WinterMidnight);
        EXPECT_FLOAT_EQ(appState.chartCentreX, c.x);
        EXPECT_FLOAT_EQ(appState.chartCentreY, c.y);
        EXPECT_FLOAT_EQ(appState.chartRadius, c.r);
        // The first gradient ellipse is taken as the disc. An ellipse is recorded by its bounding
        // box, so its corner is centre minus radius: 354 - 250 = 104 across and 370 - 250 = 120
        // down.
        const auto disc = std::find_if(recording.operations.begin(), recording.operations.end(),
                                       [](const RecordedOperation& op) { return op.kind == DrawingKind::GradientEllipse; });
        ASSERT_NE(disc, recording.operations.end());
        EXPECT_FLOAT_EQ(disc->x, c.x - c.r);
        EXPECT_FLOAT_EQ(disc->y, c.y - c.r);
        EXPECT_FLOAT_EQ(disc->width, 2 * c.r);
    }
}

TEST_F(PagePainter, DpiScaleIsAppliedFirstAndTheLayoutUsesLogicalPixels) {
    appState.dpiScale = 1.5f;
    // 1500 / 1.5 = 1000 and 1050 / 1.5 = 700, so every position below is the same as in an
    // unscaled 1000 x 700 paint. The scale has to come before the first drawing call, or that call
    // would land at unscaled coordinates.
    const RecordingSurface recording = paint(1500, 1050);  // 1000 x 700 logical pixels
    ASSERT_GE(recording.operations.size(), 3u);
    EXPECT_EQ(recording.operations[0].kind, DrawingKind::ScaleWorld);
    EXPECT_FLOAT_EQ(recording.operations[0].scale, 1.5f);
    // Exactly one scale in the whole recording: nothing later in the paint may scale the page
    // again.
    EXPECT_EQ(std::count_if(recording.operations.begin(), recording.operations.end(),
                            [](const RecordedOperation& op) { return op.kind == DrawingKind::ScaleWorld; }),
              1);
    EXPECT_EQ(recording.operations[1].kind, DrawingKind::Clear);
    EXPECT_EQ(recording.operations[1].colour, PageBackground);
    const RecordedOperation& column = recording.operations[2];
    EXPECT_EQ(column.kind, DrawingKind::FillRectangle);
    EXPECT_EQ(column.colour, PanelFill);
    // The side column reaches the right and bottom edges: 708 + 292 = 1000 and 78 + 622 = 700. The
    // rules under its cards run from 730 to 978, an inset of 22 on both sides.
    EXPECT_FLOAT_EQ(column.x, 708);
    EXPECT_FLOAT_EQ(column.y, 78);
    EXPECT_FLOAT_EQ(column.width, 292);
    EXPECT_FLOAT_EQ(column.height, 622);

    EXPECT_TRUE(hasLine(recording, 0, 77, 1000, 77));     // header rule
    EXPECT_TRUE(hasLine(recording, 708, 78, 708, 700));   // column rule
    EXPECT_TRUE(hasLine(recording, 730, 241, 978, 241));  // under the site card
    EXPECT_TRUE(hasLine(recording, 730, 363, 978, 363));  // under the chart-time card
    // The disc left in appState is in logical pixels too, equal to the unscaled one. Code that
    // compares it with device positions has to divide those by dpiScale first.
    EXPECT_FLOAT_EQ(appState.chartCentreX, 354);
    EXPECT_FLOAT_EQ(appState.chartCentreY, 370);
    EXPECT_FLOAT_EQ(appState.chartRadius, 250);
    expectTextBox(findText(recording, L"OBSERVING SITE"), {730, 98, 250, 20}, {12, Accent, true, false});
    expectTextBox(findText(recording, L"2025-01-15   00:00  UTC+00:00"), {22, 647, 669, 22},
                  {14, TextBright, false, false});
}

// A state nothing has changed yet is the start without a stored site: the Greenwich example (the
// Airy transit circle, 51 degrees 28.7 minutes north) in Live sky at full sky, in English.
TEST_F(PagePainter, AFreshStatePaintsTheGreenwichExampleInLiveSkyAtFullSky) {
    // Nothing is set after SetUp, so this paint pins the default member values of AppState: site,
    // example flag, mode, zoom and language. Changing one of those defaults changes the first page
    // a new user sees.
    const RecordingSurface recording = paint();
    EXPECT_NE(findText(recording, L"Greenwich \u00b7 example"), nullptr);
    EXPECT_NE(findText(recording, L"51.478\u00b0   /   0.000\u00b0"), nullptr);
    EXPECT_NE(findText(recording, L"LIVE SKY"), nullptr);
    EXPECT_NE(findText(recording, L"Click to inspect  \u00b7  Double-click to magnify"), nullptr);
    EXPECT_EQ(textAt(recording, 143, 96), nullptr);  // no field label
}

TEST_F(PagePainter, SiteLabelFollowsTheExampleFlagNotTheCoordinates) {
    struct Case {
        bool example;
        double latitude, longitude;
        bool spanish;
        const wchar_t* label;
        const wchar_t* other;
    };
    // The first and third rows have the same coordinates and language and differ only in the flag,
    // yet expect different labels. Comparing the site with Greenwich would therefore fail the
    // third row.
    const Case cases[] = {
        {true, 51.4779, 0.0, false, L"Greenwich \u00b7 example", L"Your coordinates"},
        {true, 51.4779, 0.0, true, L"Greenwich \u00b7 ejemplo", L"Tus coordenadas"},
        {false, 51.4779, 0.0, false, L"Your coordinates", L"Greenwich \u00b7 example"},  // typed equal to Greenwich
        {false, -33.8688, 151.2093, true, L"Tus coordenadas", L"Greenwich \u00b7 ejemplo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.example << " " << c.latitude << " " << c.spanish);
        appState.siteIsExample = c.example;
        appState.site = {c.latitude, c.longitude};
        appState.spanish = c.spanish;
        const RecordingSurface recording = paint();
        expectTextBox(findText(recording, c.label), {730, 124, 259, 32}, {23, TextBright, false, true});
        // The label for the opposite flag value must be absent, so drawing both would not pass.
        EXPECT_EQ(findText(recording, c.other), nullptr);
    }
}

TEST_F(PagePainter, CoordinatesLineHasThreeDecimalsSignsAndTheUserSeparator) {
    struct Case {
        double latitude, longitude;
        const wchar_t* separator;
        bool spanish;
        const wchar_t* line;
    };
    // Values are rounded, not cut: 51.4779 gives 51.478 and -3.70379 gives -3.704. Zero carries no
    // sign. The separator comes from the locale and the language from appState, independently: the
    // third row is Spanish with a point, the fourth English with a comma.
    const Case cases[] = {
        {51.4779, 0.0, L".", false, L"51.478\u00b0   /   0.000\u00b0"},
        {-33.8688, 151.2093, L".", false, L"-33.869\u00b0   /   151.209\u00b0"},
        {40.4168, -3.70379, L".", true, L"40.417\u00b0   /   -3.704\u00b0"},
        {51.4779, 0.0, L",", false, L"51,478\u00b0   /   0,000\u00b0"},
        {-90.0, 180.0, L",", true, L"-90,000\u00b0   /   180,000\u00b0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude);
        supply(c.separator);
        appState.site = {c.latitude, c.longitude};
        appState.spanish = c.spanish;
        const RecordingSurface recording = paint();
        const RecordedOperation* line = textAt(recording, 730, 159);
        // Must stop the test here when the line is missing, because the next statement
        // dereferences it.
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text, c.line);
        expectTextBox(line, {730, 159, 250, 24}, {15, TextMuted, false, false});
    }
}

TEST_F(PagePainter, SkyStateLineThresholdsModesAndLanguages) {
    struct Case {
        const char* label;
        bool planetsValid;
        SkyMode mode;
        bool tonightDark;
        bool spanish;
        const wchar_t* separator;
        double sunAltitude;
        const wchar_t* line;
    };
    const SkyMode Live = SkyMode::LiveSky;
    const SkyMode Tonight = SkyMode::Tonight;
    // The order of the decisions is range first, then Tonight without a dark evening, then the
    // Sun's altitude: above 0 is daylight, -12 or lower is dark, and the rest is twilight. The
    // unrounded altitude decides, so the words and the printed number can seem to disagree at a
    // limit: 0.04 reads "Daylight" with 0.0, and -11.99 reads "Twilight" with -12.0.
    const Case cases[] = {
        {"exactly 0 is twilight", true, Live, true, false, L".", 0.0, L"Twilight   \u00b7   Sun 0.0\u00b0"},
        {"just above 0 is daylight", true, Live, true, false, L".", 0.06, L"Daylight   \u00b7   Sun 0.1\u00b0"},
        {"daylight rounding to 0.0", true, Live, true, false, L".", 0.04, L"Daylight   \u00b7   Sun 0.0\u00b0"},
        {"exactly -12 is dark", true, Live, true, false, L".", -12.0, L"Dark sky   \u00b7   Sun -12.0\u00b0"},
        {"just above -12 is twilight", true, Live, true, false, L".", -11.99,
         L"Twilight   \u00b7   Sun -12.0\u00b0"},
        {"decimal comma, English", true, Live, true, false, L",", -7.4, L"Twilight   \u00b7   Sun -7,4\u00b0"},
        {"decimal comma, Spanish", true, Live, true, true, L",", -7.4,
         L"Crep\u00fasculo   \u00b7   Sol -7,4\u00b0"},
        {"Spanish daylight", true, Live, true, true, L".", 30.0, L"De d\u00eda   \u00b7   Sol 30.0\u00b0"},
        {"Spanish dark", true, Live, true, true, L".", -20.0, L"Cielo oscuro   \u00b7   Sol -20.0\u00b0"},
        {"Live never consults tonightDark", true, Live, false, false, L".", -20.0,
         L"Dark sky   \u00b7   Sun -20.0\u00b0"},
        {"Tonight with a dark evening", true, Tonight, true, false, L".", -15.0,
         L"Dark sky   \u00b7   Sun -15.0\u00b0"},
        {"Tonight without nautical dusk", true, Tonight, false, false, L".", -5.0,
         L"Bright evening \u00b7 no nautical dusk"},
        {"Tonight without nautical dusk, Spanish", true, Tonight, false, true, L".", -5.0,
         L"Tarde clara \u00b7 sin noche n\u00e1utica"},
        {"range comes first", false, Tonight, false, false, L".", -5.0, L"Outside planet model range"},
        {"range comes first, Spanish", false, Live, true, true, L".", 10.0, L"Fuera del intervalo planetario"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        supply(c.separator);
        appState.mode = c.mode;
        appState.tonightDark = c.tonightDark;
        appState.spanish = c.spanish;
        // Calls the text function directly, without a paint, so that exact altitudes can be given.
        // Mode, tonightDark, language and separator are not arguments; they are read from the
        // shared state set just above.
        EXPECT_EQ(skyStateLine(c.planetsValid, c.sunAltitude), c.line);
    }
}

TEST_F(PagePainter, ChartTimeCardShowsTheSunOfThePaintAndTheLocalClock) {
    // 00:00 UTC less 210 minutes is 20:30 on the day before, hence "8:30 PM" and 2025-01-14 in the
    // footer. The site is still Greenwich: the clock follows the locale's offset, not the site's
    // longitude.
    supply(L".", -210, L"h:mm tt");  // St John's, 12-hour clock
    const RecordingSurface recording = paint();
    expectTextBox(findText(recording, L"LIVE SKY"), {730, 258, 248, 21}, {12, Accent, true, false});
    expectTextBox(findText(recording, L"8:30 PM"), {730, 280, 248, 43}, {32, TextBright, false, true});
    // The expected altitude comes from the same sunAltitude function, so this checks that the card
    // gets the right instant and site, not the astronomy. The assertion after it guards the words
    // "Dark sky" written into the expected text.
    const double sun = sunAltitude(WinterMidnight, 51.4779, 0.0);
    ASSERT_LT(sun, -12.0);
    expectTextBox(findText(recording, L"Dark sky   \u00b7   Sun " + formatFixed(sun, 1) + L"\u00b0"),
                  {730, 326, 253, 26}, {14, PlanetColour, false, false});
    expectTextBox(findText(recording, L"2025-01-14   8:30 PM  UTC-03:30"), {22, 647, 669, 22},
                  {14, TextBright, false, false});
}

TEST_F(PagePainter, TonightWithoutNauticalDuskShowsTheBrightEveningLine) {
    // 62 degrees north at midsummer: the Sun never gets to -12 degrees.
    fixPresentInstant(SummerEvening);
    appState.site = {62.0, 10.0};
    appState.siteIsExample = false;
    appState.mode = SkyMode::Tonight;
    const RecordingSurface tonight = paint();
    EXPECT_FALSE(appState.tonightDark);
    EXPECT_NE(findText(tonight, L"EVENING SKY"), nullptr);
    expectTextBox(findText(tonight, L"Bright evening \u00b7 no nautical dusk"), {730, 326, 253, 26},
                  {14, PlanetColour, false, false});

    // The flag left by the Tonight paint must not influence Live sky, which goes by the Sun's
    // altitude alone. The altitude itself is not pinned here, only that the line has the "Sun"
    // form.
    appState.mode = SkyMode::LiveSky;  // tonightDark stays clear from the Tonight paint
    const RecordingSurface live = paint();
    EXPECT_EQ(appState.chartInstant, SummerEvening);
    EXPECT_NE(findText(live, L"LIVE SKY"), nullptr);
    EXPECT_EQ(findText(live, L"Bright evening \u00b7 no nautical dusk"), nullptr);
    const RecordedOperation* line = textAt(live, 730, 326);
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->text.find(L"   \u00b7   Sun "), std::wstring::npos) << line->text;
}

TEST_F(PagePainter, PlanetModelRangeIncludesBothEndYearsToTheSecond) {
    struct Case {
        const char* label;
        ChartInstant t;
        bool inside;
    };
    // Each limit is tested with the seconds on both sides of it. The start is 62,091 days before
    // 1970, times 86,400 seconds: -5364662400. These values do not fit in 32 bits, so ChartInstant
    // has to be wider.
    const Case cases[] = {
        {"1800-01-01 00:00:00", -5364662400, true},
        {"2050-12-31 23:59:59", 2556143999, true},
        {"1799-12-31 23:59:59", -5364662401, false},
        {"2051-01-01 00:00:00", 2556144000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fixPresentInstant(c.t);
        const RecordingSurface recording = paint();
        // The instant is not clamped to the range: outside it the chart still shows the requested
        // time, without planets.
        EXPECT_EQ(appState.chartInstant, c.t);
        const RecordedOperation* line = textAt(recording, 730, 326);
        ASSERT_NE(line, nullptr);
        // The sky-state line is drawn in PlanetColour too, but as a text box, so counting by kind
        // leaves it out. The positive count inside the range shows that the zeros outside it mean
        // something.
        const long planetRings = countOps(recording, DrawingKind::StrokeEllipse, PlanetColour);
        const long planetDots = countOps(recording, DrawingKind::FillEllipse, PlanetColour);
        if (c.inside) {
            EXPECT_NE(line->text.find(L"Sun "), std::wstring::npos);
            EXPECT_GT(planetRings, 0);  // some planet is up over Greenwich at each of these instants
        } else {
            EXPECT_EQ(line->text, L"Outside planet model range");
            EXPECT_EQ(planetRings, 0);
            EXPECT_EQ(planetDots, 0);  // neither on the chart nor as a shortlist marker
        }
    }
}

// Outside the planet model's years a selected Sun or planet has no position to show: the paint
// drops it as if it had left the chart (no ring, no card, the shortlist instead). A selected star
// keeps its selection there, and a body keeps it on the last second of the range.
TEST_F(PagePainter, SelectedBodyIsDroppedOutsideThePlanetModelRange) {
    const ChartInstant outside = 2556144000;  // 2051-01-01 00:00:00 UTC
    const ChartInstant lastInside = outside - 1;
    const ObserverFrame frame = computeObserverFrame(julianDate(outside), 51.4779, 0.0);
    // Recognises the selection ring by its colour and its width of 18. The width keeps larger
    // accent ellipses out of the count, such as a rim as wide as the disc.
    auto selectionRings = [](const RecordingSurface& recording) {
        return std::count_if(recording.operations.begin(), recording.operations.end(), [](const RecordedOperation& op) {
            return op.kind == DrawingKind::StrokeEllipse && op.colour == Accent && op.width == 18.0f;
        });
    };
    int bodiesAboveHorizon = 0;
    for (int body = 0; body < BodyCount; ++body) {
        SCOPED_TRACE(body);
        // A body below the horizon would have no ring to lose, so the ring check means nothing for
        // it. Counting those above it lets the test confirm afterwards that at least one case was
        // a real one.
        if (altitudeOf(frame, bodyDirection(body, julianDate(outside))) > 0.0) ++bodiesAboveHorizon;
        fixPresentInstant(outside);
        appState.hasSelection = true;
        // The direction is a mere filler: for a body the paint works out its own from the chart
        // instant.
        appState.selection = SkyObject{{ObjectKind::Body, body}, {1.0, 0.0, 0.0}, 0.0};
        const RecordingSurface recording = paint();
        EXPECT_FALSE(appState.hasSelection);
        EXPECT_EQ(selectionRings(recording), 0);
        EXPECT_EQ(findText(recording, L"SELECTED OBJECT"), nullptr);
        EXPECT_NE(findText(recording, L"ABOVE 10\u00b0 ALTITUDE"), nullptr);
        EXPECT_NE(findText(recording, L"Outside planet model range"), nullptr);

        fixPresentInstant(lastInside);
        // The paint outside the range cleared this flag, so it has to be set again. The selection
        // itself is not reassigned; the one stored above is used for the second paint.
        appState.hasSelection = true;
        const RecordingSurface inside = paint();
        EXPECT_TRUE(appState.hasSelection);
        EXPECT_NE(findText(inside, L"SELECTED OBJECT"), nullptr);
    }
    EXPECT_GT(bodiesAboveHorizon, 0) << "no body would have had a ring to drop";

    fixPresentInstant(outside);
    // Placed at the zenith so that it is certainly on the chart at this instant and must get its
    // ring. Its altitude is then 90.0, but azimuth has no natural value straight overhead, so the
    // expected text takes it from azimuthOf.
    const SkyObject star{{ObjectKind::Bright, 0}, frame.zenith, 5.71};
    appState.hasSelection = true;
    appState.selection = star;
    const RecordingSurface recording = paint();
    EXPECT_TRUE(appState.hasSelection);
    EXPECT_EQ(selectionRings(recording), 1);
    EXPECT_NE(findText(recording, L"SELECTED OBJECT"), nullptr);
    EXPECT_NE(findText(recording, L"Alt 90.0\u00b0    Az " + formatFixed(azimuthOf(frame, frame.zenith), 1) + L"\u00b0"),
              nullptr);
}

TEST_F(PagePainter, FieldLabelAndHintFollowTheZoomLevel) {
    attachRealCatalog();
    struct Case {
        ZoomLevel zoom;
        const wchar_t* field;
        const wchar_t* hint;
    };
    // The rows below hold these very pointers, and the check for the absent hint compares
    // pointers, not characters. A row with its own copy of the literal could pick the wrong hint,
    // so new rows should use these two names.
    const wchar_t* const fullSkyHint = L"Click to inspect  \u00b7  Double-click to magnify";
    const wchar_t* const catalogHint = L"Click a star for catalog details";
    // Each step in zoom divides the field by four: 16, 4 and 1 degrees. Level 0 is the full sky,
    // which has no label, hence the null.
    const Case cases[] = {
        {0, nullptr, fullSkyHint},
        {1, L"16\u00b0 field", catalogHint},
        {2, L"4\u00b0 field", catalogHint},
        {3, L"1\u00b0 field", catalogHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        appState.zoom = c.zoom;
        // Both arguments are in degrees: 101.2872 is a right ascension of about 6 h 45 min.
        appState.viewCentre = directionFromRaDec(101.2872, -16.7161);  // Sirius
        const RecordingSurface recording = paint();
        expectTextBox(findText(recording, c.hint), {22, 671, 669, 22}, {13, TextMuted, false, false});
        EXPECT_EQ(findText(recording, c.hint == fullSkyHint ? catalogHint : fullSkyHint), nullptr);
        const RecordedOperation* label = textAt(recording, 143, 96);
        if (c.field == nullptr) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, c.field);
            expectTextBox(label, {143, 96, 170, 20}, {14, Accent, false, false});
        }
    }
}

TEST_F(PagePainter, EveryPageTextHasItsSpanishForm) {
    attachRealCatalog();
    struct Case {
        ZoomLevel zoom;
        SkyMode mode;
        const wchar_t* english;
        const wchar_t* spanish;
        Box box;
        Style style;
    };
    const SkyMode Live = SkyMode::LiveSky;
    // Each row has a single box and style for both languages, so a translation may change the
    // words but never their place or look. Zoom and mode select the page on which the text
    // appears.
    const Case cases[] = {
        {0, Live, L"Orlendis", L"Orlendis", {25, 13, 310, 47}, {34, TextBright, false, true}},
        {0, Live, L"LOCAL SKY ATLAS", L"ATLAS DEL CIELO LOCAL", {28, 54, 310, 20}, {11, Accent, true, false}},
        {0, Live, L"OBSERVING SITE", L"LUGAR DE OBSERVACI\u00d3N", {730, 98, 250, 20}, {12, Accent, true, false}},
        {0, Live, L"LIVE SKY", L"CIELO ACTUAL", {730, 258, 248, 21}, {12, Accent, true, false}},
        {0, SkyMode::Tonight, L"EVENING SKY", L"CIELO DE ESTA NOCHE", {730, 258, 248, 21}, {12, Accent, true, false}},
        {0, Live, L"Click to inspect  \u00b7  Double-click to magnify",
         L"Clic para inspeccionar  \u00b7  Doble clic para ampliar", {22, 671, 669, 22}, {13, TextMuted, false, false}},
        {2, Live, L"Click a star for catalog details", L"Pulsa una estrella para ver su ficha", {22, 671, 669, 22},
         {13, TextMuted, false, false}},
        {1, Live, L"16\u00b0 field", L"16\u00b0 de campo", {143, 96, 170, 20}, {14, Accent, false, false}},
        {3, Live, L"1\u00b0 field", L"1\u00b0 de campo", {143, 96, 170, 20}, {14, Accent, false, false}},
    };
    for (const Case& c : cases) {
        for (const bool spanish : {false, true}) {
            const wchar_t* text = spanish ? c.spanish : c.english;
            SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << (spanish ? " Spanish " : " English ") << text);
            appState.spanish = spanish;
            appState.zoom = c.zoom;
            appState.mode = c.mode;
            const RecordingSurface recording = paint();
            expectTextBox(findText(recording, text), c.box, c.style);
            // The program's name is the same in both languages, so looking for the other form
            // would find it and fail. The wstring makes this a comparison of characters instead of
            // pointers.
            if (std::wstring(c.english) != c.spanish) {
                EXPECT_EQ(findText(recording, spanish ? c.english : c.spanish), nullptr);
            }
        }
    }
}

TEST_F(PagePainter, SelectedPlanetFollowsTheChartInstantWhileSelectedStarsKeepTheirDirection) {
    appState.hasSelection = true;
    // Starts with a direction that is not the planet's, so the comparisons in the loop pass only
    // if the paint has replaced it.
    appState.selection = SkyObject{{ObjectKind::Body, Jupiter}, {1.0, 0.0, 0.0}, 0.0};
    std::vector<std::wstring> positions;
    // In six hours the sky turns by about 90 degrees, far more than the one decimal in the card's
    // text. The two position lines must therefore differ, which is checked after the loop.
    for (const ChartInstant t : {WinterMidnight, WinterMidnight + 6 * 3600}) {
        SCOPED_TRACE(t);
        fixPresentInstant(t);
        const RecordingSurface recording = paint();
        const double jd = julianDate(t);
        const Vector3 expected = bodyDirection(Jupiter, jd);
        // The paint writes the fresh direction back into appState.selection, besides using it for
        // the card. Code that reads the selection after a paint sees the planet where the chart
        // shows it.
        EXPECT_DOUBLE_EQ(appState.selection.direction.x, expected.x);
        EXPECT_DOUBLE_EQ(appState.selection.direction.y, expected.y);
        EXPECT_DOUBLE_EQ(appState.selection.direction.z, expected.z);
        const ObserverFrame frame = computeObserverFrame(jd, 51.4779, 0.0);
        const std::wstring position = L"Alt " + formatFixed(altitudeOf(frame, expected), 1) + L"\u00b0    Az " +
                                      formatFixed(azimuthOf(frame, expected), 1) + L"\u00b0";
        EXPECT_NE(findText(recording, position), nullptr);
        EXPECT_NE(findText(recording, L"SELECTED OBJECT"), nullptr);
        EXPECT_EQ(findText(recording, L"ABOVE 10\u00b0 ALTITUDE"), nullptr);
        positions.push_back(position);
    }
    EXPECT_NE(positions[0], positions[1]);

    // A unit vector, since 0.36 + 0.64 = 1, chosen freely instead of taken from a star table. The
    // checks below use exact equality: a star's stored direction must come through a paint bit for
    // bit, neither looked up again nor normalised.
    const Vector3 stored{0.0, 0.6, 0.8};
    appState.selection = SkyObject{{ObjectKind::Bright, 0}, stored, 5.71};
    paint();
    EXPECT_EQ(appState.selection.direction.x, stored.x);
    EXPECT_EQ(appState.selection.direction.y, stored.y);
    EXPECT_EQ(appState.selection.direction.z, stored.z);

    appState.hasSelection = false;  // the shortlist comes back in place of the card
    const RecordingSurface cleared = paint();
    EXPECT_NE(findText(cleared, L"ABOVE 10\u00b0 ALTITUDE"), nullptr);
    EXPECT_EQ(findText(cleared, L"SELECTED OBJECT"), nullptr);
}

}  // namespace

namespace {

// A print paints the window's page on paper, in the print theme, and leaves the window's state.
TEST_F(PagePainter, APrintPaintsThePageInThePrintThemeAndLeavesTheWindowsState) {
    // Theme, focus and selection all differ from what a print uses or from the defaults, so a
    // print that leaked its own settings, or took over the window's theme, would show below.
    appState.theme = ThemeKind::NightVision;
    appState.chartFocused = true;
    appState.hasSelection = true;
    appState.selection.ref = {ObjectKind::Body, Jupiter};
    paint(1000, 700);  // the window's own paint
    // Copied after the window's paint, because that paint fills in the disc, hits and pageTexts
    // that the print must leave alone.
    const AppState window = appState;

    // The smaller ratio decides: 842 / 1000 = 0.842 against 595 / 700 = 0.85. The page is then
    // 589.4 points high and the rest is shared above and below, 2.8 each. In portrait 0.595 wins
    // and the vertical offset is 212.75.
    const PaperFit fit = fitPageToPaper(1000, 700, 842, 595);  // A4 landscape in points
    EXPECT_NEAR(fit.scale, 0.842, 1e-9);
    EXPECT_NEAR(fit.offsetX, 0.0, 1e-9);
    EXPECT_NEAR(fit.offsetY, (595 - 0.842 * 700) / 2, 1e-9);
    const PaperFit tall = fitPageToPaper(1000, 700, 595, 842);  // portrait: the width decides
    EXPECT_NEAR(tall.scale, 0.595, 1e-9);
    EXPECT_NEAR(tall.offsetY, (842 - 0.595 * 700) / 2, 1e-9);

    RecordingSurface recording;
    // Page size is given in logical pixels and the paper scale separately, so the layout is
    // computed exactly as for the window and only the world scale differs.
    paintPageForPrint(recordingSurfaceFor(recording), 1000, 700, fit.scale);
    ASSERT_GE(recording.operations.size(), 2u);
    EXPECT_EQ(recording.operations[0].kind, DrawingKind::ScaleWorld);
    EXPECT_FLOAT_EQ(recording.operations[0].scale, static_cast<float>(fit.scale));
    EXPECT_EQ(recording.operations[1].kind, DrawingKind::Clear);
    EXPECT_EQ(recording.operations[1].colour, 0xFFFFFFFFu);  // paper white
    const Theme print = themeOf(ThemeKind::Print);
    expectTextBox(findText(recording, L"Orlendis"), {25, 13, 310, 47}, {34, print.textBright, false, true});
    // The same layout as the window's page: the rim where the window has it, thin: no focus rim.
    const auto rim = std::find_if(recording.operations.begin(), recording.operations.end(), [&](const RecordedOperation& op) {
        return op.kind == DrawingKind::StrokeEllipse && op.width == 2 * window.chartRadius;
    });
    ASSERT_NE(rim, recording.operations.end());
    EXPECT_EQ(rim->x, window.chartCentreX - window.chartRadius);
    EXPECT_EQ(rim->colour, print.accent);
    // chartFocused is true at this point, so the thin pen shows that the print ignores focus while
    // it paints.
    EXPECT_FLOAT_EQ(rim->penWidth, 1.2f) << "the focus rim on paper";

    EXPECT_EQ(appState.theme, ThemeKind::NightVision);
    EXPECT_TRUE(appState.chartFocused);
    EXPECT_FLOAT_EQ(appState.dpiScale, window.dpiScale);
    EXPECT_FLOAT_EQ(appState.chartRadius, window.chartRadius);
    // Hits and page texts are compared by number: a print that added its own to the window's lists
    // would make them longer, and one that cleared them would make them empty.
    EXPECT_EQ(appState.hits.size(), window.hits.size());
    EXPECT_EQ(appState.pageTexts.size(), window.pageTexts.size());
    EXPECT_TRUE(appState.hasSelection);
}

}  // namespace
