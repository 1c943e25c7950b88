// The constant tables' data files (data/README.md): a header line, then rows of tab-separated
// fields. The reading is strict, so that a damaged file stops the build with the file and line at
// fault instead of compiling wrong tables. Every function reports its first fault as
// "FILE:LINE: message" in error and returns false.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DataRow {
    int line;                         // 1-based line in the file
    std::vector<std::string> fields;  // the tab-separated fields, verbatim
};

struct DataFile {
    std::string path;
    std::vector<DataRow> rows;
};

// What one data file must hold.
struct DataFileFormat {
    const char* fileName;
    const char* header;      // the exact first line
    std::size_t fieldCount;  // fields in every row
};

extern const DataFileFormat BrightStarsFormat;
extern const DataFileFormat SegmentsFormat;
extern const DataFileFormat LabelsFormat;

// Rows as they go into the generated source: numbers as their checked data text, names as wide
// literals written in ASCII.
struct StarRow {
    std::string ra, dec, magnitude;
    std::int32_t hip;
    std::string name;
};

struct SegmentRow {
    std::string ra1, dec1, ra2, dec2;
    std::string constellation;  // the UTF-8 name of the label whose figure the segment belongs to
    int line = 0;
};

struct LabelRow {
    std::string name;  // as a literal
    std::string text;  // as the file spells it
    std::string ra, dec;
};

// The segments of one label's figure: a run of consecutive rows.
struct FigureRow {
    int first;
    int count;
};

// Splits a file's text into rows: the first line must be the format's header; every following line
// is a row of exactly its field count, and there must be exactly rowCount rows. A line may end in
// "\r\n"; the last line need not end at all.
bool parseDataText(std::string_view text, const std::string& path, const DataFileFormat& format, std::size_t rowCount,
                   DataFile& file, std::string& error);

bool readStarRows(const DataFile& file, std::vector<StarRow>& stars, std::string& error);
bool readSegmentRows(const DataFile& file, std::vector<SegmentRow>& segments, std::string& error);
bool readLabelRows(const DataFile& file, std::vector<LabelRow>& labels, std::string& error);
// Which segments make each label's figure: the segments come grouped by constellation in the
// labels' order, one run of rows for every label, each run naming its label.
bool readFigures(const std::string& segmentsPath, const std::vector<SegmentRow>& segments,
                 const std::vector<LabelRow>& labels, std::vector<FigureRow>& figures, std::string& error);
