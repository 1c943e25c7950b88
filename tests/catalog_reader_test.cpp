// The star-catalogue reader on synthetic data: cell addressing, display magnitude, proper
// motion and the format checks made before a resource is used.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

#include "data/star_catalog.h"
#include "sky/base/sky_constants.h"
#include "sky/base/sky_types.h"

namespace {

// Both vectors must have length 1, since the dot product is used directly as a cosine. For equal
// directions rounding can push it just above 1, where acos returns NaN; the clamp gives 0 instead.
double angleBetweenDegrees(const Vector3& a, const Vector3& b) {
    const double dot = a.x * b.x + a.y * b.y + a.z * b.z;
    return std::acos(std::fmin(1.0, dot)) / DegreesToRadians;
}

double raDegreesOf(const Vector3& v) {
    return std::atan2(v.y, v.x) / DegreesToRadians;
}

double decDegreesOf(const Vector3& v) {
    return std::asin(v.z) / DegreesToRadians;
}

TEST(CatalogReader, CellOfNumbersBandsFromTheSouthPoleAndColumnsFromRaZero) {
    struct Case {
        double ra;
        double dec;
        int cell;
    };
    // The expected cell is 72 × band + column, both 5 degrees wide. (180, 0) lies in band 18 and
    // column 36: 18 × 72 + 36 = 1332. A lower edge belongs to the cell above it, so declination
    // -0.0001 falls one band to 1260.
    const Case cases[] = {
        {0.0, -90.0, 0},        {4.9999, -85.0001, 0}, {5.0, -90.0, 1},    {357.0, -87.0, 71},
        {0.0, -85.0, 72},       {180.0, 0.0, 1332},    {179.9999, 0.0, 1331}, {180.0, -0.0001, 1260},
        {359.9999, 89.9, 2591}, {0.0, 85.0, 2520},
    };
    for (const Case& c : cases) EXPECT_EQ(cellOf(c.ra, c.dec), c.cell) << c.ra << ", " << c.dec;
}

TEST(CatalogReader, CellCentreLiesInItsCellAndWithin354DegreesOfEveryPointOfIt) {
    const CellCentre middle = cellCentre(1332);
    EXPECT_EQ(middle.ra, 182.5);
    EXPECT_EQ(middle.dec, 2.5);
    EXPECT_EQ(cellCentre(0).ra, 2.5);
    EXPECT_EQ(cellCentre(0).dec, -87.5);
    EXPECT_EQ(cellCentre(2591).ra, 357.5);
    EXPECT_EQ(cellCentre(2591).dec, 87.5);

    // Half the diagonal of a 5 by 5 degree square is 2.5 × √2, about 3.536 degrees. Columns narrow
    // towards the poles, so the cells there reach less far.
    constexpr double MaxDistanceDegrees = 3.54;
    constexpr int Steps = 10;  // a grid over each cell, edges and corners included
    double largest = 0.0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const CellCentre centre = cellCentre(cell);
        ASSERT_EQ(cellOf(centre.ra, centre.dec), cell);
        const Vector3 centreDirection = directionFromRaDec(centre.ra, centre.dec);
        const double raStart = centre.ra - CellSizeDegrees / 2;
        const double decStart = centre.dec - CellSizeDegrees / 2;
        for (int i = 0; i <= Steps; ++i) {
            for (int j = 0; j <= Steps; ++j) {
                const Vector3 point = directionFromRaDec(raStart + CellSizeDegrees * i / Steps,
                                                         decStart + CellSizeDegrees * j / Steps);
                largest = std::fmax(largest, angleBetweenDegrees(point, centreDirection));
            }
        }
    }
    EXPECT_LT(largest, MaxDistanceDegrees);
    EXPECT_GT(largest, 3.53);  // the equatorial corners come close to the bound
}

TEST(CatalogReader, DisplayMagnitudeFallsBackToBtOnlyWhenVtIsNotFinite) {
    const float absent = std::bit_cast<float>(AbsentValueBits);
    struct Case {
        float bt;
        float vt;
        double expected;
    };
    const Case cases[] = {
        {9.5f, 8.25f, 8.25},
        {9.5f, absent, 9.5},
        {absent, 8.25f, 8.25},
        {9.5f, INFINITY, 9.5},
        {10.1f, 0.0f, 0.0},
    };
    for (const Case& c : cases) {
        StarRecord star{};
        star.btMag = c.bt;
        star.vtMag = c.vt;
        EXPECT_EQ(displayMagnitude(star), c.expected) << c.bt << " / " << c.vt;
    }
    StarRecord vtOnly{};
    vtOnly.btMag = absent;
    vtOnly.vtMag = 11.3f;
    EXPECT_EQ(displayMagnitude(vtOnly), static_cast<double>(11.3f));  // widened, not re-rounded
}

// Positions are whole units of 1e-8 degree: 12000000000 is RA 120, which does not fit in 32 bits.
// Motions are in mas/yr, the RA one measured on the sky.
StarRecord starAt(std::int64_t raE8, std::int64_t decE8, float pmRa, float pmDec) {
    StarRecord star{};
    star.raE8 = raE8;
    star.decE8 = decE8;
    star.pmRa = pmRa;
    star.pmDec = pmDec;
    return star;
}

TEST(CatalogReader, ProperMotionIsLinearInRaAndDecFromJ2000) {
    constexpr double JdAfter36Years = J2000JulianDate + 36 * DaysPerJulianYear;
    constexpr double JdBefore36Years = J2000JulianDate - 36 * DaysPerJulianYear;
    const float absent = std::bit_cast<float>(AbsentValueBits);

    // 1000 mas/yr on the sky at declination 60 is 2000 mas/yr of RA: 0.02 degree in 36 years.
    const StarRecord mover = starAt(12000000000, 6000000000, 1000.0f, 0.0f);
    const Vector3 later = catalogStarDirection(mover, JdAfter36Years);
    EXPECT_NEAR(raDegreesOf(later), 120.02, 1e-9);
    // The star follows its parallel, not a great circle. A great circle would lower the
    // declination by about 1.5e-6 degree over these 36 years, far more than the tolerance.
    EXPECT_NEAR(decDegreesOf(later), 60.0, 1e-9);
    EXPECT_NEAR(raDegreesOf(catalogStarDirection(mover, JdBefore36Years)), 119.98, 1e-9);

    // 3600 mas/yr in declination is one degree per thousand years.
    const StarRecord northward = starAt(0, -4500000000, 0.0f, 3600.0f);
    EXPECT_NEAR(decDegreesOf(catalogStarDirection(northward, J2000JulianDate + 1000 * DaysPerJulianYear)), -44.0,
                1e-9);

    // At J2000 nothing moves, and a star without proper motion never moves.
    const Vector3 stored = directionFromRaDec(120.0, 60.0);
    // The comparison is exact because zero elapsed time must add nothing, not even a rounding
    // error, to the stored position.
    const Vector3 atEpoch = catalogStarDirection(mover, J2000JulianDate);
    EXPECT_EQ(atEpoch.x, stored.x);
    EXPECT_EQ(atEpoch.y, stored.y);
    EXPECT_EQ(atEpoch.z, stored.z);
    // An absent motion is NaN. Used in the sum it would make the whole direction NaN, so it has to
    // count as no motion.
    const Vector3 still = catalogStarDirection(starAt(12000000000, 6000000000, absent, absent), JdAfter36Years);
    EXPECT_EQ(still.x, stored.x);
    EXPECT_EQ(still.y, stored.y);
    EXPECT_EQ(still.z, stored.z);
}

TEST(CatalogReader, StarAtAPoleStaysFiniteWhileMoving) {
    for (const std::int64_t poleE8 : {std::int64_t{9000000000}, std::int64_t{-9000000000}}) {
        // The cosine of the declination is practically 0 at a pole, so turning motion on the sky
        // into RA by dividing by it would blow up. Over 100 Julian years the -20 mas/yr also
        // carries the south-pole star 2 arcseconds past -90.
        const Vector3 v = catalogStarDirection(starAt(4500000000, poleE8, 500.0f, -20.0f), J2000JulianDate + 36525.0);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << poleE8;
        EXPECT_NEAR(v.x * v.x + v.y * v.y + v.z * v.z, 1.0, 1e-12);
    }
}

// A buffer one byte larger than a resource, with a plausible cell index and no records
// written: the format checks must decide from the size and the index alone.
struct SyntheticResource {
    // The bytes start uninitialised, and the spare one keeps the CatalogBytes + 1 case inside the
    // allocation.
    std::unique_ptr<unsigned char[]> bytes = std::make_unique_for_overwrite<unsigned char[]>(CatalogBytes + 1);

    SyntheticResource() {
        for (int k = 0; k < CellIndexEntries; ++k) {
            // Entries are running totals, spread evenly and ending at the full star count. The
            // product needs 64 bits: 2,539,913 × 2592 is about 6.6e9, beyond the 32-bit range.
            setCount(k, static_cast<std::uint32_t>(std::uint64_t{CatalogStarCount} * k / CellCount));
        }
    }
    void setCount(int entry, std::uint32_t count) {
        // Entry k occupies bytes 4k to 4k + 3, lowest byte first, whatever the byte order of the
        // host.
        for (int i = 0; i < 4; ++i) bytes[4 * entry + i] = static_cast<unsigned char>(count >> (8 * i));
    }
    bool valid(std::size_t size = CatalogBytes) const { return isValidCatalog(bytes.get(), size); }
};

TEST(CatalogReader, ValidationAcceptsOnlyTheExactSizeAndASoundIndex) {
    SyntheticResource resource;
    EXPECT_TRUE(resource.valid());
    EXPECT_FALSE(resource.valid(CatalogBytes - 1));
    EXPECT_FALSE(resource.valid(CatalogBytes + 1));
    EXPECT_FALSE(resource.valid(0));
    EXPECT_FALSE(isValidCatalog(nullptr, CatalogBytes));
}

TEST(CatalogReader, ValidationChecksTheEndCountsAndThatCountsNeverDecrease) {
    struct Change {
        const char* what;
        int entry;
        std::uint32_t count;
        bool valid;
    };
    // Each row alters one entry of an otherwise sound index. Entry 1500 set to 0 falls below entry
    // 1499. Entry 1001 takes the total of entry 1000, 979,904, so cell 1000 holds no stars, which
    // is allowed.
    const Change changes[] = {
        {"first count not 0", 0, 1, false},
        {"last count 2,539,912", CellCount, CatalogStarCount - 1, false},
        {"last count one too many", CellCount, CatalogStarCount + 1, false},
        {"decreasing once", 1500, 0, false},
        {"a count beyond the star count", 2000, 0x80000000u, false},
        {"an empty cell", 1001, std::uint32_t(std::uint64_t{CatalogStarCount} * 1000 / CellCount), true},
    };
    for (const Change& change : changes) {
        SyntheticResource resource;
        resource.setCount(change.entry, change.count);
        EXPECT_EQ(resource.valid(), change.valid) << change.what;
    }

    SyntheticResource allInTheLastCell;  // long runs of equal counts are fine
    // The loop stops before the closing entry, which keeps the full star count; the last cell
    // therefore owns every star.
    for (int k = 0; k < CellCount; ++k) allInTheLastCell.setCount(k, 0);
    EXPECT_TRUE(allInTheLastCell.valid());
}

}  // namespace
