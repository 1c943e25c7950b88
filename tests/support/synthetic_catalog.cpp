/*
 * Sorts the records by cell, builds their index by counting, and lends the state raw pointers into
 * the caller's catalog, which must outlive their use.
 */
#include "tests/support/synthetic_catalog.h"

#include <algorithm>

#include "app/state/app_state.h"

void attachSyntheticCatalog(SyntheticCatalog& catalog, std::vector<StarRecord> records) {
    const auto cellOfRecord = [](const StarRecord& r) { return cellOf(r.raE8 * 1e-8, r.decE8 * 1e-8); };
    std::stable_sort(records.begin(), records.end(),
                     [&](const StarRecord& a, const StarRecord& b) { return cellOfRecord(a) < cellOfRecord(b); });
    catalog.stars = std::move(records);
    // Counting one slot late makes index[k] the first star of cell k once summed: cells 0, 0, 2
    // give 0, 2, 2, 3.
    for (const StarRecord& r : catalog.stars) ++catalog.index[cellOfRecord(r) + 1];
    for (int k = 1; k < CellIndexEntries; ++k) catalog.index[k] += catalog.index[k - 1];
    appState.catalogIndex = catalog.index.data();
    appState.catalogStars = catalog.stars.data();
}
