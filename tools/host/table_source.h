// The C++ source that defines BrightStarTable, ConstellationSegmentTable, ConstellationLabelTable and
// ConstellationFigureTable (data/sky_tables.h), compiled from the three data files.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "tools/host/table_data.h"

// The rows each file must hold; the program's tables take the counts of data/sky_tables.h.
struct TableRowCounts {
    std::size_t stars;
    std::size_t segments;
    std::size_t labels;
};

std::string generateTableSource(const std::vector<StarRow>& stars, const std::vector<SegmentRow>& segments,
                                const std::vector<LabelRow>& labels, const std::vector<FigureRow>& figures);

// Reads the three files of dataDir and writes the source to outputPath through a temporary file
// that replaces it only on success: a failure leaves no new file and keeps an older one. On
// failure returns false with error set to "FILE:LINE: message".
bool compileTables(const std::string& dataDir, const std::string& outputPath, const TableRowCounts& counts,
                   std::string& error);
