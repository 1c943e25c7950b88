#include <gtest/gtest.h>

#include <vector>

#include "data/star_catalog.h"
#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "data/sky_tables.h"

TEST(AppStateTest, StartsWithTheDocumentedDefaults) {
    const AppState fresh;
    EXPECT_EQ(fresh.mode, SkyMode::LiveSky);
    EXPECT_TRUE(fresh.siteIsExample);
    EXPECT_EQ(fresh.site.latitude, 51.4779);
    EXPECT_EQ(fresh.site.longitude, 0.0);
    EXPECT_EQ(fresh.dpiScale, 1.0f);
    EXPECT_EQ(fresh.zoom, 0);
    EXPECT_EQ(fresh.viewCentre.x, 1.0);
    EXPECT_EQ(fresh.viewCentre.y, 0.0);
    EXPECT_EQ(fresh.viewCentre.z, 0.0);
    EXPECT_EQ(fresh.chartRadius, 0.0f);
    EXPECT_FALSE(fresh.hasSelection);
    EXPECT_TRUE(fresh.hits.empty());
    EXPECT_TRUE(fresh.brightHips.empty());
    EXPECT_EQ(fresh.catalogIndex, nullptr);
    EXPECT_EQ(fresh.catalogStars, nullptr);
    EXPECT_TRUE(fresh.tonightDark);
    EXPECT_TRUE(fresh.evening.dayKey.empty());
    EXPECT_FALSE(fresh.evening.dark);
    EXPECT_FALSE(fresh.spanish);
    EXPECT_EQ(fresh.taskbarCreatedMessage, 0u);
    EXPECT_FALSE(fresh.trayIconPresent);
    // The record owned by the process starts in the same state.
    EXPECT_EQ(appState.mode, SkyMode::LiveSky);
    EXPECT_EQ(appState.site.latitude, 51.4779);
}

TEST(AppStateTest, BrightHipsHoldsEveryBrightStarOnce) {
    buildBrightHips();
    buildBrightHips();  // building again does not grow the set
    EXPECT_EQ(appState.brightHips.size(), static_cast<std::size_t>(BrightStarCount));
    for (const int hip : {88, 677, 32349, 72105, 91262, 118322}) EXPECT_TRUE(appState.brightHips.count(hip)) << hip;
    EXPECT_FALSE(appState.brightHips.count(0));
    EXPECT_FALSE(appState.brightHips.count(1007));  // a Tycho-2 HIP star fainter than the table
}

TEST(AppStateTest, AttachCatalogKeepsTheFieldsNullForInvalidBytes) {
    appState.catalogIndex = nullptr;
    appState.catalogStars = nullptr;
    std::vector<unsigned char> shortResource(CatalogBytes - 1);
    EXPECT_FALSE(attachCatalog(shortResource.data(), shortResource.size()));
    EXPECT_EQ(appState.catalogIndex, nullptr);
    EXPECT_EQ(appState.catalogStars, nullptr);
}
