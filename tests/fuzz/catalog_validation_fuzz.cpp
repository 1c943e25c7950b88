// Start-up's validation of the star-catalogue resource on any bytes and any length. A resource it
// accepts is exactly 121,926,196 bytes with a cell index that starts at 0, never decreases and
// ends at the star count, and it never leads the cell walk of the chart painter outside the
// resource: every cell's record range lies inside the records, and its first and last records
// are read as the painter reads them.
//
// Input: byte 0 chooses how the rest becomes a resource of the full size (zero-filled beyond):
//   even: the rest is the resource's first bytes, as they stand (index, then records);
//   odd:  the rest is a list of 32-bit little-endian steps between successive cell counts (the
//         first is entry 0 itself), added with unsigned wrap-around, so that rising, flat and
//         overflowing indexes are all near at hand.
// The input itself, of any length, is also offered to the validation as a resource.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "data/catalog_state.h"
#include "data/star_catalog.h"
#include "fuzz_check.h"

namespace {

constexpr double SomeJulianDate = 2460677.5;  // 2025-01-01

// One resource of the full size for the whole run; each input dirties only its head.
unsigned char* fullResource() {
    static unsigned char* bytes = new unsigned char[CatalogBytes]();
    return bytes;
}

std::uint32_t countAt(const unsigned char* bytes, int entry) {
    std::uint32_t value;
    std::memcpy(&value, bytes + 4 * entry, sizeof value);
    return value;
}

void putCount(unsigned char* bytes, int entry, std::uint32_t value) { std::memcpy(bytes + 4 * entry, &value, 4); }

// The format rule, written out on its own.
bool followsTheFormat(const unsigned char* bytes) {
    if (countAt(bytes, 0) != 0 || countAt(bytes, CellCount) != CatalogStarCount) return false;
    for (int k = 1; k < CellIndexEntries; ++k) {
        if (countAt(bytes, k) < countAt(bytes, k - 1)) return false;
    }
    return true;
}

// What the painter does with one record of a visited cell, minus the drawing.
void readAsThePainterDoes(const StarRecord& record) {
    volatile double sink = displayMagnitude(record);
    const Vector3 direction = catalogStarDirection(record, SomeJulianDate);
    const StarDot dot = catalogStarDot(record);
    sink = sink + direction.x + direction.y + direction.z + dot.radius;
}

// The cell walk over the state's catalogue pointers, as attachCatalog left them.
void walkEveryCell(const unsigned char* resource) {
    const CellIndex* index = appState.catalogIndex;
    const StarRecord* stars = appState.catalogStars;
    FUZZ_CHECK(reinterpret_cast<const unsigned char*>(index) == resource, "the index is not the resource's start");
    FUZZ_CHECK(reinterpret_cast<const unsigned char*>(stars) == resource + CellIndexBytes,
               "the records do not follow the index");
    const auto* end = reinterpret_cast<const StarRecord*>(resource + CatalogBytes);
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint32_t first = index[cell];
        const std::uint32_t last = index[cell + 1];
        FUZZ_CHECK(first <= last, "a cell's range runs backwards");
        FUZZ_CHECK(last <= CatalogStarCount && stars + last <= end, "a cell's records run past the resource");
        if (first == last) continue;
        readAsThePainterDoes(stars[first]);
        readAsThePainterDoes(stars[last - 1]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input as a resource of its own length: only the exact size can pass.
    const bool shortAccepted = isValidCatalog(data, size);
    FUZZ_CHECK(!shortAccepted || size == CatalogBytes, "a resource of the wrong size is accepted");
    if (size == 0) return 0;

    unsigned char* resource = fullResource();
    static std::size_t dirty = 0;  // bytes the previous input wrote
    std::memset(resource, 0, dirty);
    const std::uint8_t* body = data + 1;
    const std::size_t bodySize = size - 1;
    if ((data[0] & 1) == 0) {
        dirty = bodySize < CatalogBytes ? bodySize : CatalogBytes;
        std::memcpy(resource, body, dirty);
    } else {
        std::uint32_t count = 0;
        const std::size_t steps = bodySize / 4 < CellIndexEntries ? bodySize / 4 : CellIndexEntries;
        for (std::size_t k = 0; k < steps; ++k) {
            std::uint32_t step;
            std::memcpy(&step, body + 4 * k, 4);
            count += step;
            putCount(resource, static_cast<int>(k), count);
        }
        dirty = 4 * steps;
    }

    const bool accepted = isValidCatalog(resource, CatalogBytes);
    FUZZ_CHECK(accepted == followsTheFormat(resource), "the validation disagrees with the format rule");
    const std::size_t wrongSize = CatalogBytes - 1 - data[0] % 64;
    FUZZ_CHECK(!isValidCatalog(resource, wrongSize), "a resource a few bytes short is accepted");

    const AppState saved = appState;
    const bool attached = attachCatalog(resource, CatalogBytes);
    FUZZ_CHECK(attached == accepted, "attaching disagrees with the validation");
    if (attached) walkEveryCell(resource);
    appState = saved;
    return 0;
}
