/*
 * Converts an observing site to and from its 16 stored bytes. The bytes are made with shifts
 * instead of being copied from memory, so their order is the same on any machine, and decoding
 * checks length and range before it touches the caller's site.
 */
#include "app/site_value.h"

#include <bit>

// The stored value is the record written byte for byte.
static_assert(sizeof(ObservingSite) == SiteValueSize);
static_assert(offsetof(ObservingSite, latitude) == 0 && offsetof(ObservingSite, longitude) == 8);

namespace {

double doubleFromLittleEndian(const std::uint8_t* bytes) {
    std::uint64_t bits = 0;
    // Byte 7 goes in first and ends up highest: 00 00 00 00 00 00 F0 3F gives 0x3FF0000000000000,
    // which is 1.0.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | bytes[i];
    return std::bit_cast<double>(bits);
}

void doubleToLittleEndian(double value, std::uint8_t* bytes) {
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) bytes[i] = static_cast<std::uint8_t>(bits & 0xFFu);
}

}  // namespace

bool decodeSiteValue(const std::uint8_t* bytes, std::size_t length, ObservingSite& site) {
    if (bytes == nullptr || length != SiteValueSize) return false;
    const double latitude = doubleFromLittleEndian(bytes);
    const double longitude = doubleFromLittleEndian(bytes + 8);
    if (!isValidSite(latitude, longitude)) return false;
    site = {latitude, longitude};
    return true;
}

SiteValue encodeSiteValue(ObservingSite site) {
    SiteValue value{};
    doubleToLittleEndian(site.latitude, value.data());
    doubleToLittleEndian(site.longitude, value.data() + 8);
    return value;
}
