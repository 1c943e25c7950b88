// The star and planet layers of the chart: dot sizes and colours, which catalogue stars a field
// shows, proper motion, the shortlist rules and the planet names.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "chart/chart_layers.h"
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

constexpr float CentreX = 300.0f;
constexpr float CentreY = 300.0f;
constexpr float Radius = 250.0f;
constexpr Argb CatalogBlue = 0xFFB8D3DD;
constexpr Argb CatalogRed = 0xFFE4C6A0;
constexpr Argb DimBright = 0xFFA8C2C7;
constexpr Argb Halo = 0x32A1D8D2;
const float Absent = std::bit_cast<float>(AbsentValueBits);
const double ChartJulianDate = julianDate(1735689600);  // 2025-01-01 00:00 UTC

// Degrees are rounded to the nearest 1e-8 unit, since a plain cast could lose one unit when the
// product lands just below a whole number. Motions are absent by default, so a star stays at its
// stored place whatever the chart date.
StarRecord star(double ra, double dec, float bt, float vt, std::int32_t hip = 0, float pmRa = Absent,
                float pmDec = Absent) {
    StarRecord record{};
    record.raE8 = std::llround(ra * 1e8);
    record.decE8 = std::llround(dec * 1e8);
    record.btMag = bt;
    record.vtMag = vt;
    record.pmRa = pmRa;
    record.pmDec = pmDec;
    // The text is exactly 12 characters long, so no terminating zero is copied.
    std::copy_n("0001 00001 1", 12, record.tycho);
    record.hip = hip;
    return record;
}

// BT - VT is 0.5 here, which gives the blue colour, and VT alone decides the display magnitude.
StarRecord starOfMagnitude(double ra, double dec, float vt) { return star(ra, dec, vt + 0.5f, vt); }

std::vector<HitEntry> hitsOfKind(ObjectKind kind) {
    std::vector<HitEntry> found;
    for (const HitEntry& hit : appState.hits) {
        if (hit.object.ref.kind == kind) found.push_back(hit);
    }
    return found;
}

// Kind and index must both match, because bright stars, catalogue stars and bodies each have their
// own numbering and can share an index.
bool listed(const Shortlist& shortlist, ObjectKind kind, int index) {
    return std::any_of(shortlist.begin(), shortlist.end(), [&](const SkyObject& object) {
        return object.ref.kind == kind && object.ref.index == index;
    });
}

// Returns -1 when no row has the name. Callers assert on the result before using it as an index
// into the table.
int brightStarRow(const wchar_t* name) {
    for (int row = 0; row < BrightStarCount; ++row) {
        if (std::wstring(BrightStarTable[row].name) == name) return row;
    }
    return -1;
}

Vector3 brightStarDirection(int row) {
    return directionFromRaDec(BrightStarTable[row].ra, BrightStarTable[row].dec);
}

// The recorded filled ellipses centred on (x, y), in drawing order.
std::vector<RecordedOperation> dotsAt(const RecordingSurface& recording, float x, float y) {
    // Ellipses are recorded by corner and size, so the centre is worked out first. The tolerance
    // of 0.001 px absorbs single-precision rounding. A star with a halo yields two entries, the
    // halo and then the dot.
    std::vector<RecordedOperation> dots;
    for (const RecordedOperation& op : recording.operations) {
        if (op.kind == DrawingKind::FillEllipse && std::fabs(op.x + op.width / 2 - x) < 1e-3f &&
            std::fabs(op.y + op.height / 2 - y) < 1e-3f) {
            dots.push_back(op);
        }
    }
    return dots;
}

// Keeps the global state of the other tests: each test starts from a cleared chart state.
class ChartLayers : public ::testing::Test {
protected:
    // The null pointers keep a test from reading a catalogue that an earlier test held in a local
    // variable. With brightHips empty no catalogue star is left out as a duplicate, so a test of
    // that rule must call buildBrightHips itself.
    void SetUp() override {
        appState.catalogIndex = nullptr;
        appState.catalogStars = nullptr;
        appState.brightHips.clear();
        appState.hits.clear();
        appState.zoom = 0;
        appState.hasSelection = false;
        appState.spanish = false;
        appState.chartCentreX = CentreX;
        appState.chartCentreY = CentreY;
        appState.chartRadius = Radius;
    }

    // A projection at the given zoom level around viewCentre, as the page builds it.
    ChartProjection projectionAt(const ObserverFrame& frame, int zoom, Vector3 viewCentre) {
        // The zoom goes into appState as well as into the projection, so that code reading either
        // one sees the same level. Level 0 is centred on the zenith, which is why callers may pass
        // an empty viewCentre there.
        appState.zoom = zoom;
        return setupProjection(frame, viewCentre, CentreX, CentreY, Radius, FieldRadiusTable[zoom]);
    }

    AppStateScope stateScope;
    RecordingSurface recording;
    // Members are initialised in the order of declaration, so the recording that this surface
    // draws into has to stand above it.
    DrawingSurface surface = recordingSurfaceFor(recording);
    Shortlist shortlist;
};

}  // namespace

TEST(StarDots, CatalogueStarSizeFollowsDisplayMagnitudeAndColourTheColourIndex) {
    struct Case {
        const char* label;
        float bt;
        float vt;
        float radius;
        Argb colour;
    };
    // The radii follow 4.42 - 0.27 × magnitude, held between 0.65 and 3.0. Magnitude 9 gives 1.99;
    // 14 would give 0.64 and is raised to 0.65; 5.25 would give 3.0025 and is cut to 3.0. Red
    // needs BT - VT strictly above 0.95, and a star with one band missing has no colour index and
    // stays blue.
    const Case cases[] = {
        {"6.0", 6.5f, 6.0f, 2.8f, CatalogBlue},
        {"9.0", 9.5f, 9.0f, 1.99f, CatalogBlue},
        {"11.0", 11.5f, 11.0f, 1.45f, CatalogBlue},
        {"14.0 at the lower bound", 14.5f, 14.0f, 0.65f, CatalogBlue},
        {"fainter than 14", 16.5f, 16.0f, 0.65f, CatalogBlue},
        {"5.25 at the upper bound", 5.75f, 5.25f, 3.0f, CatalogBlue},
        {"brighter than 5.25", 2.5f, 2.0f, 3.0f, CatalogBlue},
        {"BT - VT exactly 0.95 in single precision", 8.95f, 8.0f, 2.26f, CatalogBlue},
        {"BT - VT 0.96", 8.96f, 8.0f, 2.26f, CatalogRed},
        {"BT - VT 1.0", 9.0f, 8.0f, 2.26f, CatalogRed},
        {"BT only: BT sets the size", 9.0f, Absent, 1.99f, CatalogBlue},
        {"VT only", Absent, 9.0f, 1.99f, CatalogBlue},
    };
    for (const Case& c : cases) {
        const StarDot dot = catalogStarDot(star(10.0, 10.0, c.bt, c.vt));
        EXPECT_FLOAT_EQ(dot.radius, c.radius) << c.label;
        EXPECT_EQ(dot.colour, c.colour) << c.label;
        EXPECT_FALSE(dot.halo) << c.label;
    }
}

TEST(StarDots, BrightStarSizeColourAndHaloFollowMagnitude) {
    struct Case {
        double magnitude;
        float radius;
        Argb colour;
        bool halo;
    };
    // The radii follow 2.85 - 0.4 × magnitude, held between 0.54 and 3.6: -1.44 gives 3.426, while
    // 5.8 would give 0.53 and is raised. Both limits are sharp: the halo ends just before
    // magnitude 1.0, and the bright colour still includes 4.0.
    const Case cases[] = {
        {-2.5, 3.6f, TextBright, true},   {-1.875, 3.6f, TextBright, true}, {-1.44, 3.426f, TextBright, true},
        {0.0, 2.85f, TextBright, true},   {0.99, 2.454f, TextBright, true}, {1.0, 2.45f, TextBright, false},
        {3.0, 1.65f, TextBright, false},  {4.0, 1.25f, TextBright, false},  {4.01, 1.246f, DimBright, false},
        {5.8, 0.54f, DimBright, false},   {7.0, 0.54f, DimBright, false},
    };
    for (const Case& c : cases) {
        const StarDot dot = brightStarDot(c.magnitude);
        EXPECT_FLOAT_EQ(dot.radius, c.radius) << c.magnitude;
        EXPECT_EQ(dot.colour, c.colour) << c.magnitude;
        EXPECT_EQ(dot.halo, c.halo) << c.magnitude;
    }
}

TEST_F(ChartLayers, BrightStarsGetTheirDotHaloAndHitEntry) {
    // The two stars lie on either side of the halo limit at magnitude 1.0, so one must get a halo
    // and the other must not.
    const int spica = brightStarRow(L"Spica");     // magnitude 0.98
    const int antares = brightStarRow(L"Antares");  // magnitude 1.06
    ASSERT_GE(spica, 0);
    ASSERT_GE(antares, 0);
    const ObserverFrame frame = frameWithZenith(brightStarDirection(spica));
    const ChartProjection projection = projectionAt(frame, 0, {});

    drawBrightStars(surface, projection, frame, shortlist);

    const ChartPoint spicaPoint = projectToChart(projection, brightStarDirection(spica));
    const std::vector<RecordedOperation> spicaDots = dotsAt(recording, spicaPoint.x, spicaPoint.y);
    // The halo has to come first, or it would cover the dot. Its radius is 2 px larger: at
    // magnitude 0.98 the dot has radius 2.458 and the halo 4.458, so the halo is 8.916 px wide.
    ASSERT_EQ(spicaDots.size(), 2u);
    const StarDot spicaDot = brightStarDot(0.98);
    EXPECT_EQ(spicaDots[0].colour, Halo);
    EXPECT_FLOAT_EQ(spicaDots[0].width, 2 * (spicaDot.radius + 2.0f));
    EXPECT_EQ(spicaDots[1].colour, TextBright);
    EXPECT_FLOAT_EQ(spicaDots[1].width, 2 * spicaDot.radius);

    const ChartPoint antaresPoint = projectToChart(projection, brightStarDirection(antares));
    ASSERT_TRUE(antaresPoint.visible);
    const std::vector<RecordedOperation> antaresDots = dotsAt(recording, antaresPoint.x, antaresPoint.y);
    ASSERT_EQ(antaresDots.size(), 1u);
    EXPECT_EQ(antaresDots[0].colour, TextBright);

    // The index alone identifies the star here because just the bright-star layer has been drawn.
    const auto hit = std::find_if(appState.hits.begin(), appState.hits.end(),
                                  [&](const HitEntry& h) { return h.object.ref.index == spica; });
    ASSERT_NE(hit, appState.hits.end());
    EXPECT_EQ(hit->object.ref.kind, ObjectKind::Bright);
    EXPECT_EQ(hit->x, spicaPoint.x);
    EXPECT_EQ(hit->y, spicaPoint.y);
    EXPECT_EQ(hit->object.magnitude, 0.98);
    EXPECT_EQ(hit->object.direction.z, brightStarDirection(spica).z);
}

TEST_F(ChartLayers, SixteenDegreeFieldStopsAtMagnitudeTenAndFinerFieldsShowEverything) {
    // One cell, stored by magnitude except the last record: at zoom level 1 the walk stops at the
    // first star fainter than 10 and never reaches it.
    SyntheticCatalog catalog;
    // All five stars fall in cell 1460: band 20 from declination 10 and column 20 from RA 100, so
    // 20 × 72 + 20. They are within 0.1 degree of the centre, so the field edge cannot be what
    // removes one, even at level 3.
    attachSyntheticCatalog(catalog, {
                                        starOfMagnitude(100.1, 10.1, 9.5f),
                                        starOfMagnitude(100.2, 10.1, 10.0f),
                                        starOfMagnitude(100.1, 10.2, 10.01f),
                                        star(100.2, 10.2, 10.5f, Absent),  // BT only: 10.5
                                        starOfMagnitude(100.15, 10.15, 9.0f),
                                    });
    const Vector3 centre = directionFromRaDec(100.15, 10.15);
    const ObserverFrame frame = frameWithZenith(centre);
    struct Case {
        int zoom;
        std::vector<std::int32_t> drawn;
    };
    // At level 1 the star of exactly 10.0 is still drawn, and 10.01 ends the walk before the 9.0
    // star at index 4. Stopping early loses nothing only while the stars of a cell are stored
    // brightest first.
    const Case cases[] = {{1, {0, 1}}, {2, {0, 1, 2, 3, 4}}, {3, {0, 1, 2, 3, 4}}};
    for (const Case& c : cases) {
        appState.hits.clear();
        drawCatalogStars(surface, projectionAt(frame, c.zoom, centre), ChartJulianDate);
        std::vector<std::int32_t> drawn;
        for (const HitEntry& hit : appState.hits) drawn.push_back(hit.object.ref.index);
        EXPECT_EQ(drawn, c.drawn) << "zoom " << c.zoom;
    }
}

TEST_F(ChartLayers, CatalogueHitsCarryTheRecordIndexMagnitudeAndDot) {
    SyntheticCatalog catalog;
    attachSyntheticCatalog(catalog, {
                                        starOfMagnitude(40.0, -30.0, 7.0f),   // a cell far from the field
                                        star(0.3, 0.3, 9.0f, Absent),         // BT only
                                        star(359.7, -0.2, 9.0f, 8.0f),        // red, across RA 0
                                    });
    // Stored cell by cell: the far star (cell 872), RA 359.7 (cell 1295), RA 0.3 (cell 1296).
    const Vector3 centre = directionFromRaDec(0.0, 0.0);
    const ObserverFrame frame = frameWithZenith(centre);
    drawCatalogStars(surface, projectionAt(frame, 1, centre), ChartJulianDate);

    ASSERT_EQ(appState.hits.size(), 2u);
    // There is one ellipse per star and no halo, so operation i belongs to hit i in the loop
    // below.
    ASSERT_EQ(recording.operations.size(), 2u);
    for (std::size_t i = 0; i < appState.hits.size(); ++i) {
        const HitEntry& hit = appState.hits[i];
        // The index refers to the stored order, cell by cell, and not to the order in which the
        // stars were passed in.
        const StarRecord& record = catalog.stars[hit.object.ref.index];
        const StarDot expected = catalogStarDot(record);
        EXPECT_EQ(hit.object.ref.kind, ObjectKind::Catalog);
        EXPECT_EQ(hit.object.magnitude, displayMagnitude(record));
        const RecordedOperation& dot = recording.operations[i];
        EXPECT_EQ(dot.colour, expected.colour);
        EXPECT_FLOAT_EQ(dot.width, 2 * expected.radius);
        EXPECT_FLOAT_EQ(dot.x + dot.width / 2, hit.x);
        EXPECT_FLOAT_EQ(dot.y + dot.height / 2, hit.y);
    }
    // Indices 1 and 2 are expected in that order, the red star first although it was passed in
    // last.
    EXPECT_EQ(catalog.stars[appState.hits[0].object.ref.index].vtMag, 8.0f);  // cell 1295 before 1296
    EXPECT_TRUE(std::isnan(catalog.stars[appState.hits[1].object.ref.index].vtMag));
    EXPECT_EQ(recording.operations[0].colour, CatalogRed);
    EXPECT_EQ(recording.operations[1].colour, CatalogBlue);
    EXPECT_FLOAT_EQ(recording.operations[1].width, 2 * 1.99f);
}

TEST_F(ChartLayers, CatalogueStarsOfTheBrightStarTableAreDrawnOnlyAsBrightStars) {
    buildBrightHips();
    const int sirius = brightStarRow(L"Sirius");
    ASSERT_GE(sirius, 0);
    const BrightStar& row = BrightStarTable[sirius];
    constexpr std::int32_t SharedHip = 999999;  // not in the bright-star table
    ASSERT_FALSE(appState.brightHips.contains(SharedHip));
    SyntheticCatalog catalog;
    // Cells cover RA 0 to 360, so a negative RA from the bright-star table is shifted by a full
    // turn. The two stars with the same HIP number must both survive: a number is left out for
    // being in the bright-star table, not for occurring twice. The last star has HIP 0 and must be
    // drawn too.
    attachSyntheticCatalog(catalog, {
                                        star(row.ra < 0.0 ? row.ra + 360.0 : row.ra, row.dec, -1.1f, -1.1f, row.hip),
                                        star(101.0, -16.5, 8.0f, 7.5f, SharedHip),
                                        star(101.5, -16.9, 8.1f, 7.6f, SharedHip),
                                        star(101.2, -17.0, 9.5f, 9.0f, 0),
                                    });
    const Vector3 centre = brightStarDirection(sirius);
    const ObserverFrame frame = frameWithZenith(centre);
    const ChartProjection projection = projectionAt(frame, 2, centre);
    paintSkyChart(surface, projection, frame, ChartJulianDate, true, shortlist);

    const std::vector<HitEntry> catalogueHits = hitsOfKind(ObjectKind::Catalog);
    ASSERT_EQ(catalogueHits.size(), 3u);
    for (const HitEntry& hit : catalogueHits) EXPECT_NE(catalog.stars[hit.object.ref.index].hip, row.hip);

    // The field is centred on Sirius and its catalogue record has no proper motion, so both
    // sources would land on the centre. Without the exclusion this would count two hits, and a
    // click there could pick the wrong one.
    int hitsOnSirius = 0;
    for (const HitEntry& hit : appState.hits) {
        if (std::hypot(hit.x - CentreX, hit.y - CentreY) < 0.5f) {
            ++hitsOnSirius;
            EXPECT_EQ(hit.object.ref.kind, ObjectKind::Bright);
            EXPECT_EQ(hit.object.ref.index, sirius);
        }
    }
    EXPECT_EQ(hitsOnSirius, 1);
}

TEST_F(ChartLayers, CatalogueStarsMoveByProperMotionToTheChartInstant) {
    // 100 mas/yr north for 50 Julian years: 5,000 mas, about 0.0014 degree.
    const double fiftyYearsOn = J2000JulianDate + 50.0 * DaysPerJulianYear;
    SyntheticCatalog catalog;
    // The motion in RA is a real zero rather than absent, so the whole displacement is in
    // declination.
    attachSyntheticCatalog(catalog, {star(150.0, 20.0, 8.5f, 8.0f, 0, 0.0f, 100.0f)});
    const Vector3 stored = directionFromRaDec(150.0, 20.0);
    const ObserverFrame frame = frameWithZenith(stored);
    const ChartProjection projection = projectionAt(frame, 3, stored);

    drawCatalogStars(surface, projection, fiftyYearsOn);

    ASSERT_EQ(appState.hits.size(), 1u);
    const Vector3 moved = directionFromRaDec(150.0, 20.0 + 5000.0 / 3600000.0);
    const Vector3 recorded = appState.hits[0].object.direction;
    // A tolerance of 1e-15 leaves room for little more than the last bit of a double. The hit must
    // therefore hold the moved direction at full precision, not one worked back from the page
    // position.
    EXPECT_NEAR(recorded.x, moved.x, 1e-15);
    EXPECT_NEAR(recorded.y, moved.y, 1e-15);
    EXPECT_NEAR(recorded.z, moved.z, 1e-15);
    // The 0.5-degree field radius spans 250 px: north by 250 tan(0.0013889) / tan(0.5) px.
    const double expectedRise = Radius * std::tan(5000.0 / 3600000.0 * DegreesToRadians) /
                                std::tan(0.5 * DegreesToRadians);
    // Page y grows downwards, so north is a smaller y. The expected rise is about 0.694 px, far
    // above the tolerance, and a star left at its stored place would fail.
    EXPECT_NEAR(CentreY - appState.hits[0].y, expectedRise, 1e-3);
    EXPECT_NEAR(appState.hits[0].x, CentreX, 1e-3);
}

TEST_F(ChartLayers, TheCellWalkReadsOnlyCellsNearTheFieldWhereverItLies) {
    struct Case {
        const char* label;
        double ra;
        double dec;
        int zoom;
        int fewest;
        int most;
    };
    // A cell can hold stars of the field if its centre is within the field radius plus the cell's
    // own reach of about 3.54 degrees. At a pole, bands are centred 2.5, 7.5 and 12.5 degrees
    // away. Radius 8 gives a limit of 11.54 and takes two bands, 144 cells; radius 2 gives 5.54
    // and takes one, 72 cells.
    const Case cases[] = {
        {"16 degrees on the equator", 100.0, 0.0, 1, 16, 24},
        {"16 degrees across RA 0", 0.0, 40.0, 1, 16, 24},
        {"16 degrees at the north pole", 0.0, 90.0, 1, 144, 144},
        {"16 degrees at the south pole", 0.0, -90.0, 1, 144, 144},
        {"4 degrees on the equator", 100.0, 0.0, 2, 1, 8},
        {"4 degrees at the north pole", 0.0, 90.0, 2, 72, 72},
        {"1 degree at the south pole", 0.0, -90.0, 3, 72, 72},
        {"1 degree on a cell corner", 45.0, 45.0, 3, 4, 4},
    };
    for (const Case& c : cases) {
        const Vector3 centre = directionFromRaDec(c.ra, c.dec);
        // Comparing cosines spares an arc cosine for each cell. The sense is reversed: a nearer
        // cell has the larger cosine.
        const double limit = visitedCellCosineLimit(FieldRadiusTable[c.zoom]);
        int visited = 0;
        for (int cell = 0; cell < CellCount; ++cell) visited += isCatalogCellVisited(cell, centre, limit) ? 1 : 0;
        EXPECT_GE(visited, c.fewest) << c.label;
        EXPECT_LE(visited, c.most) << c.label;
    }
}

TEST_F(ChartLayers, StarsOnBothSidesOfRightAscensionZeroAreFound) {
    SyntheticCatalog catalog;
    attachSyntheticCatalog(catalog, {starOfMagnitude(359.9, 60.0, 8.0f), starOfMagnitude(0.1, 60.0, 8.0f),
                                     starOfMagnitude(355.0, 62.0, 8.0f), starOfMagnitude(6.0, 58.0, 8.0f)});
    // The first two stars are 0.1 degree of RA from the centre but lie in columns 71 and 0. A
    // plain difference of right ascensions would put the first one 359.9 degrees away and lose it.
    const Vector3 centre = directionFromRaDec(0.0, 60.0);
    const ObserverFrame frame = frameWithZenith(centre);
    drawCatalogStars(surface, projectionAt(frame, 1, centre), ChartJulianDate);
    EXPECT_EQ(appState.hits.size(), 4u);
}

TEST_F(ChartLayers, NamedBrightStarsAtLeastTenDegreesHighAreListedAtEveryZoom) {
    const int vega = brightStarRow(L"Vega");
    ASSERT_GE(vega, 0);
    const Vector3 vegaDirection = brightStarDirection(vega);
    struct Case {
        const char* label;
        double altitude;
        int zoom;
        bool listed;
    };
    // The limit of 10 degrees is inclusive. The extra 1e-9 keeps rounding in the constructed frame
    // from leaving the star just below it.
    const Case cases[] = {
        {"10 degrees high", 10.0 + 1e-9, 0, true},
        {"9.9 degrees high", 9.9, 0, false},
        {"10 degrees high, field elsewhere", 10.0 + 1e-9, 1, true},
        {"9.9 degrees high, field elsewhere", 9.9, 1, false},
    };
    for (const Case& c : cases) {
        const ObserverFrame frame = frameWithAltitude(vegaDirection, c.altitude);
        // This checks that the frame really puts Vega on the intended side of the limit, so that a
        // failure further down points to the listing rule.
        ASSERT_EQ(altitudeOf(frame, vegaDirection) >= 10.0, c.listed) << c.label;
        shortlist.clear();
        appState.hits.clear();
        drawBrightStars(surface, projectionAt(frame, c.zoom, frame.zenith), frame, shortlist);
        EXPECT_EQ(listed(shortlist, ObjectKind::Bright, vega), c.listed) << c.label;
        const bool drawn = std::any_of(appState.hits.begin(), appState.hits.end(),
                                       [&](const HitEntry& h) { return h.object.ref.index == vega; });
        // The magnified field is centred on the zenith with a radius of 8 degrees, and Vega is
        // about 80 degrees from there. It is then listed without being drawn.
        EXPECT_EQ(drawn, c.zoom == 0) << c.label;
    }
}

TEST_F(ChartLayers, OnlyNamedStarsBrighterThan165AreListed) {
    const int bellatrix = brightStarRow(L"Bellatrix");  // 1.64
    const int elnath = brightStarRow(L"Elnath");        // 1.65
    ASSERT_GE(bellatrix, 0);
    ASSERT_GE(elnath, 0);
    const ObserverFrame frame = frameWithZenith(brightStarDirection(bellatrix));
    // Elnath must be high enough to be listed, so that its magnitude is the one reason left for
    // its absence. The limit is strict: 1.64 is in and 1.65 is out.
    ASSERT_GT(altitudeOf(frame, brightStarDirection(elnath)), 10.0);
    drawBrightStars(surface, projectionAt(frame, 0, {}), frame, shortlist);
    EXPECT_TRUE(listed(shortlist, ObjectKind::Bright, bellatrix));
    EXPECT_FALSE(listed(shortlist, ObjectKind::Bright, elnath));
    for (const SkyObject& object : shortlist) {
        const BrightStar& row = BrightStarTable[object.ref.index];
        EXPECT_NE(row.name[0], L'\0');
        EXPECT_LT(row.magnitude, 1.65);
        EXPECT_GE(altitudeOf(frame, object.direction), 10.0);
    }
}

TEST_F(ChartLayers, PlanetsAtLeastTenDegreesHighAreListedWhetherOrNotDrawn) {
    constexpr int Jupiter = 4;
    const Vector3 jupiter = bodyDirection(Jupiter, ChartJulianDate);
    struct Case {
        const char* label;
        double altitude;
        int zoom;
        bool listed;
        bool drawn;
    };
    // Being listed and being drawn are independent. At 9.9 degrees the planet is above the horizon
    // and is drawn on the full sky, but not listed. At altitude 40 it is 50 degrees from the
    // zenith, outside the 8-degree radius, yet still listed.
    const Case cases[] = {
        {"10 degrees high", 10.0 + 1e-9, 0, true, true},
        {"9.9 degrees high", 9.9, 0, false, true},
        {"40 degrees high, outside the field", 40.0, 1, true, false},
    };
    for (const Case& c : cases) {
        const ObserverFrame frame = frameWithAltitude(jupiter, c.altitude);
        shortlist.clear();
        appState.hits.clear();
        recording.operations.clear();
        drawPlanets(surface, projectionAt(frame, c.zoom, frame.zenith), frame, ChartJulianDate, shortlist);
        EXPECT_EQ(listed(shortlist, ObjectKind::Body, Jupiter), c.listed) << c.label;
        const bool drawn = std::any_of(appState.hits.begin(), appState.hits.end(),
                                       [&](const HitEntry& h) { return h.object.ref.index == Jupiter; });
        EXPECT_EQ(drawn, c.drawn) << c.label;
        const bool named = std::any_of(recording.operations.begin(), recording.operations.end(),
                                       [](const RecordedOperation& op) { return op.text == L"Jupiter"; });
        EXPECT_EQ(named, c.drawn) << c.label;
    }
}

TEST_F(ChartLayers, TheSunIsNeverDrawnOrListed) {
    constexpr int Sun = 2;
    // With the Sun in the zenith a dot for it would fall exactly on the chart centre, which the
    // dotsAt check below relies on.
    const ObserverFrame frame = frameWithZenith(bodyDirection(Sun, ChartJulianDate));
    drawPlanets(surface, projectionAt(frame, 0, {}), frame, ChartJulianDate, shortlist);

    EXPECT_FALSE(listed(shortlist, ObjectKind::Body, Sun));
    EXPECT_FALSE(shortlist.empty());  // Mercury and Venus stand high near the Sun in January 2025
    const std::vector<HitEntry> bodies = hitsOfKind(ObjectKind::Body);
    EXPECT_FALSE(bodies.empty());
    for (const HitEntry& hit : bodies) EXPECT_NE(hit.object.ref.index, Sun);
    EXPECT_TRUE(dotsAt(recording, CentreX, CentreY).empty());
    for (const RecordedOperation& op : recording.operations) EXPECT_NE(op.text, L"Sun");
}

TEST_F(ChartLayers, PlanetsAreDrawnWithDiscRingAndNameInTheInterfaceLanguage) {
    constexpr int Jupiter = 4;
    struct Case {
        bool spanish;
        const wchar_t* name;
    };
    const Case cases[] = {{false, L"Jupiter"}, {true, L"J\u00fapiter"}};
    const Vector3 jupiter = bodyDirection(Jupiter, ChartJulianDate);
    const ObserverFrame frame = frameWithZenith(jupiter);
    for (const Case& c : cases) {
        appState.spanish = c.spanish;
        appState.hits.clear();
        recording.operations.clear();
        drawPlanets(surface, projectionAt(frame, 0, {}), frame, ChartJulianDate, shortlist);

        const auto name = std::find_if(recording.operations.begin(), recording.operations.end(),
                                       [&](const RecordedOperation& op) { return op.text == c.name; });
        ASSERT_NE(name, recording.operations.end()) << c.spanish;
        // The disc and the ring are read at the two places before the name, so the name must not
        // be among the first two operations.
        ASSERT_GE(name - recording.operations.begin(), 2);
        const RecordedOperation& disc = name[-2];
        const RecordedOperation& ring = name[-1];
        const float x = CentreX;  // Jupiter in the zenith
        const float y = CentreY;
        EXPECT_EQ(disc.kind, DrawingKind::FillEllipse);
        // A rectangle starts one radius left of and above the centre: radius 3.9 gives a width of
        // 7.8, and the ring's radius of 6 gives 12. The name begins 8 px to the right, clear of
        // the ring.
        EXPECT_FLOAT_EQ(disc.x, x - 3.9f);
        EXPECT_FLOAT_EQ(disc.y, y - 3.9f);
        EXPECT_FLOAT_EQ(disc.width, 7.8f);
        EXPECT_FLOAT_EQ(disc.height, 7.8f);
        EXPECT_EQ(disc.colour, PlanetColour);
        EXPECT_EQ(ring.kind, DrawingKind::StrokeEllipse);
        EXPECT_FLOAT_EQ(ring.x, x - 6.0f);
        EXPECT_FLOAT_EQ(ring.y, y - 6.0f);
        EXPECT_FLOAT_EQ(ring.width, 12.0f);
        EXPECT_EQ(ring.colour, PlanetColour);
        EXPECT_FLOAT_EQ(ring.penWidth, 1.0f);
        EXPECT_FLOAT_EQ(name->x, x + 8.0f);
        EXPECT_FLOAT_EQ(name->y, y - 9.0f);
        EXPECT_FLOAT_EQ(name->width, 95.0f);
        EXPECT_FLOAT_EQ(name->height, 20.0f);
        EXPECT_FLOAT_EQ(name->style.size, 13.0f);
        EXPECT_EQ(name->style.colour, PlanetColour);
        EXPECT_TRUE(name->style.bold);
        EXPECT_FALSE(name->style.serif);
        EXPECT_FALSE(name->style.centred);

        const auto hit = std::find_if(appState.hits.begin(), appState.hits.end(),
                                      [](const HitEntry& h) { return h.object.ref.index == Jupiter; });
        ASSERT_NE(hit, appState.hits.end());
        EXPECT_EQ(hit->object.ref.kind, ObjectKind::Body);
        // A body's hit stores 0 in place of a brightness, so this field must not be used to
        // compare planets with stars.
        EXPECT_EQ(hit->object.magnitude, 0.0);
    }
}

TEST_F(ChartLayers, WithoutValidPlanetsTheChartDrawsAndListsNoPlanet) {
    const Vector3 jupiter = bodyDirection(4, ChartJulianDate);
    const ObserverFrame frame = frameWithZenith(jupiter);
    const ChartProjection projection = projectionAt(frame, 0, {});
    struct Case {
        bool planetsValid;
        bool planets;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        // appState.hits is deliberately left alone. The first pass fills it with planets, so the
        // second pass finds none only if paintSkyChart starts a new hit list itself.
        shortlist.clear();
        recording.operations.clear();
        paintSkyChart(surface, projection, frame, ChartJulianDate, c.planetsValid, shortlist);
        EXPECT_EQ(!hitsOfKind(ObjectKind::Body).empty(), c.planets) << c.planetsValid;
        EXPECT_EQ(std::any_of(shortlist.begin(), shortlist.end(),
                              [](const SkyObject& o) { return o.ref.kind == ObjectKind::Body; }),
                  c.planets)
            << c.planetsValid;
        EXPECT_EQ(std::any_of(recording.operations.begin(), recording.operations.end(),
                              [](const RecordedOperation& op) { return op.colour == PlanetColour; }),
                  c.planets)
            << c.planetsValid;
        // Invalid planets must not take the star layers with them, so bright stars are expected in
        // both passes.
        EXPECT_FALSE(hitsOfKind(ObjectKind::Bright).empty()) << c.planetsValid;
    }
}
