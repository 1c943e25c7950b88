// What one keystroke in the find box costs: a search of every name for a short text (one letter,
// the longest list), a whole name, and the 64 characters the field keeps at most, which match
// nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "data/name_search.h"

namespace {

void BM_FindOneLetter(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(findObjectsByName(L"s", false));
}
BENCHMARK(BM_FindOneLetter);

void BM_FindWholeName(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(findObjectsByName(L"J\u00fapiter", true));
}
BENCHMARK(BM_FindWholeName);

void BM_FindLongestField(benchmark::State& state) {
    const std::wstring text(64, L'x');
    for (auto _ : state) benchmark::DoNotOptimize(findObjectsByName(text, false));
}
BENCHMARK(BM_FindLongestField);

}  // namespace
