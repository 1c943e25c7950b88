// orlendis-cli catalog info | catalog record I
#include <cstdio>
#include <cstring>
#include <string>

#include "app/cli/cli.h"
#include "data/catalog_resource.h"
#include "data/star_catalog.h"

namespace {

// The record count the resource's own index claims: its last cumulative count.
std::uint32_t claimedRecordCount(const ResourceBytes& resource) {
    // The size test comes first because the count is read from the end of the index; a resource
    // too short to hold one reports 0.
    if (resource.data == nullptr || resource.size < CellIndexBytes) return 0;
    std::uint32_t count;
    // Copied bytewise, so the resource needs no particular alignment.
    std::memcpy(&count, resource.data + CellCount * 4, sizeof count);
    return count;
}

// Prints the line for an invalid catalogue too, with the size and claimed count as found; only the
// last word and the exit code tell the difference.
int printInfo() {
    const ResourceBytes resource = findCatalogResource();
    const bool valid = isValidCatalog(resource.data, resource.size);
    std::printf("%zu %u %s\n", resource.size, claimedRecordCount(resource), valid ? "valid" : "invalid");
    return valid ? 0 : 1;
}

int printRecord(const char* indexText) {
    std::int64_t index;
    // Checked before the catalogue is looked up, so a bad index gives 2 even when the catalogue is
    // unreadable, which gives 1.
    if (!parseInt64(indexText, index) || index < 0 || index >= CatalogStarCount) {
        return usageError("record index must be a whole number from 0 to " + std::to_string(CatalogStarCount - 1));
    }
    const ResourceBytes resource = findCatalogResource();
    if (!isValidCatalog(resource.data, resource.size)) {
        std::fprintf(stderr, "orlendis-cli: the star catalog could not be read\n");
        return 1;
    }
    // The index is used only after both its range and the catalogue have passed their checks.
    const StarRecord& star = catalogFirstStar(resource.data)[index];
    // The precision in %.12s stops after 12 characters, so a full tycho field needs no terminating
    // null.
    std::printf("%lld \"%.12s\" %lld %lld %s %s %s %s %d\n", static_cast<long long>(index), star.tycho,
                static_cast<long long>(star.raE8), static_cast<long long>(star.decE8),
                formatShortest(star.btMag).c_str(), formatShortest(star.vtMag).c_str(),
                formatShortest(star.pmRa).c_str(), formatShortest(star.pmDec).c_str(), star.hip);
    return 0;
}

}  // namespace

int runCatalogCommand(int argc, char** argv) {
    if (argc == 1 && std::strcmp(argv[0], "info") == 0) return printInfo();
    if (argc == 2 && std::strcmp(argv[0], "record") == 0) return printRecord(argv[1]);
    return usageError("usage: orlendis-cli catalog info | catalog record I");
}
