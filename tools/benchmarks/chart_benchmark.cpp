// The computation of one chart paint, without rasterising: paintSkyChart on a recording surface,
// at full sky and in 16-, 4- and 1-degree fields on the celestial equator and at the north
// celestial pole, with the real embedded catalogue. Each field is centred near the zenith of a
// site chosen for it, so the whole field is above the horizon.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/app_state.h"
#include "chart/sky_chart_painter.h"
#include "data/catalog_resource.h"
#include "page/recording_surface.h"
#include "sky/observer_frame.h"

namespace {

constexpr ChartInstant GreenwichMidnight = 1735689600;  // 2025-01-01 00:00 UTC
constexpr float ChartCentre = 400.0f;
constexpr float ChartRadius = 350.0f;

struct ChartCase {
    double ra;   // field centre, degrees
    double dec;
    int zoom;
};

void BM_PaintSkyChart(benchmark::State& state, ChartCase chart) {
    const ResourceBytes resource = findCatalogResource();
    if (!attachCatalog(resource.data, resource.size)) {
        state.SkipWithError("the embedded catalogue is not valid");
        return;
    }
    buildBrightHips();

    // A site with the field centre in its zenith: latitude = declination, sidereal angle = RA.
    const double jd = julianDate(GreenwichMidnight);
    const double longitude = std::remainder(chart.ra - meanSiderealAngle(jd, 0.0), 360.0);
    const ObserverFrame frame = computeObserverFrame(jd, chart.dec, longitude);
    appState.zoom = chart.zoom;
    appState.viewCentre = directionFromRaDec(chart.ra, chart.dec);
    appState.chartCentreX = ChartCentre;
    appState.chartCentreY = ChartCentre;
    appState.chartRadius = ChartRadius;
    appState.hasSelection = false;

    RecordingSurface recording;
    const DrawingSurface surface = recordingSurfaceFor(recording);
    Shortlist shortlist;
    for (auto _ : state) {
        recording.operations.clear();
        shortlist.clear();
        const ChartProjection projection = setupProjection(frame, appState.viewCentre, ChartCentre, ChartCentre,
                                                           ChartRadius, FieldRadiusTable[chart.zoom]);
        paintSkyChart(surface, projection, frame, jd, true, shortlist);
        benchmark::DoNotOptimize(appState.hits.data());
    }
    state.counters["hits"] = static_cast<double>(appState.hits.size());
    state.counters["operations"] = static_cast<double>(recording.operations.size());
}

// Full sky at latitude 51.5 N (the view centre plays no part).
BENCHMARK_CAPTURE(BM_PaintSkyChart, FullSky, ChartCase{0.0, 51.4779, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field16Equator, ChartCase{100.0, 0.0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field4Equator, ChartCase{100.0, 0.0, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field1Equator, ChartCase{100.0, 0.0, 3})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field16Pole, ChartCase{0.0, 90.0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field4Pole, ChartCase{0.0, 90.0, 2})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PaintSkyChart, Field1Pole, ChartCase{0.0, 90.0, 3})->Unit(benchmark::kMicrosecond);

}  // namespace
