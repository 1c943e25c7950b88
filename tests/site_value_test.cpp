// The stored observing site: the 16 bytes Save writes and start-up's rule for reading them back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "app/site_value.h"

namespace {

// Fixes the 16-byte form in which an observing site is stored and the rule for accepting it again.
// Sites are encoded, then compared as hex digits or raw bytes, or decoded into a site preset to 1
// and 2 so that an untouched result can be told from a written one. Comparing bytes and not
// numbers matters for -0.0, which equals 0.0 as a number but has its sign bit set.
std::string hexOf(const SiteValue& value) {
    static const char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : value) {
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0xF];
    }
    return hex;
}

// Encoding does not check the range, which lets the refusal test build values with NaN or a
// latitude above 90.
SiteValue valueOf(double latitude, double longitude) { return encodeSiteValue({latitude, longitude}); }

TEST(SiteValue, EncodesLatitudeThenLongitudeAsLittleEndianDoubles) {
    // Independently computed IEEE-754 little-endian forms.
    EXPECT_EQ(hexOf(valueOf(51.4779, 0.0)), "1361c3d32bbd49400000000000000000");
    EXPECT_EQ(hexOf(valueOf(-33.8688, 151.2093)), "e561a1d634ef40c0b1e1e995b2e66240");
    // 90.0 is 0x4056800000000000, so its bytes run 00 00 00 00 00 80 56 40, lowest first.
    EXPECT_EQ(hexOf(valueOf(90.0, -180.0)), "000000000080564000000000008066c0");
    EXPECT_EQ(hexOf(valueOf(-0.0, 0.0)), "00000000000000800000000000000000");

    // The value is the record written byte for byte.
    const ObservingSite site{-33.8688, 151.2093};
    const SiteValue value = encodeSiteValue(site);
    EXPECT_EQ(std::memcmp(value.data(), &site, SiteValueSize), 0);
}

TEST(SiteValue, ReadsBackEverySiteItStores) {
    // The limits themselves are valid sites. The last entry holds the smallest positive double,
    // which would be lost if tiny values were flushed to zero.
    const ObservingSite sites[] = {
        {51.4779, 0.0}, {-33.8688, 151.2093}, {90.0, 180.0}, {-90.0, -180.0},
        {-0.0, -0.0},   {4.9406564584124654e-324, -1e-300},
    };
    for (const ObservingSite& site : sites) {
        const SiteValue value = encodeSiteValue(site);
        ObservingSite read{1.0, 2.0};
        ASSERT_TRUE(decodeSiteValue(value.data(), value.size(), read)) << site.latitude << " " << site.longitude;
        EXPECT_EQ(std::memcmp(&read, &site, sizeof site), 0) << site.latitude << " " << site.longitude;
    }
}

TEST(SiteValue, ReadingRuleRefusesAnythingButSixteenBytesInRange) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* label;
        double latitude;
        double longitude;
    } outOfRange[] = {
        {"first double above 90", std::nextafter(90.0, 91.0), 0.0},
        {"first double below -90", std::nextafter(-90.0, -91.0), 0.0},
        {"first double beyond -180", 0.0, std::nextafter(-180.0, -181.0)},
        {"first double beyond 180", 0.0, std::nextafter(180.0, 181.0)},
        {"latitude NaN", NaN, 0.0},
        {"longitude NaN", 0.0, NaN},
        {"negative NaN", -NaN, 0.0},
        {"latitude infinite", Infinity, 0.0},
        {"longitude minus infinity", 0.0, -Infinity},
        {"swapped order of a valid site", 151.2093, -33.8688},
    };
    for (const auto& c : outOfRange) {
        const SiteValue value = valueOf(c.latitude, c.longitude);
        ObservingSite site{1.0, 2.0};
        EXPECT_FALSE(decodeSiteValue(value.data(), value.size(), site)) << c.label;
        EXPECT_EQ(site.latitude, 1.0) << c.label << ": a refused value leaves the site alone";
        EXPECT_EQ(site.longitude, 2.0) << c.label;
    }

    // Lengths other than 16, even with a valid site in the first 16 bytes.
    std::uint8_t bytes[32] = {};
    const SiteValue valid = valueOf(51.4779, 0.0);
    std::memcpy(bytes, valid.data(), valid.size());
    for (const std::size_t length : {0u, 8u, 15u, 17u, 24u, 32u}) {
        ObservingSite site{1.0, 2.0};
        EXPECT_FALSE(decodeSiteValue(bytes, length, site)) << length << " bytes";
        EXPECT_EQ(site.latitude, 1.0) << length << " bytes";
    }
    ObservingSite site;
    EXPECT_FALSE(decodeSiteValue(nullptr, SiteValueSize, site)) << "nothing read";
    // The same buffer is accepted at 16 bytes, so the refusals above came from the length and not
    // from the contents.
    EXPECT_TRUE(decodeSiteValue(bytes, 16, site));
}

}  // namespace
