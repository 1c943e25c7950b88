// The cost of the sky computations a paint may trigger: one uncached Tonight search (up to 721
// Sun altitudes, each with a full observer frame and an Earth-Moon barycentre solution, of which
// the search skips those that cannot matter) and one observer frame.
#include <benchmark/benchmark.h>

#include "sky/evening.h"
#include "sky/observer_frame.h"

namespace {

constexpr ChartInstant GreenwichMidnight = 1735689600;  // 2025-01-01 00:00 UTC, local mean midnight at 0 E

// Svalbard at midsummer finds no crossing, so the search looks for the lowest Sun.
void BM_SearchEveningFullDay(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchEvening(1749941850, 78.2232, 15.6267));
    }
}
BENCHMARK(BM_SearchEveningFullDay);

// The slowest searches of a sweep over latitudes every half degree and every third day of 2025:
// the lowest midsummer Sun 7 degrees above -12, and a Sun that circles close to -12 all day.
void BM_SearchEveningMidsummer65North(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchEvening(1750464000, 65.0, 0.0));
    }
}
BENCHMARK(BM_SearchEveningMidsummer65North);

void BM_SearchEveningNearSouthPole(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchEvening(1760572800, -89.5, 0.0));
    }
}
BENCHMARK(BM_SearchEveningNearSouthPole);

// Greenwich in winter stops at the 17:25 crossing after 327 altitudes.
void BM_SearchEveningGreenwichWinter(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchEvening(GreenwichMidnight, 51.4779, 0.0));
    }
}
BENCHMARK(BM_SearchEveningGreenwichWinter);

void BM_ComputeObserverFrame(benchmark::State& state) {
    double jd = julianDate(GreenwichMidnight);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computeObserverFrame(jd, 51.4779, 0.0));
        jd += 1.0 / 1440.0;  // a new minute each time, as in the search
    }
}
BENCHMARK(BM_ComputeObserverFrame);

}  // namespace
