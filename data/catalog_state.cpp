/*
 * Fills the shared state: a set of HIP numbers for lookup, and two pointers into the catalogue
 * bytes, which must therefore outlive their use.
 */
#include "data/catalog_state.h"

#include "app/state/app_state.h"
#include "data/sky_tables.h"
#include "data/star_catalog.h"

void buildBrightHips() {
    appState.brightHips.clear();
    appState.brightHips.reserve(BrightStarCount);
    for (const BrightStar& star : BrightStarTable) appState.brightHips.insert(star.hip);
}

bool attachCatalog(const unsigned char* bytes, std::size_t size) {
    if (!isValidCatalog(bytes, size)) return false;
    appState.catalogIndex = catalogCellIndex(bytes);
    appState.catalogStars = catalogFirstStar(bytes);
    return true;
}
