/*
 * Checks two steps that fill the global appState: building the set of bright HIP numbers, and
 * attaching the catalogue, which must refuse bytes of the wrong length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/star_catalog.h"
#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "data/sky_tables.h"

TEST(AppStateTest, BrightHipsHoldsEveryBrightStarOnce) {
    buildBrightHips();
    buildBrightHips();  // building again does not grow the set
    // Equality also shows that no HIP number repeats in the table.
    EXPECT_EQ(appState.brightHips.size(), static_cast<std::size_t>(BrightStarCount));
    for (const int hip : {88, 677, 32349, 72105, 91262, 118322}) EXPECT_TRUE(appState.brightHips.count(hip)) << hip;
    EXPECT_FALSE(appState.brightHips.count(0));
    EXPECT_FALSE(appState.brightHips.count(1007));  // a Tycho-2 HIP star fainter than the table
}

TEST(AppStateTest, AttachCatalogKeepsTheFieldsNullForInvalidBytes) {
    // Nulled first, so a refused attach that wrote either field would show.
    appState.catalogIndex = nullptr;
    appState.catalogStars = nullptr;
    std::vector<unsigned char> shortResource(CatalogBytes - 1);
    EXPECT_FALSE(attachCatalog(shortResource.data(), shortResource.size()));
    EXPECT_EQ(appState.catalogIndex, nullptr);
    EXPECT_EQ(appState.catalogStars, nullptr);
}
