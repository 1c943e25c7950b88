// Start-up cost of accepting the embedded star catalogue: the format checks read only the
// 10,372-byte cell index, never the records.
#include <benchmark/benchmark.h>

#include "data/catalog_resource.h"
#include "data/star_catalog.h"

static void BM_IsValidCatalog(benchmark::State& state) {
    const ResourceBytes resource = findCatalogResource();
    if (!isValidCatalog(resource.data, resource.size)) {
        state.SkipWithError("the embedded catalogue is not valid");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(resource.data);
        benchmark::DoNotOptimize(isValidCatalog(resource.data, resource.size));
    }
}
BENCHMARK(BM_IsValidCatalog);
