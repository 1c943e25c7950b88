// catalog-builder OUT.bin IN1 [IN2 ...]
//
// Turns the Tycho-2 main catalogue (tyc2.dat, fixed-width lines of 206 bytes) into the star-catalogue
// resource: the cumulative cell index followed by one 48-byte StarRecord per line, grouped by
// cell and sorted inside each cell by display magnitude, then identifier (tools/host/catalog_build.h).
//
// Malformed input is reported as "FILE:LINE: message" on stderr and ends the tool with exit code 1.
// The output is written to a temporary file beside it and renamed into place only when complete,
// so a failed run never leaves a partial file and never replaces an older one.
//
// This host tool links the reader's own record layout, cellOf and displayMagnitude, so that writer
// and reader cannot drift apart.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/host/catalog_build.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.bin TYC2_DAT_FILE...\n", argc > 0 ? argv[0] : "catalog-builder");
        return 1;
    }
    const char* outputPath = argv[1];
    const std::vector<const char*> inputs(argv + 2, argv + argc);
    std::size_t starCount = 0;
    std::string error;
    if (!buildCatalog(outputPath, inputs, starCount, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("%s: %zu stars in %d cells\n", outputPath, starCount, CellCount);
    return 0;
}
