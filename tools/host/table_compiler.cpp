// table-compiler DATA_DIR OUT_CPP
//
// Build-time tool: reads data/bright_stars.tsv, data/constellation_segments.tsv and
// data/constellation_labels.tsv and writes the C++ source that defines BrightStarTable,
// ConstellationSegmentTable, ConstellationLabelTable and ConstellationFigureTable (declared in
// data/sky_tables.h): each label's figure is the run of segments that name its constellation.
//
// Numbers are emitted as the data text itself, a decimal literal (a whole number with ".0"
// added, so that no leading zero makes it octal), so the compiled doubles are exactly what the
// text denotes. Names become wide literals written in ASCII (\uXXXX for everything else) so the
// output does not depend on the compiler's source or wide character sets; each distinct name is
// emitted once and shared by its stars.
//
// Any problem is reported as FILE:LINE: message, the exit status is 1 and OUT_CPP is left
// untouched: the output is written to a temporary file that is renamed only on success.
#include <cstdio>
#include <string>

#include "data/sky_tables.h"
#include "tools/host/table_source.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: table-compiler DATA_DIR OUT_CPP\n");
        return 1;
    }
    const TableRowCounts counts{BrightStarCount, ConstellationSegmentCount, ConstellationLabelCount};
    std::string error;
    if (!compileTables(argv[1], argv[2], counts, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
