// One chart paint at full sky and in 16-, 4- and 1-degree fields on the celestial equator and at
// the north celestial pole, with the real embedded catalogue: on a recording surface (the
// computation alone) and rasterised by Cairo into a 1030 x 742 bitmap. Each field is centred near
// the zenith of a site chosen for it, so the whole field is above the horizon.
#include <benchmark/benchmark.h>

#include <cmath>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "chart/sky_chart_painter.h"
#include "data/catalog_resource.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "sky/observer_frame.h"

namespace {

constexpr ChartInstant GreenwichMidnight = 1735689600;  // 2025-01-01 00:00 UTC
constexpr int PictureWidth = 1030;
constexpr int PictureHeight = 742;
constexpr float ChartCentreX = 515.0f;
constexpr float ChartCentreY = 371.0f;
constexpr float ChartRadius = 341.0f;

struct ChartCase {
    double ra;   // field centre, degrees
    double dec;
    int zoom;
};

// Attaches the catalogue and sets the state and frame for the case; false when the catalogue is bad.
bool prepareChart(benchmark::State& state, const ChartCase& chart, ObserverFrame& frame, double& jd) {
    const ResourceBytes resource = findCatalogResource();
    if (!attachCatalog(resource.data, resource.size)) {
        state.SkipWithError("the embedded catalogue is not valid");
        return false;
    }
    buildBrightHips();

    // A site with the field centre in its zenith: latitude = declination, sidereal angle = RA.
    jd = julianDate(GreenwichMidnight);
    const double longitude = std::remainder(chart.ra - meanSiderealAngle(jd, 0.0), 360.0);
    frame = computeObserverFrame(jd, chart.dec, longitude);
    appState.zoom = chart.zoom;
    appState.viewCentre = directionFromRaDec(chart.ra, chart.dec);
    appState.chartCentreX = ChartCentreX;
    appState.chartCentreY = ChartCentreY;
    appState.chartRadius = ChartRadius;
    appState.hasSelection = false;
    return true;
}

void paintOnce(const DrawingSurface& surface, const ChartCase& chart, const ObserverFrame& frame, double jd,
               Shortlist& shortlist) {
    shortlist.clear();
    const ChartProjection projection = setupProjection(frame, appState.viewCentre, ChartCentreX, ChartCentreY,
                                                       ChartRadius, FieldRadiusTable[chart.zoom]);
    paintSkyChart(surface, projection, frame, jd, true, shortlist);
    benchmark::DoNotOptimize(appState.hits.data());
}

void BM_PaintSkyChart(benchmark::State& state, ChartCase chart) {
    ObserverFrame frame;
    double jd;
    if (!prepareChart(state, chart, frame, jd)) return;
    RecordingSurface recording;
    const DrawingSurface surface = recordingSurfaceFor(recording);
    Shortlist shortlist;
    for (auto _ : state) {
        recording.operations.clear();
        paintOnce(surface, chart, frame, jd, shortlist);
    }
    state.counters["hits"] = static_cast<double>(appState.hits.size());
    state.counters["operations"] = static_cast<double>(recording.operations.size());
}

void BM_PaintSkyChartCairo(benchmark::State& state, ChartCase chart) {
    ObserverFrame frame;
    double jd;
    if (!prepareChart(state, chart, frame, jd)) return;
    BitmapSurface* bitmap = createBitmapSurface(PictureWidth, PictureHeight);
    const DrawingSurface surface = bitmapDrawingSurface(bitmap);
    Shortlist shortlist;
    for (auto _ : state) {
        clearSurface(surface, PageBackground);
        paintOnce(surface, chart, frame, jd, shortlist);
    }
    destroyBitmapSurface(bitmap);
    state.counters["hits"] = static_cast<double>(appState.hits.size());
}

// Full sky at latitude 51.5 N (the view centre plays no part), then the fields.
#define ORLENDIS_CHART_CASE(name, chartCase)                                                        \
    BENCHMARK_CAPTURE(BM_PaintSkyChart, name, chartCase)->Unit(benchmark::kMicrosecond);            \
    BENCHMARK_CAPTURE(BM_PaintSkyChartCairo, name, chartCase)->Unit(benchmark::kMicrosecond)

ORLENDIS_CHART_CASE(FullSky, (ChartCase{0.0, 51.4779, 0}));
ORLENDIS_CHART_CASE(Field16Equator, (ChartCase{100.0, 0.0, 1}));
ORLENDIS_CHART_CASE(Field4Equator, (ChartCase{100.0, 0.0, 2}));
ORLENDIS_CHART_CASE(Field1Equator, (ChartCase{100.0, 0.0, 3}));
ORLENDIS_CHART_CASE(Field16Pole, (ChartCase{0.0, 90.0, 1}));
ORLENDIS_CHART_CASE(Field4Pole, (ChartCase{0.0, 90.0, 2}));
ORLENDIS_CHART_CASE(Field1Pole, (ChartCase{0.0, 90.0, 3}));

}  // namespace
