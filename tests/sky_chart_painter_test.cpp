// The sky chart painter: the order of its layers, the geometry of the full chart's grid, ticks
// and letters, the rules for constellation figures, names and the selection ring, and the hit list.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "data/star_catalog.h"
#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "chart/sky_chart_painter.h"
#include "data/sky_tables.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/base/sky_constants.h"
#include "tests/support/test_vectors.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/synthetic_catalog.h"

namespace {

// With this centre and radius the disc spans x 120 to 520 and y 40 to 440, the numbers that the
// geometry tests below spell out.
constexpr float CentreX = 320.0f;
constexpr float CentreY = 240.0f;
constexpr float Radius = 200.0f;
// Repeated here as a literal because layerOf tells figure lines from grid lines by colour alone.
constexpr Argb ConstellationLine = 0xFF487B7E;
const double ChartJulianDate = julianDate(1735689600);  // 2025-01-01 00:00 UTC
constexpr int Jupiter = 4;

// A frame in which `direction` lies `degrees` from the zenith, the zenith turned from it toward `toward`.
ObserverFrame frameWithZenithDistance(Vector3 direction, Vector3 toward, double degrees) {
    // Takes away from `toward` its part along `direction` and scales the rest to length 1. This
    // needs `direction` to be a unit vector and `toward` not to be parallel to it, otherwise
    // nothing is left to normalise.
    const Vector3 perpendicular = normalised(combine(1.0, toward, -dot(toward, direction), direction));
    const double a = degrees * DegreesToRadians;
    // The two vectors are perpendicular and of length 1, so the angle between this zenith and
    // `direction` is exactly `a`: 0 degrees gives `direction` itself, and 90 puts `direction` on
    // the horizon.
    return frameWithZenith(combine(std::cos(a), direction, std::sin(a), perpendicular));
}

// What a recorded operation belongs to, told by its kind, colour and size.
enum class Layer {
    Disc, Clip, Grid, CatalogueStars, Figures, BrightStars, Names, Planets, Ring, Unclip, Rim, Ticks, Compass, Other
};

// Sorts by exact colour and pen width, so a painter that changes either sends its operation to
// Other and the sequence tests fail. The highlight of a found constellation is not given a layer
// of its own: its Accent lines come out as Other and its Accent name as Compass.
Layer layerOf(const RecordedOperation& op) {
    // Both ends of a line must lie within the rim. The slack of 0.01 absorbs float rounding for
    // grid radii that end on the rim at 200, and is far smaller than the gap to the ticks, which
    // start at 201.
    const bool insideRim = std::hypot(op.x1 - CentreX, op.y1 - CentreY) <= Radius + 0.01f &&
                           std::hypot(op.x2 - CentreX, op.y2 - CentreY) <= Radius + 0.01f;
    switch (op.kind) {
        case DrawingKind::GradientEllipse: return Layer::Disc;
        case DrawingKind::ClipToEllipse: return Layer::Clip;
        case DrawingKind::RestoreClip: return Layer::Unclip;
        case DrawingKind::Line:
            if (op.colour == ConstellationLine) return Layer::Figures;
            // Grid radii and ticks share one colour, so only their position tells them apart.
            if (op.colour == GridLine) return insideRim ? Layer::Grid : Layer::Ticks;
            return Layer::Other;
        case DrawingKind::FillEllipse:
            if (op.colour == 0xFFB8D3DD || op.colour == 0xFFE4C6A0) return Layer::CatalogueStars;
            // The third colour is the translucent halo drawn with some bright stars. It counts as
            // part of this layer, but the hit list test leaves it out because a halo is no object
            // of its own.
            if (op.colour == TextBright || op.colour == 0xFFA8C2C7 || op.colour == 0x32A1D8D2) {
                return Layer::BrightStars;
            }
            if (op.colour == PlanetColour) return Layer::Planets;
            return Layer::Other;
        case DrawingKind::StrokeEllipse:
            if (op.colour == GridLine) return Layer::Grid;
            if (op.colour == PlanetColour) return Layer::Planets;
            // The ring and the unfocused rim are both Accent outlines, so the pen width decides
            // between them: 1.6 for the ring, 1.2 for the rim.
            if (op.colour == Accent && op.penWidth == 1.6f) return Layer::Ring;
            if (op.colour == Accent && op.penWidth == 1.2f) return Layer::Rim;
            if (op.colour == TextBright && op.penWidth == 3.0f) return Layer::Rim;  // with the keyboard focus
            return Layer::Other;
        case DrawingKind::TextBox:
            if (op.style.colour == TextMuted) return Layer::Names;
            if (op.style.colour == PlanetColour) return Layer::Planets;
            if (op.style.colour == Accent) return Layer::Compass;
            return Layer::Other;
        default: return Layer::Other;
    }
}

// The layers in drawing order, each run of operations of one layer counted once.
std::vector<Layer> layerSequence(const RecordingSurface& recording) {
    std::vector<Layer> sequence;
    for (const RecordedOperation& op : recording.operations) {
        const Layer layer = layerOf(op);
        // Only neighbouring repeats are merged. A layer that is left and taken up again appears
        // twice, so comparing with an expected list also proves that layers are not interleaved.
        if (sequence.empty() || sequence.back() != layer) sequence.push_back(layer);
    }
    return sequence;
}

// Keeps the drawing order, which lets the tests address a single grid line, tick or letter by its
// index.
std::vector<RecordedOperation> operationsOf(const RecordingSurface& recording, Layer layer) {
    std::vector<RecordedOperation> found;
    for (const RecordedOperation& op : recording.operations) {
        if (layerOf(op) == layer) found.push_back(op);
    }
    return found;
}

bool hasText(const RecordingSurface& recording, const wchar_t* text) {
    return std::any_of(recording.operations.begin(), recording.operations.end(),
                       [&](const RecordedOperation& op) { return op.kind == DrawingKind::TextBox && op.text == text; });
}

void expectBox(const RecordedOperation& op, float x, float y, float width, float height, const char* what) {
    EXPECT_FLOAT_EQ(op.x, x) << what;
    EXPECT_FLOAT_EQ(op.y, y) << what;
    EXPECT_FLOAT_EQ(op.width, width) << what;
    EXPECT_FLOAT_EQ(op.height, height) << what;
}

// Line ends come from sines and cosines, so they are compared within 1e-4 of a pixel, where boxes
// are held to float equality.
void expectLine(const RecordedOperation& op, double x1, double y1, double x2, double y2, const char* what) {
    EXPECT_NEAR(op.x1, x1, 1e-4) << what;
    EXPECT_NEAR(op.y1, y1, 1e-4) << what;
    EXPECT_NEAR(op.x2, x2, 1e-4) << what;
    EXPECT_NEAR(op.y2, y2, 1e-4) << what;
}

// A few catalogue stars around Jupiter's place in January 2025 (RA about 70, Dec about 21.5).
void attachStarsAround(SyntheticCatalog& catalog, Vector3 centre) {
    // atan2 gives -180 to 180, so the right ascension may be negative here; it is brought into 0
    // to 360 when the record is filled. The declination is right only for a unit vector.
    const double ra = std::atan2(centre.y, centre.x) / DegreesToRadians;
    const double dec = std::asin(centre.z) / DegreesToRadians;
    // Degrees of right ascension and declination. All three stars stay within about a third of a
    // degree of the centre, so they fall inside the magnified fields too.
    const double offsets[][2] = {{0.2, 0.1}, {-0.1, 0.3}, {0.05, -0.2}};
    std::vector<StarRecord> records;
    for (const auto& offset : offsets) {
        StarRecord record{};
        // Adding 360 before fmod keeps the result from being negative: -10 + 0.2 + 360 gives
        // 350.2. Positions are stored in units of 1e-8 degree, so 70.2 becomes 7020000000, which
        // does not fit 32 bits and explains llround.
        record.raE8 = std::llround(std::fmod(ra + offset[0] + 360.0, 360.0) * 1e8);
        record.decE8 = std::llround((dec + offset[1]) * 1e8);
        record.btMag = 9.0f;
        record.vtMag = 8.5f;
        // The mark for a missing proper motion is a bit pattern, not a number, so it is carried
        // over bit for bit; an ordinary conversion to float would change the bits.
        record.pmRa = record.pmDec = std::bit_cast<float>(AbsentValueBits);
        records.push_back(record);
    }
    attachSyntheticCatalog(catalog, std::move(records));
}

class SkyChartPainter : public ::testing::Test {
protected:
    // The painter reads the global appState, so each test starts from the same one: no catalogue,
    // no selection, English letters and the chart at the constants above. Tests that need
    // catalogue stars or a selection add them afterwards.
    void SetUp() override {
        appState.catalogIndex = nullptr;
        appState.catalogStars = nullptr;
        buildBrightHips();
        appState.hits.clear();
        appState.zoom = 0;
        appState.hasSelection = false;
        appState.spanish = false;
        appState.chartCentreX = CentreX;
        appState.chartCentreY = CentreY;
        appState.chartRadius = Radius;
    }

    // Paints once and leaves only that paint's operations in `recording`. The zoom is both stored
    // in appState and used as the index of the field radius, so that the painter and the
    // projection agree. appState.hits is not cleared here, which the hit list test relies on.
    void paint(const ObserverFrame& frame, int zoom, Vector3 viewCentre = {}, bool planetsValid = true) {
        appState.zoom = zoom;
        const ChartProjection projection =
            setupProjection(frame, viewCentre, CentreX, CentreY, Radius, FieldRadiusTable[zoom]);
        recording.operations.clear();
        shortlist.clear();
        paintSkyChart(recordingSurfaceFor(recording), projection, frame, ChartJulianDate, planetsValid, shortlist);
    }

    // Selects Jupiter but takes the direction from the caller, so the direction need not be where
    // the planet is.
    void select(Vector3 direction) {
        appState.hasSelection = true;
        appState.selection = SkyObject{{ObjectKind::Body, Jupiter}, direction, 0.0};
    }

    AppStateScope stateScope;
    RecordingSurface recording;
    Shortlist shortlist;
    // Computed for the same date that paint passes on, so the planet is drawn exactly at this
    // direction.
    const Vector3 jupiter = bodyDirection(Jupiter, ChartJulianDate);
};

}  // namespace

TEST_F(SkyChartPainter, FullChartDrawsItsLayersInOrder) {
    // With Jupiter in the zenith it lies at the chart's centre, which guarantees that the planet
    // layer and the ring both have something to draw.
    const ObserverFrame frame = frameWithZenith(jupiter);
    select(jupiter);
    paint(frame, 0);
    const std::vector<Layer> expected = {Layer::Disc,    Layer::Clip,  Layer::Grid,   Layer::Figures,
                                         Layer::BrightStars, Layer::Names, Layer::Planets, Layer::Ring,
                                         Layer::Unclip,  Layer::Rim,   Layer::Ticks,  Layer::Compass};
    EXPECT_EQ(layerSequence(recording), expected);
}

TEST_F(SkyChartPainter, MagnifiedFieldsDrawCatalogueStarsAndNoFullSkyDecorations) {
    SyntheticCatalog catalog;
    attachStarsAround(catalog, jupiter);
    const ObserverFrame frame = frameWithZenith(jupiter);
    select(jupiter);

    paint(frame, 1, jupiter);
    // Catalogue stars take the place of the grid right after the clip, and the names, ticks and
    // letters are gone.
    const std::vector<Layer> expected = {Layer::Disc,        Layer::Clip,    Layer::CatalogueStars, Layer::Figures,
                                         Layer::BrightStars, Layer::Planets, Layer::Ring,           Layer::Unclip,
                                         Layer::Rim};
    EXPECT_EQ(layerSequence(recording), expected);

    // The narrower fields may hold no figure or bright star, so the exact sequence is not fixed
    // here. A count of 1 for the others still proves that each is drawn in one unbroken run.
    for (int zoom = 2; zoom <= 3; ++zoom) {
        paint(frame, zoom, jupiter);
        const std::vector<Layer> sequence = layerSequence(recording);
        for (Layer absent : {Layer::Grid, Layer::Names, Layer::Ticks, Layer::Compass, Layer::Other}) {
            EXPECT_EQ(std::count(sequence.begin(), sequence.end(), absent), 0) << "zoom " << zoom;
        }
        for (Layer present : {Layer::CatalogueStars, Layer::Planets, Layer::Ring, Layer::Rim}) {
            EXPECT_EQ(std::count(sequence.begin(), sequence.end(), present), 1) << "zoom " << zoom;
        }
    }
}

TEST_F(SkyChartPainter, FullChartGeometryOfDiscGridTicksAndRim) {
    paint(frameWithZenith(jupiter), 0);
    const std::vector<RecordedOperation>& ops = recording.operations;
    ASSERT_GE(ops.size(), 2u);

    const RecordedOperation& disc = ops[0];
    expectBox(disc, 120.0f, 40.0f, 400.0f, 400.0f, "disc");
    // The gradient runs from the top left corner of the disc's box to the bottom right one.
    EXPECT_EQ(disc.x1, 120.0f);
    EXPECT_EQ(disc.y1, 40.0f);
    EXPECT_EQ(disc.colour, 0xFF122431u);
    EXPECT_EQ(disc.x2, 520.0f);
    EXPECT_EQ(disc.y2, 440.0f);
    EXPECT_EQ(disc.colour2, 0xFF1C373Bu);
    expectBox(ops[1], 120.0f, 40.0f, 400.0f, 400.0f, "clip");

    const std::vector<RecordedOperation> grid = operationsOf(recording, Layer::Grid);
    // Two altitude circles, then eight radii 45 degrees apart. Distance from the centre grows
    // evenly with zenith distance, so altitude 60 is 30 / 90 of the radius, or 66.7 pixels, and
    // altitude 30 is 60 / 90, or 133.3.
    ASSERT_EQ(grid.size(), 10u);
    expectBox(grid[0], CentreX - Radius / 3, CentreY - Radius / 3, 2 * Radius / 3, 2 * Radius / 3, "60 degrees");
    expectBox(grid[1], CentreX - 2 * Radius / 3, CentreY - 2 * Radius / 3, 4 * Radius / 3, 4 * Radius / 3,
              "30 degrees");
    // Page angles start at the right and, as y grows downward, turn clockwise: 90 ends at the
    // bottom. The index is 2 + angle / 45, so 270 is entry 8.
    expectLine(grid[2], 320, 240, 520, 240, "radius at page angle 0");
    expectLine(grid[3], 320, 240, 320 + 200 * std::sqrt(0.5), 240 + 200 * std::sqrt(0.5), "radius at 45");
    expectLine(grid[4], 320, 240, 320, 440, "radius at 90");
    expectLine(grid[8], 320, 240, 320, 40, "radius at 270");
    for (const RecordedOperation& op : grid) {
        EXPECT_EQ(op.colour, GridLine);
        EXPECT_EQ(op.penWidth, 1.0f);
    }

    const std::vector<RecordedOperation> ticks = operationsOf(recording, Layer::Ticks);
    // One tick for every 5 degrees, so the index is angle / 5 and 90 degrees is tick 18. Angles
    // run clockwise on the page from the top. Ticks begin one pixel outside the rim, at 201; the
    // short ones checked here end at 203 and the long ones at 207.
    ASSERT_EQ(ticks.size(), 72u);
    const double s5 = std::sin(5.0 * DegreesToRadians);
    const double c5 = std::cos(5.0 * DegreesToRadians);
    expectLine(ticks[0], 320, 39, 320, 33, "north, long");
    expectLine(ticks[1], 320 + 201 * s5, 240 - 201 * c5, 320 + 203 * s5, 240 - 203 * c5, "5 degrees, short");
    expectLine(ticks[6], 320 + 201 * 0.5, 240 - 201 * std::sqrt(0.75), 320 + 207 * 0.5, 240 - 207 * std::sqrt(0.75),
               "30 degrees, long");
    expectLine(ticks[18], 521, 240, 527, 240, "90 degrees, long");
    expectLine(ticks[71], 320 - 201 * s5, 240 - 201 * c5, 320 - 203 * s5, 240 - 203 * c5, "355 degrees, short");
    for (const RecordedOperation& op : ticks) {
        EXPECT_EQ(op.colour, GridLine);
        EXPECT_EQ(op.penWidth, 1.0f);
    }

    const std::vector<RecordedOperation> rim = operationsOf(recording, Layer::Rim);
    ASSERT_EQ(rim.size(), 1u);
    expectBox(rim[0], 120.0f, 40.0f, 400.0f, 400.0f, "rim");
}

TEST_F(SkyChartPainter, AChartWithTheKeyboardFocusHasABrighterHeavierRim) {
    for (const bool focused : {false, true}) {
        appState.chartFocused = focused;
        paint(frameWithZenith(jupiter), 0);
        const std::vector<RecordedOperation> rim = operationsOf(recording, Layer::Rim);
        // This also checks the pen width, since layerOf accepts a rim only as Accent at 1.2 or
        // TextBright at 3.0; any other pairing would leave the list empty.
        ASSERT_EQ(rim.size(), 1u);
        EXPECT_EQ(rim[0].colour, focused ? TextBright : Accent);
    }
}

TEST_F(SkyChartPainter, CompassLettersFollowTheInterfaceLanguage) {
    struct Case {
        bool spanish;
        const wchar_t* west;
    };
    // Only west differs between the two languages: Spanish "oeste" gives O.
    for (const Case c : {Case{false, L"W"}, Case{true, L"O"}}) {
        appState.spanish = c.spanish;
        paint(frameWithZenith(jupiter), 0);
        const std::vector<RecordedOperation> letters = operationsOf(recording, Layer::Compass);
        ASSERT_EQ(letters.size(), 4u);
        EXPECT_EQ(letters[0].text, L"N");
        expectBox(letters[0], 305, 17, 30, 20, "N");
        EXPECT_EQ(letters[1].text, L"S");
        expectBox(letters[1], 305, 446, 30, 20, "S");
        EXPECT_EQ(letters[2].text, L"E");
        // East is on the left and west on the right because the chart shows the sky as seen
        // looking up. Both boxes keep 5 pixels from the rim: 93 + 22 = 115 against 120, and 525
        // against 520.
        expectBox(letters[2], 93, 230, 22, 22, "E");
        EXPECT_EQ(letters[3].text, c.west);
        expectBox(letters[3], 525, 230, 22, 22, "west");
        for (const RecordedOperation& op : letters) {
            EXPECT_EQ(op.style.size, 13.0f);
            EXPECT_TRUE(op.style.bold);
            EXPECT_FALSE(op.style.serif);
            EXPECT_TRUE(op.style.centred);
        }
    }
}

TEST_F(SkyChartPainter, ASegmentWithOneEndBelowTheHorizonIsSkippedWhole) {
    // Segment 0 of the table; its second end is where segment 1 starts.
    const ConstellationSegment& segment = ConstellationSegmentTable[0];
    const Vector3 first = directionFromRaDec(segment.ra1, segment.dec1);
    const Vector3 second = directionFromRaDec(segment.ra2, segment.dec2);
    // The zenith turned from the second end toward the first, so that the second end sits on the
    // horizon, just above or just below it.
    const auto frameWithSecondEndAt = [&](double altitude) {
        return frameWithZenithDistance(second, first, 90.0 - altitude);
    };

    const ObserverFrame above = frameWithSecondEndAt(1e-7);
    paint(above, 0);
    // Must repeat the projection that paint sets up for zoom 0, since the line ends are compared
    // with it exactly below.
    const ChartProjection projection = setupProjection(above, {}, CentreX, CentreY, Radius, 90.0);
    const ChartPoint from = projectToChart(projection, first);
    const ChartPoint to = projectToChart(projection, second);
    ASSERT_TRUE(from.visible && to.visible);
    // Either end counts, because the neighbouring segment starts at this point while segment 0
    // ends there.
    const auto touchesSecondEnd = [&](const RecordedOperation& op) {
        return std::hypot(op.x1 - to.x, op.y1 - to.y) < 0.01f || std::hypot(op.x2 - to.x, op.y2 - to.y) < 0.01f;
    };
    const std::vector<RecordedOperation> linesAbove = operationsOf(recording, Layer::Figures);
    // Exact equality shows that the segment is drawn from end to end, without being shortened.
    const auto whole = std::find_if(linesAbove.begin(), linesAbove.end(), [&](const RecordedOperation& op) {
        return op.x1 == from.x && op.y1 == from.y && op.x2 == to.x && op.y2 == to.y;
    });
    EXPECT_NE(whole, linesAbove.end());
    const long touchingAbove = std::count_if(linesAbove.begin(), linesAbove.end(), touchesSecondEnd);
    EXPECT_GE(touchingAbove, 1);

    paint(frameWithSecondEndAt(-1e-7), 0);
    const std::vector<RecordedOperation> linesBelow = operationsOf(recording, Layer::Figures);
    EXPECT_EQ(std::count_if(linesBelow.begin(), linesBelow.end(), touchesSecondEnd), 0);
    // Every line that touched the point is gone and no other line is. A segment cut off at the
    // horizon would have kept the count as it was.
    EXPECT_EQ(linesBelow.size(), linesAbove.size() - static_cast<std::size_t>(touchingAbove));
}

TEST_F(SkyChartPainter, ConstellationNamesStayWithinTheReachOfTheCentre) {
    // Andromeda is the first name of the table, so no earlier name can hide it.
    const ConstellationLabel& andromeda = ConstellationLabelTable[0];
    ASSERT_EQ(std::wstring(andromeda.name), L"Andromeda");
    const Vector3 anchor = directionFromRaDec(andromeda.ra, andromeda.dec);
    struct Case {
        double fractionOfRadius;
        bool drawn;
    };
    // The limit is 0.84 of the radius, or 168 pixels. The middle cases straddle it closely: 0.8399
    // puts the name at 167.98 and 0.8401 at 168.02. As distance on the chart is proportional to
    // zenith distance, the fraction times 90 gives the angle to set.
    for (const Case c : {Case{0.0, true}, Case{0.8399, true}, Case{0.8401, false}, Case{0.95, false}}) {
        const ObserverFrame frame =
            frameWithZenithDistance(anchor, Vector3{0.0, 0.0, -1.0}, c.fractionOfRadius * 90.0);
        paint(frame, 0);
        EXPECT_EQ(hasText(recording, L"Andromeda"), c.drawn) << c.fractionOfRadius;
    }

    paint(frameWithZenith(anchor), 0);
    const auto name = std::find_if(recording.operations.begin(), recording.operations.end(),
                                   [](const RecordedOperation& op) { return op.text == L"Andromeda"; });
    ASSERT_NE(name, recording.operations.end());
    // The box is centred on the label point across the page, but its top lies 6 pixels above the
    // point.
    expectBox(*name, CentreX - 76, CentreY - 6, 152, 18, "Andromeda at the zenith");
    EXPECT_EQ(name->style.size, 11.0f);
    EXPECT_EQ(name->style.colour, TextMuted);
    EXPECT_FALSE(name->style.bold);
    EXPECT_FALSE(name->style.serif);
    EXPECT_TRUE(name->style.centred);
}

// Two anchors overlap only if they are closer than 92 across and also closer than 23 down, both
// limits being exclusive. With no name placed yet, nothing overlaps.
TEST(ConstellationNamePlacement, AnchorsOverlapOnlyWhenCloserThan92By23) {
    PlacedNames placed;
    EXPECT_FALSE(overlapsPlacedName(placed, 100.0f, 100.0f));
    placed.anchors[placed.count++] = {100.0f, 100.0f};
    struct Case {
        float x;
        float y;
        bool overlaps;
    };
    // Around the anchor at 100, 100: 191, 122 is 91 and 22 away and overlaps, while 192 or 123
    // reaches a limit exactly, and one axis at its limit is enough to be free.
    const Case cases[] = {
        {100.0f, 100.0f, true}, {191.0f, 122.0f, true},  {9.0f, 78.0f, true},    {192.0f, 100.0f, false},
        {8.0f, 100.0f, false},  {100.0f, 123.0f, false}, {100.0f, 77.0f, false}, {192.0f, 123.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(overlapsPlacedName(placed, c.x, c.y), c.overlaps) << c.x << ", " << c.y;
}

TEST_F(SkyChartPainter, AnEarlierNameWinsAndDrawnNamesNeverOverlap) {
    const ObserverFrame frame = computeObserverFrame(ChartJulianDate, 51.4779, 0.0);
    paint(frame, 0);
    const ChartProjection projection = setupProjection(frame, {}, CentreX, CentreY, Radius, 90.0);

    // Every name in reach is either drawn or hidden by an earlier drawn name, in table order.
    std::vector<NameAnchor> drawn;
    int hidden = 0;
    for (const ConstellationLabel& label : ConstellationLabelTable) {
        const ChartPoint p = projectToChart(projection, directionFromRaDec(label.ra, label.dec));
        if (!p.visible || std::hypot(p.x - CentreX, p.y - CentreY) > 0.84f * Radius) {
            EXPECT_FALSE(hasText(recording, label.name)) << "out of reach";
            continue;
        }
        const bool overlapsEarlier = std::any_of(drawn.begin(), drawn.end(), [&](const NameAnchor& a) {
            return std::fabs(a.x - p.x) < 92.0f && std::fabs(a.y - p.y) < 23.0f;
        });
        EXPECT_EQ(hasText(recording, label.name), !overlapsEarlier);
        if (overlapsEarlier) {
            ++hidden;
        } else {
            drawn.push_back({p.x, p.y});
        }
    }
    // Without at least one hidden name the overlap rule would not have been exercised.
    EXPECT_GT(hidden, 0);
    // Rules out names drawn twice or texts that are not in the table. Nothing is selected, so all
    // names have the muted colour that layerOf looks for.
    EXPECT_EQ(operationsOf(recording, Layer::Names).size(), drawn.size());
}

TEST_F(SkyChartPainter, TheSelectionRingIsDrawnOnlyWhereTheSelectionIsVisible) {
    const ObserverFrame frame = frameWithZenith(jupiter);
    const Vector3 nadir{-jupiter.x, -jupiter.y, -jupiter.z};
    // Exactly 90 degrees from the zenith: the edge of the full chart, where a point still counts
    // as visible, yet well outside the field at zoom 1.
    const Vector3 horizonPoint = frame.north;
    struct Case {
        const char* label;
        bool selected;
        Vector3 direction;
        int zoom;
        bool ring;
    };
    const Case cases[] = {
        {"in the zenith", true, jupiter, 0, true},
        {"on the horizon", true, horizonPoint, 0, true},
        {"below the horizon", true, nadir, 0, false},
        {"above the horizon, outside the field", true, horizonPoint, 1, false},
        {"nothing selected", false, jupiter, 0, false},
    };
    for (const Case& c : cases) {
        appState.hasSelection = c.selected;
        appState.selection.direction = c.direction;
        paint(frame, c.zoom, jupiter);
        const std::vector<RecordedOperation> rings = operationsOf(recording, Layer::Ring);
        ASSERT_EQ(rings.size(), c.ring ? 1u : 0u) << c.label;
        // A selection that cannot be seen loses its ring but must stay selected after painting.
        EXPECT_EQ(appState.hasSelection, c.selected) << c.label;
        if (!c.ring) continue;
        const ChartProjection projection =
            setupProjection(frame, jupiter, CentreX, CentreY, Radius, FieldRadiusTable[c.zoom]);
        const ChartPoint p = projectToChart(projection, c.direction);
        expectBox(rings[0], p.x - 9, p.y - 9, 18, 18, c.label);
    }
}

// A constellation found by name: its figure drawn again over the others, brighter and heavier, its
// name placed first in the same colour, and no ring around its label point.
TEST_F(SkyChartPainter, AConstellationFoundByNameHasItsFigureAndNameHighlightedAndNoRing) {
    const ObserverFrame frame = computeObserverFrame(ChartJulianDate, 51.4779, 0.0);
    const ChartProjection projection = setupProjection(frame, {}, CentreX, CentreY, Radius, 90.0);
    paint(frame, 0);
    // A constellation in reach whose name an earlier one hides.
    int hidden = -1;
    for (int i = 0; i < ConstellationLabelCount && hidden < 0; ++i) {
        const ConstellationLabel& label = ConstellationLabelTable[i];
        const ChartPoint p = projectToChart(projection, directionFromRaDec(label.ra, label.dec));
        if (p.visible && std::hypot(p.x - CentreX, p.y - CentreY) <= 0.84f * Radius && !hasText(recording, label.name)) {
            hidden = i;
        }
    }
    ASSERT_GE(hidden, 0);
    const std::size_t plainLines = operationsOf(recording, Layer::Figures).size();

    appState.hasSelection = true;
    // The label, direction and figure tables share one index, so `hidden` serves for all three.
    appState.selection = {{ObjectKind::Constellation, hidden}, tableDirections().labels[hidden], 0.0};
    paint(frame, 0);
    // The highlight is extra lines in Accent, which layerOf does not count as figures, so the
    // plain count must not change.
    EXPECT_EQ(operationsOf(recording, Layer::Figures).size(), plainLines) << "every figure is drawn as before";
    EXPECT_TRUE(operationsOf(recording, Layer::Ring).empty());

    std::vector<RecordedOperation> highlighted;
    std::size_t lastPlain = 0;
    for (std::size_t i = 0; i < recording.operations.size(); ++i) {
        const RecordedOperation& op = recording.operations[i];
        if (layerOf(op) == Layer::Figures) lastPlain = i;
        if (op.kind != DrawingKind::Line || op.colour != Accent) continue;
        EXPECT_GT(i, lastPlain) << "over the other figures";
        EXPECT_EQ(op.penWidth, 2.2f);
        highlighted.push_back(op);
    }
    // Exactly the figure's segments with both ends above the horizon, in table order.
    const ConstellationFigure& figure = ConstellationFigureTable[hidden];
    std::vector<std::pair<ChartPoint, ChartPoint>> expected;
    // A figure is a run of `count` entries in the segment table starting at `first`. The horizon
    // rule holds for the highlight as well: a segment with one end down is left out whole.
    for (int k = figure.first; k < figure.first + figure.count; ++k) {
        const ConstellationSegment& segment = ConstellationSegmentTable[k];
        const ChartPoint from = projectToChart(projection, directionFromRaDec(segment.ra1, segment.dec1));
        const ChartPoint to = projectToChart(projection, directionFromRaDec(segment.ra2, segment.dec2));
        if (from.visible && to.visible) expected.push_back({from, to});
    }
    // Makes sure that the comparison below has at least one segment to check.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(highlighted.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        expectLine(highlighted[k], expected[k].first.x, expected[k].first.y, expected[k].second.x, expected[k].second.y,
                   "highlighted segment");
    }
    // Searched by its text, because in Accent the name is no longer in the Names layer.
    const auto name = std::find_if(recording.operations.begin(), recording.operations.end(), [&](const auto& op) {
        return op.kind == DrawingKind::TextBox && op.text == ConstellationLabelTable[hidden].name;
    });
    ASSERT_NE(name, recording.operations.end()) << "the name is placed before the one that hid it";
    EXPECT_EQ(name->style.colour, Accent);
}

TEST_F(SkyChartPainter, HitsHoldExactlyTheObjectsDrawnInDrawingOrder) {
    SyntheticCatalog catalog;
    attachStarsAround(catalog, jupiter);
    const ObserverFrame frame = frameWithZenith(jupiter);
    for (int zoom : {0, 1, 2}) {
        // If the painter added to these entries instead of replacing them, the sizes compared
        // below would differ by three.
        appState.hits.assign(3, HitEntry{});  // left over from an earlier paint
        paint(frame, zoom, jupiter);

        // Every object dot: stars (not halos) and planet discs, with the kind it must be recorded as.
        struct Dot {
            float x;
            float y;
            ObjectKind kind;
        };
        std::vector<Dot> dots;
        for (const RecordedOperation& op : recording.operations) {
            // Only filled ellipses are dots, so an outline drawn for a planet adds no hit, and
            // neither does a bright star's halo.
            if (op.kind != DrawingKind::FillEllipse || op.colour == 0x32A1D8D2) continue;
            const Layer layer = layerOf(op);
            const ObjectKind kind = layer == Layer::CatalogueStars ? ObjectKind::Catalog
                                    : layer == Layer::BrightStars  ? ObjectKind::Bright
                                                                   : ObjectKind::Body;
            // A hit is recorded at the centre of the dot, while the operation holds the top left
            // corner of its box.
            dots.push_back({op.x + op.width / 2, op.y + op.height / 2, kind});
        }
        // Stops the test on a mismatch, since the loop below uses one index for both lists.
        ASSERT_EQ(appState.hits.size(), dots.size()) << "zoom " << zoom;
        for (std::size_t i = 0; i < dots.size(); ++i) {
            EXPECT_NEAR(appState.hits[i].x, dots[i].x, 1e-3) << "zoom " << zoom << " dot " << i;
            EXPECT_NEAR(appState.hits[i].y, dots[i].y, 1e-3) << "zoom " << zoom << " dot " << i;
            EXPECT_EQ(appState.hits[i].object.ref.kind, dots[i].kind) << "zoom " << zoom << " dot " << i;
        }
        const auto catalogueHits = std::count_if(appState.hits.begin(), appState.hits.end(), [](const HitEntry& h) {
            return h.object.ref.kind == ObjectKind::Catalog;
        });
        // The catalogue is attached at every zoom, but the full chart does not draw its stars and
        // so must not offer them as hits. In the magnified fields all three synthetic stars are
        // drawn.
        EXPECT_EQ(catalogueHits, zoom == 0 ? 0 : 3) << "zoom " << zoom;
    }
}
