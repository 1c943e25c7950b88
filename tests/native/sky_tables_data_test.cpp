// The compiled constant tables hold their data files row for row: every number the value the
// file's text reads as, every name the file's UTF-8 text, nothing lost, added or reordered. The
// data files themselves are checked against d3-celestial by the tables-regenerate test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/sky_tables.h"

namespace {

// The rows of data/NAME below its heading line, each split at tabs.
std::vector<std::vector<std::string>> dataRows(const char* name) {
    std::ifstream file(std::string(ORLENDIS_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::vector<std::vector<std::string>> rows;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::istringstream stream(line);
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        if (!line.empty() && line.back() == '\t') fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

double number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// UTF-8 to code points, decoded here rather than by the program's own helpers.
std::wstring decodeUtf8(const std::string& text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(static_cast<wchar_t>(code));
        i += 1 + extra;
    }
    return out;
}

}  // namespace

TEST(SkyTablesData, BrightStarsAreTheRowsOfTheirFile) {
    const auto rows = dataRows("bright_stars.tsv");  // hip, ra, dec, magnitude, name
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(BrightStarCount));
    for (int i = 0; i < BrightStarCount; ++i) {
        const BrightStar& star = BrightStarTable[i];
        ASSERT_EQ(rows[i].size(), 5u) << "line " << i + 2;
        ASSERT_EQ(star.hip, std::atoi(rows[i][0].c_str())) << "row " << i;  // one slip would misreport every later row
        EXPECT_EQ(star.ra, number(rows[i][1])) << "hip " << star.hip;
        EXPECT_EQ(star.dec, number(rows[i][2])) << "hip " << star.hip;
        EXPECT_EQ(star.magnitude, number(rows[i][3])) << "hip " << star.hip;
        EXPECT_EQ(std::wstring(star.name), decodeUtf8(rows[i][4])) << "hip " << star.hip;
    }
}

TEST(SkyTablesData, FigureSegmentsAreTheRowsOfTheirFile) {
    const auto rows = dataRows("constellation_segments.tsv");  // ra1, dec1, ra2, dec2, constellation
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ConstellationSegmentCount));
    for (int i = 0; i < ConstellationSegmentCount; ++i) {
        const ConstellationSegment& segment = ConstellationSegmentTable[i];
        ASSERT_EQ(rows[i].size(), 5u) << "line " << i + 2;
        EXPECT_EQ(segment.ra1, number(rows[i][0])) << "row " << i;
        EXPECT_EQ(segment.dec1, number(rows[i][1])) << "row " << i;
        EXPECT_EQ(segment.ra2, number(rows[i][2])) << "row " << i;
        EXPECT_EQ(segment.dec2, number(rows[i][3])) << "row " << i;
    }
}

TEST(SkyTablesData, ConstellationLabelsAreTheRowsOfTheirFile) {
    const auto rows = dataRows("constellation_labels.tsv");  // name, ra, dec
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ConstellationLabelCount));
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        const ConstellationLabel& label = ConstellationLabelTable[i];
        ASSERT_EQ(rows[i].size(), 3u) << "line " << i + 2;
        EXPECT_EQ(std::wstring(label.name), decodeUtf8(rows[i][0])) << "row " << i;
        EXPECT_EQ(label.ra, number(rows[i][1])) << "row " << i;
        EXPECT_EQ(label.dec, number(rows[i][2])) << "row " << i;
    }
}

// Each label's figure is exactly the rows of the segment file that name it.
TEST(SkyTablesData, EachFigureIsTheSegmentsThatNameItsConstellation) {
    const auto rows = dataRows("constellation_segments.tsv");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(ConstellationSegmentCount));
    std::vector<int> figureOf(ConstellationSegmentCount, -1);
    for (int label = 0; label < ConstellationLabelCount; ++label) {
        const ConstellationFigure& figure = ConstellationFigureTable[label];
        EXPECT_GT(figure.count, 0) << ConstellationLabelTable[label].ra;
        for (int k = figure.first; k < figure.first + figure.count; ++k) {
            ASSERT_TRUE(k >= 0 && k < ConstellationSegmentCount);
            EXPECT_EQ(figureOf[k], -1) << "segment " << k << " in two figures";
            figureOf[k] = label;
        }
    }
    for (int k = 0; k < ConstellationSegmentCount; ++k) {
        ASSERT_GE(figureOf[k], 0) << "segment " << k << " in no figure";
        EXPECT_EQ(decodeUtf8(rows[k][4]), std::wstring(ConstellationLabelTable[figureOf[k]].name)) << "segment " << k;
    }
}
