// The catalogue walk of the chart painter on the real embedded catalogue: in every kind of field
// it finds exactly the stars a scan of all 2,539,913 records finds, while reading only the few
// cells near the field.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "chart/sky_chart_painter.h"
#include "data/catalog_resource.h"
#include "data/star_catalog.h"
#include "page/surface/recording_surface.h"
#include "sky/observer_frame.h"
#include "tests/support/app_state_scope.h"

namespace {

// Compares two ways of finding the catalogue stars in a chart field: the painter, run against a
// recording surface, and a plain scan of the record array. Both read the catalogue and the bright
// HIP set from appState, so the fixture attaches the one and builds the other before a test
// starts. For each field the test sets the zoom, projects, counts the cells near the field,
// paints, and then takes the painter's result from the hits it leaves in appState.
constexpr float CentreX = 400.0f;
constexpr float CentreY = 400.0f;
constexpr float Radius = 350.0f;
const double ChartJulianDate = julianDate(1735689600);  // 2025-01-01 00:00 UTC

// Angles are in degrees; zoom also picks the field radius from FieldRadiusTable. The cell bounds
// are inclusive, so the equal pairs at the poles, such as 144 and 144, demand an exact count.
struct FieldCase {
    const char* label;
    double ra;
    double dec;
    int zoom;
    int fewestCells;
    int mostCells;
};

// A site with the field centre near its zenith at the chart instant: latitude = declination and
// local sidereal angle = right ascension (the poles from latitude +-90).
ObserverFrame frameUnder(double ra, double dec) {
    // Folds the longitude into -180..180: with ra 359.6 and a Greenwich angle of 100, the
    // difference 259.6 becomes -100.4.
    const double longitude = std::remainder(ra - meanSiderealAngle(ChartJulianDate, 0.0), 360.0);
    return computeObserverFrame(ChartJulianDate, dec, longitude);
}

// The catalogue records the painter must show, by scanning every record with the painter's rules.
std::vector<std::int32_t> scanAllRecords(const ChartProjection& projection, int zoom) {
    std::vector<std::int32_t> shown;
    for (std::uint32_t i = 0; i < CatalogStarCount; ++i) {
        const StarRecord& record = appState.catalogStars[i];
        // The magnitude limit holds at zoom 1 only; at deeper zooms faint stars count too.
        if (zoom == 1 && displayMagnitude(record) > FieldMagnitudeLimit) continue;
        // A hip of 0 means the record has no HIP number, so it can't be a bright-table star.
        if (record.hip != 0 && appState.brightHips.contains(record.hip)) continue;
        if (projectToChart(projection, catalogStarDirection(record, ChartJulianDate)).visible) {
            shown.push_back(static_cast<std::int32_t>(i));
        }
    }
    return shown;
}

class ChartCatalogCompleteness : public ::testing::Test {
protected:
    void SetUp() override {
        const ResourceBytes resource = findCatalogResource();
        ASSERT_TRUE(attachCatalog(resource.data, resource.size));
        buildBrightHips();
        appState.hasSelection = false;
        appState.chartCentreX = CentreX;
        appState.chartCentreY = CentreY;
        appState.chartRadius = Radius;
    }

    AppStateScope stateScope;
};

}  // namespace

TEST_F(ChartCatalogCompleteness, EveryFieldShowsWhatAScanOfTheWholeCatalogueShows) {
    const FieldCase cases[] = {
        {"16 degrees on the equator", 100.0, 0.0, 1, 16, 24},
        {"16 degrees at the north celestial pole", 0.0, 90.0, 1, 144, 144},
        {"16 degrees at the south celestial pole", 0.0, -90.0, 1, 144, 144},
        {"16 degrees across RA 0", 359.6, 35.0, 1, 16, 24},
        {"4 degrees in Orion", 83.8, -5.4, 2, 1, 8},
        {"4 degrees at the north celestial pole", 0.0, 90.0, 2, 72, 72},
        {"1 degree across RA 0 on the equator", 0.0, 0.2, 3, 1, 8},
    };
    for (const FieldCase& c : cases) {
        const Vector3 centre = directionFromRaDec(c.ra, c.dec);
        const ObserverFrame frame = frameUnder(c.ra, c.dec);
        // With the centre this near the zenith, the horizon can't cut into a field, which matters
        // because the scan has no horizon rule of its own.
        ASSERT_GT(altitudeOf(frame, centre), 89.0) << c.label;
        // The painter isn't handed the zoom as an argument, so appState must hold it before
        // painting.
        appState.zoom = c.zoom;
        const ChartProjection projection =
            setupProjection(frame, centre, CentreX, CentreY, Radius, FieldRadiusTable[c.zoom]);

        const double limit = visitedCellCosineLimit(projection.fieldRadius);
        int visitedCells = 0;
        for (int cell = 0; cell < CellCount; ++cell) visitedCells += isCatalogCellVisited(cell, centre, limit) ? 1 : 0;
        EXPECT_GE(visitedCells, c.fewestCells) << c.label;
        EXPECT_LE(visitedCells, c.mostCells) << c.label;

        RecordingSurface recording;
        Shortlist shortlist;
        paintSkyChart(recordingSurfaceFor(recording), projection, frame, ChartJulianDate, true, shortlist);
        std::vector<std::int32_t> painted;
        // Hits of other kinds are skipped, as the scan covers catalogue records alone.
        for (const HitEntry& hit : appState.hits) {
            if (hit.object.ref.kind == ObjectKind::Catalog) painted.push_back(hit.object.ref.index);
        }

        const std::vector<std::int32_t> expected = scanAllRecords(projection, c.zoom);
        EXPECT_FALSE(expected.empty()) << c.label;
        // Vector equality also checks order and duplicates: hits must come in ascending record
        // index, each once.
        EXPECT_EQ(painted, expected) << c.label << ": " << painted.size() << " painted, " << expected.size()
                                     << " in the scan";
    }
}
