// orlendis-cli tables bright|segments|labels: the compiled-in tables, one tab-separated row per line.
#include <cstdio>
#include <cstring>

#include "app/cli/cli.h"
#include "data/sky_tables.h"
#include "page/surface/utf8_text.h"

namespace {

// The first column is the index that render takes as --select bright:I. The name comes last and is
// converted from wide text to UTF-8.
int printBright() {
    for (int i = 0; i < BrightStarCount; ++i) {
        const BrightStar& star = BrightStarTable[i];
        // The temporary strings live until printf returns, so their c_str pointers stay valid
        // throughout the call.
        std::printf("%d\t%d\t%s\t%s\t%s\t%s\n", i, star.hip, formatShortest(star.ra).c_str(),
                    formatShortest(star.dec).c_str(), formatShortest(star.magnitude).c_str(),
                    utf8FromWide(star.name).c_str());
    }
    return 0;
}

// Each row holds the two ends of one segment, right ascension before declination, after the row
// index.
int printSegments() {
    for (int i = 0; i < ConstellationSegmentCount; ++i) {
        const ConstellationSegment& segment = ConstellationSegmentTable[i];
        std::printf("%d\t%s\t%s\t%s\t%s\n", i, formatShortest(segment.ra1).c_str(),
                    formatShortest(segment.dec1).c_str(), formatShortest(segment.ra2).c_str(),
                    formatShortest(segment.dec2).c_str());
    }
    return 0;
}

// Tabs separate the columns, so a name containing spaces still reads as one field.
int printLabels() {
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        const ConstellationLabel& label = ConstellationLabelTable[i];
        std::printf("%d\t%s\t%s\t%s\n", i, formatShortest(label.ra).c_str(), formatShortest(label.dec).c_str(),
                    utf8FromWide(label.name).c_str());
    }
    return 0;
}

}  // namespace

// The count is tested before argv[0] is read, so a missing table name falls through to the usage
// error, as does an extra argument.
int runTablesCommand(int argc, char** argv) {
    if (argc == 1 && std::strcmp(argv[0], "bright") == 0) return printBright();
    if (argc == 1 && std::strcmp(argv[0], "segments") == 0) return printSegments();
    if (argc == 1 && std::strcmp(argv[0], "labels") == 0) return printLabels();
    return usageError("usage: orlendis-cli tables bright|segments|labels");
}
