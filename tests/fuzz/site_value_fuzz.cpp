// Start-up's reading rule for the stored 16-byte site, on values of any length and content. An
// accepted value is exactly 16 bytes holding |latitude| <= 90 and |longitude| <= 180, and Save
// would store the very same 16 bytes for the site it gives; a 16-byte value whose two doubles
// pass that test is never rejected. Every site Save can store reads back bit for bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/site_value.h"
#include "fuzz_check.h"

namespace {

bool withinLimits(double latitude, double longitude) {
    return std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ObservingSite site{1234.0, 5678.0};
    const bool accepted = decodeSiteValue(data, size, site);

    double halves[2] = {0.0, 0.0};
    if (size == SiteValueSize) std::memcpy(halves, data, sizeof halves);  // the machine is little-endian
    const bool expected = size == SiteValueSize && withinLimits(halves[0], halves[1]);
    FUZZ_CHECK(accepted == expected, "the reading rule disagrees with its own definition");
    if (accepted) {
        FUZZ_CHECK(std::isfinite(site.latitude) && std::isfinite(site.longitude), "an accepted site is finite");
        const SiteValue stored = encodeSiteValue(site);
        FUZZ_CHECK(std::memcmp(stored.data(), data, SiteValueSize) == 0, "the site does not encode back to its bytes");
    } else {
        FUZZ_CHECK(site.latitude == 1234.0 && site.longitude == 5678.0, "a rejected value changed the site");
    }

    // Any two doubles from the input as a site Save might store: it reads back exactly when valid.
    if (size >= SiteValueSize) {
        ObservingSite saved;
        std::memcpy(&saved.latitude, data, 8);
        std::memcpy(&saved.longitude, data + 8, 8);
        const SiteValue bytes = encodeSiteValue(saved);
        ObservingSite reread;
        const bool readBack = decodeSiteValue(bytes.data(), bytes.size(), reread);
        FUZZ_CHECK(readBack == withinLimits(saved.latitude, saved.longitude), "a stored site reads back wrongly");
        if (readBack) {
            FUZZ_CHECK(std::memcmp(&reread, &saved, sizeof saved) == 0, "a stored site reads back changed");
        }
    }
    return 0;
}
