// The cost of the sky computations a paint may trigger: one uncached Tonight search (up to 722
// Sun altitudes, each with a full observer frame and an Earth-Moon barycentre solution) and one
// observer frame.
#include <benchmark/benchmark.h>

#include "sky/evening.h"
#include "sky/observer_frame.h"

namespace {

constexpr ChartInstant GreenwichMidnight = 1735689600;  // 2025-01-01 00:00 UTC, local mean midnight at 0 E

// Svalbard at midsummer finds no crossing, so the search runs its full length (722 altitudes).
void BM_SearchEveningFullDay(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(searchEvening(1749941850, 78.2232, 15.6267));
    }
}
BENCHMARK(BM_SearchEveningFullDay);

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
