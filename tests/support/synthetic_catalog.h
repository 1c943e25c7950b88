// Test support: a small catalogue in the resource's layout (the full cell index and only the given
// records), attached to the state in place of the embedded one.
#pragma once
#include <vector>

#include "data/star_catalog.h"

struct SyntheticCatalog {
    std::vector<CellIndex> index = std::vector<CellIndex>(CellIndexEntries, 0);
    std::vector<StarRecord> stars;
};

// Stores the records cell by cell, keeping their given order inside a cell (callers list each
// cell's stars by magnitude), fills the cumulative index and points the state at both.
void attachSyntheticCatalog(SyntheticCatalog& catalog, std::vector<StarRecord> records);
