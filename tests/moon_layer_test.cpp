// The Moon on the chart: the outline of its lit part, its size at full sky and in magnified
// fields, its place in the drawing order and the hits, and the objects its opaque disc hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "chart/sky_chart_painter.h"
#include "data/catalog_state.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "sky/moon.h"
#include "sky/planets.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/synthetic_catalog.h"
#include "tests/support/test_vectors.h"

namespace {

constexpr float CentreX = 320.0f;
constexpr float CentreY = 240.0f;
constexpr float Radius = 200.0f;
constexpr double Pi = 3.14159265358979323846;
const double FullMoonDate = julianDate(1736807220);  // 2025-01-13 22:27 UTC, full

// The area of a polygon given as x, y pairs (shoelace formula), and its centroid.
struct Shape {
    double area = 0.0;
    double x = 0.0;
    double y = 0.0;
};

Shape shapeOf(const std::vector<float>& xy) {
    Shape shape;
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double x0 = xy[2 * i], y0 = xy[2 * i + 1];
        const double x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
        const double crossing = x0 * y1 - x1 * y0;
        shape.area += crossing / 2;
        shape.x += (x0 + x1) * crossing;
        shape.y += (y0 + y1) * crossing;
    }
    shape.x /= 6 * shape.area;
    shape.y /= 6 * shape.area;
    shape.area = std::fabs(shape.area);
    return shape;
}

}  // namespace

// The lit part covers the lit fraction of the disc and lies on the side of the bright limb, which
// faces the Sun: a crescent, the quarter's half disc (its terminator straight through the centre),
// a gibbous Moon and the full disc.
TEST(MoonLayer, LitOutlineCoversTheLitFractionOnTheSunsSide) {
    const float x = 100.0f, y = 50.0f, r = 40.0f;
    const double sunwardX = 0.6, sunwardY = -0.8;
    for (const double k : {0.03, 0.25, 0.5, 0.8, 1.0}) {
        std::vector<float> outline;
        moonLitOutline(x, y, r, sunwardX, sunwardY, k, outline);
        const Shape lit = shapeOf(outline);
        EXPECT_NEAR(lit.area / (Pi * r * r), k, 0.005) << k;
        // Every point lies on the disc, and the centroid lies toward the Sun (at the centre when full).
        for (std::size_t i = 0; i < outline.size(); i += 2) {
            EXPECT_LE(std::hypot(outline[i] - x, outline[i + 1] - y), r + 1e-3) << k;
        }
        const double towardSun = (lit.x - x) * sunwardX + (lit.y - y) * sunwardY;
        const double across = (lit.x - x) * -sunwardY + (lit.y - y) * sunwardX;
        if (k < 1.0) {
            EXPECT_GT(towardSun, 0.1 * r * (1.0 - k)) << k;
        }
        EXPECT_NEAR(across, 0.0, 1e-3) << k;
    }
    // At the quarter the terminator runs through the centre, across the Sun's direction.
    std::vector<float> quarter;
    moonLitOutline(x, y, r, 1.0, 0.0, 0.5, quarter);
    for (std::size_t i = 2 * 33; i < quarter.size(); i += 2) EXPECT_NEAR(quarter[i], x, 1e-3);
}

// At full sky the disc is the symbol, larger than a planet's ring (6); in magnified fields it grows
// to its true size once that is larger: about 0.26 degrees of a 0.5-degree field radius.
TEST(MoonLayer, DiscIsTheSymbolAtFullSkyAndTrueSizeInMagnifiedFields) {
    const ObserverFrame frame = frameWithZenith({0.0, 0.6, 0.8});
    const double semidiameter = 0.26;
    const float fieldRadii[] = {90.0f, 8.0f, 2.0f, 0.5f};
    const float expected[] = {MoonSymbolRadius, MoonSymbolRadius,
                              static_cast<float>(Radius * std::tan(0.26 * DegreesToRadians) / std::tan(2.0 * DegreesToRadians)),
                              static_cast<float>(Radius * std::tan(0.26 * DegreesToRadians) / std::tan(0.5 * DegreesToRadians))};
    for (int zoom = 0; zoom < 4; ++zoom) {
        const ChartProjection projection = setupProjection(frame, frame.zenith, CentreX, CentreY, Radius, fieldRadii[zoom]);
        EXPECT_NEAR(moonDiscRadius(projection, semidiameter), expected[zoom], 1e-3) << zoom;
    }
    EXPECT_GT(MoonSymbolRadius, 6.0f);
}

namespace {

class MoonOnTheChart : public ::testing::Test {
protected:
    void SetUp() override {
        appState.catalogIndex = nullptr;
        appState.catalogStars = nullptr;
        buildBrightHips();
        appState.site = ObservingSite{};
        appState.hasSelection = false;
        appState.spanish = false;
        appState.chartCentreX = CentreX;
        appState.chartCentreY = CentreY;
        appState.chartRadius = Radius;
    }

    void paint(const ObserverFrame& frame, int zoom, Vector3 viewCentre, double jd, bool valid = true) {
        appState.zoom = zoom;
        const ChartProjection projection =
            setupProjection(frame, viewCentre, CentreX, CentreY, Radius, FieldRadiusTable[zoom]);
        recording.operations.clear();
        shortlist.clear();
        paintSkyChart(recordingSurfaceFor(recording), projection, frame, jd, valid, shortlist);
    }

    AppStateScope stateScope;
    RecordingSurface recording;
    Shortlist shortlist;
    const Vector3 moon = moonPlace(FullMoonDate, 51.4779, 0.0).topocentric;
};

// Catalogue stars at these offsets (degrees, in right ascension and declination) from the Moon.
void attachStarsNear(SyntheticCatalog& catalog, Vector3 centre, const std::vector<std::pair<double, double>>& offsets) {
    const RaDec at = raDecFromDirection(centre);
    std::vector<StarRecord> records;
    for (const auto& offset : offsets) {
        StarRecord record{};
        record.raE8 = std::llround(std::fmod(at.ra + offset.first / std::cos(at.dec * DegreesToRadians) + 360.0, 360.0) * 1e8);
        record.decE8 = std::llround((at.dec + offset.second) * 1e8);
        record.btMag = 9.0f;
        record.vtMag = 8.5f;
        record.pmRa = record.pmDec = std::bit_cast<float>(AbsentValueBits);
        records.push_back(record);
    }
    attachSyntheticCatalog(catalog, std::move(records));
}

}  // namespace

// The Moon comes after the planets: an opaque disc in the unlit colour, its lit part over it and
// its name; its hit comes last, with its disc's radius, and it is listed once 10 degrees high.
TEST_F(MoonOnTheChart, DrawnAfterThePlanetsAsAnOpaqueDiscWithItsLitPartAndName) {
    const ObserverFrame frame = frameWithAltitude(moon, 40.0);
    paint(frame, 0, {}, FullMoonDate);
    const ChartProjection projection = setupProjection(frame, {}, CentreX, CentreY, Radius, FullSkyFieldRadius);
    const ChartPoint at = projectToChart(projection, moon);
    ASSERT_TRUE(at.visible);

    std::size_t lastPlanet = 0, disc = 0, lit = 0, name = 0;
    for (std::size_t i = 0; i < recording.operations.size(); ++i) {
        const RecordedOperation& op = recording.operations[i];
        if (op.colour == PlanetColour || op.style.colour == PlanetColour) lastPlanet = i;
        if (op.kind == DrawingKind::FillEllipse && op.colour == GridLine) disc = i;
        if (op.kind == DrawingKind::Polygon) lit = i;
        if (op.kind == DrawingKind::TextBox && op.text == L"Moon") name = i;
    }
    ASSERT_GT(disc, 0u);
    EXPECT_LT(lastPlanet, disc);
    EXPECT_EQ(lit, disc + 1);
    EXPECT_EQ(name, lit + 1);
    const RecordedOperation& discOp = recording.operations[disc];
    EXPECT_EQ(discOp.colour >> 24, 0xFFu);  // opaque
    EXPECT_NEAR(discOp.x + discOp.width / 2, at.x, 1e-3);
    EXPECT_NEAR(discOp.width, 2 * MoonSymbolRadius, 1e-3);
    EXPECT_EQ(recording.operations[lit].colour, TextBright);
    // Nearly full: the lit part is nearly the whole disc.
    EXPECT_GT(shapeOf(recording.operations[lit].points).area, 0.97 * Pi * MoonSymbolRadius * MoonSymbolRadius);

    ASSERT_FALSE(appState.hits.empty());
    const HitEntry& last = appState.hits.back();
    EXPECT_EQ(last.object.ref.kind, ObjectKind::Moon);
    EXPECT_FLOAT_EQ(last.radius, MoonSymbolRadius);
    EXPECT_FLOAT_EQ(last.x, at.x);
    ASSERT_FALSE(shortlist.empty());
    EXPECT_EQ(shortlist.back().ref.kind, ObjectKind::Moon);

    appState.spanish = true;
    paint(frameWithAltitude(moon, 9.9), 0, {}, FullMoonDate);
    EXPECT_TRUE(std::any_of(recording.operations.begin(), recording.operations.end(),
                            [](const RecordedOperation& op) { return op.text == L"Luna"; }));
    EXPECT_TRUE(std::none_of(shortlist.begin(), shortlist.end(),
                             [](const SkyObject& o) { return o.ref.kind == ObjectKind::Moon; }));
}

// In the 1-degree field a star behind the disc is not a hit (no click or arrow key reaches it);
// one just beyond the limb still is. Outside the model's years there is no Moon at all.
TEST_F(MoonOnTheChart, WhatTheDiscCoversIsNoHit) {
    SyntheticCatalog catalog;
    attachStarsNear(catalog, moon, {{0.1, 0.05}, {0.0, 0.36}});  // behind the disc, beyond its limb
    paint(frameWithAltitude(moon, 40.0), 3, moon, FullMoonDate);
    int catalogueHits = 0, moonHits = 0;
    for (const HitEntry& hit : appState.hits) {
        if (hit.object.ref.kind == ObjectKind::Catalog) ++catalogueHits;
        if (hit.object.ref.kind == ObjectKind::Moon) ++moonHits;
    }
    EXPECT_EQ(moonHits, 1);
    EXPECT_EQ(catalogueHits, 1);
    EXPECT_GT(appState.hits.back().radius, 90.0f);  // about half the field's radius

    paint(frameWithAltitude(moon, 40.0), 3, moon, FullMoonDate, false);
    EXPECT_TRUE(std::none_of(appState.hits.begin(), appState.hits.end(),
                             [](const HitEntry& h) { return h.object.ref.kind == ObjectKind::Moon; }));
    EXPECT_TRUE(std::none_of(recording.operations.begin(), recording.operations.end(),
                             [](const RecordedOperation& op) { return op.kind == DrawingKind::Polygon; }));
}
