// The embedded star catalogue itself: its format, the published Tycho-2 figures it must
// reproduce, the order readers rely on, and how it meets the bright-star table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/star_catalog.h"

namespace {

// Everything the tests below check, gathered in one pass over the 2.5 million records.
struct CatalogStatistics {
    std::uint32_t recordCount = 0;
    std::uint32_t withoutProperMotion = 0;
    std::uint32_t properMotionOnOneAxis = 0;
    std::uint32_t withoutVt = 0;
    std::uint32_t withoutBt = 0;
    std::uint32_t withoutAnyMagnitude = 0;
    std::uint32_t withHip = 0;
    std::uint32_t hipsOnSeveralRecords = 0;
    std::uint32_t smallestCell = UINT32_MAX;
    std::uint32_t largestCell = 0;
    std::uint32_t outsideTheirCell = 0;  // stored position not in the cell that holds the record
    std::uint32_t outOfOrder = 0;        // not after its predecessor by (display magnitude, tycho)
    std::uint32_t leftOutAsBright = 0;   // hip in brightHips: drawn from the bright-star table instead
    std::uint32_t brightHipsOnSeveralRecords = 0;
    std::uint32_t brightHipsPresent = 0;
    std::unordered_map<std::int32_t, std::uint32_t> recordsPerHip;
};

bool isFinite(float value) {
    return std::isfinite(value);
}

bool comesAfter(const StarRecord& star, const StarRecord& previous) {
    const double magnitude = displayMagnitude(star);
    const double previousMagnitude = displayMagnitude(previous);
    if (magnitude != previousMagnitude) return magnitude > previousMagnitude;
    return std::memcmp(star.tycho, previous.tycho, sizeof star.tycho) > 0;
}

CatalogStatistics gatherStatistics(const unsigned char* bytes) {
    const CellIndex* index = catalogCellIndex(bytes);
    const StarRecord* stars = catalogFirstStar(bytes);
    CatalogStatistics statistics;
    statistics.recordCount = index[CellCount];
    statistics.recordsPerHip.reserve(130000);
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint32_t size = index[cell + 1] - index[cell];
        statistics.smallestCell = std::min(statistics.smallestCell, size);
        statistics.largestCell = std::max(statistics.largestCell, size);
        for (std::uint32_t i = index[cell]; i < index[cell + 1]; ++i) {
            const StarRecord& star = stars[i];
            const bool hasPmRa = isFinite(star.pmRa);
            if (!hasPmRa && !isFinite(star.pmDec)) ++statistics.withoutProperMotion;
            if (hasPmRa != isFinite(star.pmDec)) ++statistics.properMotionOnOneAxis;
            if (!isFinite(star.vtMag)) ++statistics.withoutVt;
            if (!isFinite(star.btMag)) ++statistics.withoutBt;
            if (!isFinite(star.vtMag) && !isFinite(star.btMag)) ++statistics.withoutAnyMagnitude;
            if (star.hip != 0) {
                ++statistics.withHip;
                ++statistics.recordsPerHip[star.hip];
                if (appState.brightHips.count(star.hip) != 0) ++statistics.leftOutAsBright;
            }
            const double ra = static_cast<double>(star.raE8) * 1e-8;
            const double dec = static_cast<double>(star.decE8) * 1e-8;
            if (cellOf(ra, dec) != cell) ++statistics.outsideTheirCell;
            if (i > index[cell] && !comesAfter(star, stars[i - 1])) ++statistics.outOfOrder;
        }
    }
    for (const auto& [hip, records] : statistics.recordsPerHip) {
        const bool bright = appState.brightHips.count(hip) != 0;
        if (records > 1) ++statistics.hipsOnSeveralRecords;
        if (bright) ++statistics.brightHipsPresent;
        if (bright && records > 1) ++statistics.brightHipsOnSeveralRecords;
    }
    return statistics;
}

const CatalogStatistics& statistics() {
    static const CatalogStatistics gathered = [] {
        const ResourceBytes resource = findCatalogResource();
        if (!isValidCatalog(resource.data, resource.size)) return CatalogStatistics{};  // every figure then fails
        buildBrightHips();
        return gatherStatistics(resource.data);
    }();
    return gathered;
}

// A resource-sized buffer holding only a copy of the real cell index: the format checks read
// nothing past the index, and fresh pages that are never touched cost nothing.
std::unique_ptr<unsigned char[]> resourceSizedCopyOfIndex(const ResourceBytes& resource) {
    auto buffer = std::make_unique_for_overwrite<unsigned char[]>(CatalogBytes);
    std::memcpy(buffer.get(), resource.data, CellIndexBytes);
    return buffer;
}

void storeCount(unsigned char* bytes, int entry, std::uint32_t count) {
    std::memcpy(bytes + 4 * entry, &count, sizeof count);
}

TEST(CatalogContent, EmbeddedResourceIsValidAndStartsWithTheSouthPoleStar) {
    const ResourceBytes resource = findCatalogResource();
    ASSERT_TRUE(isValidCatalog(resource.data, resource.size));
    EXPECT_EQ(resource.size, 121926196u);

    const StarRecord& first = catalogFirstStar(resource.data)[0];
    // Copies: in the resource the 64-bit fields sit 4 bytes off their natural alignment, where no
    // reference to them may bind.
    EXPECT_EQ(std::int64_t{first.raE8}, 314142312);
    EXPECT_EQ(std::int64_t{first.decE8}, -8836287286);
    EXPECT_EQ(std::string(first.tycho, sizeof first.tycho), "9502 00209 1");
    EXPECT_EQ(first.hip, 1007);
}

TEST(CatalogContent, ValidationRejectsDamagedCopiesOfTheRealIndex) {
    const ResourceBytes resource = findCatalogResource();
    ASSERT_TRUE(isValidCatalog(resource.data, resource.size));
    EXPECT_FALSE(isValidCatalog(resource.data, resource.size - 1));

    // The unchanged copy passes, so each rejection below is caused by its one change.
    auto copy = resourceSizedCopyOfIndex(resource);
    EXPECT_TRUE(isValidCatalog(copy.get(), CatalogBytes));

    storeCount(copy.get(), CellCount, CatalogStarCount - 1);
    EXPECT_FALSE(isValidCatalog(copy.get(), CatalogBytes)) << "last count 2,539,912";

    copy = resourceSizedCopyOfIndex(resource);
    const CellIndex* index = catalogCellIndex(resource.data);
    constexpr int Cell = 1332;
    storeCount(copy.get(), Cell, index[Cell + 1] + 1);  // one more than its successor
    EXPECT_FALSE(isValidCatalog(copy.get(), CatalogBytes)) << "counts decreasing once";
}

TEST(CatalogContent, HoldsEveryTycho2StarWithTheirPublishedGaps) {
    const CatalogStatistics& s = statistics();
    EXPECT_EQ(s.recordCount, 2539913u);
    EXPECT_EQ(s.withoutProperMotion, 109445u);
    EXPECT_EQ(s.properMotionOnOneAxis, 0u);
    EXPECT_EQ(s.withoutVt, 20u);
    EXPECT_EQ(s.withoutBt, 91u);
    EXPECT_EQ(s.withoutAnyMagnitude, 0u);
    EXPECT_EQ(s.withHip, 119740u);
    EXPECT_EQ(s.hipsOnSeveralRecords, 2909u);
}

TEST(CatalogContent, CellsAreFilledAndSortedTheWayReadersRelyOn) {
    const CatalogStatistics& s = statistics();
    EXPECT_EQ(s.smallestCell, 29u);  // so no cell is empty
    EXPECT_EQ(s.largestCell, 5457u);
    EXPECT_EQ(s.outsideTheirCell, 0u);
    EXPECT_EQ(s.outOfOrder, 0u);
}

TEST(CatalogContent, BrightStarsAreLeftOutOnlyWhereTheTableDrawsThem) {
    const CatalogStatistics& s = statistics();
    EXPECT_EQ(s.leftOutAsBright, 5165u);
    EXPECT_EQ(s.brightHipsOnSeveralRecords, 188u);
    EXPECT_EQ(s.brightHipsPresent, 4975u);
    EXPECT_EQ(appState.brightHips.size(), 5044u);

    // HIP 72105 is a double star with two Tycho-2 records; the table draws it once.
    const auto found = s.recordsPerHip.find(72105);
    ASSERT_NE(found, s.recordsPerHip.end());
    EXPECT_EQ(found->second, 2u);
    EXPECT_EQ(appState.brightHips.count(72105), 1u);
}

}  // namespace
