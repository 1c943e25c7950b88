// The table compiler's reading of its three data files. Input it refuses leaves no output file
// (nor its temporary) and names the file and line at fault; input it takes gives the generated
// source, in which every number, read as the C++ compiler reads a literal, is the value its data
// text denotes, and every name's wide literal spells the name's own characters.
//
// Input: the texts of bright_stars.tsv, constellation_segments.tsv and constellation_labels.tsv,
// separated by NUL bytes. The tables hold 3, 2 and 2 rows here, so that inputs can be small.
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "tools/host/table_data.h"
#include "tools/host/table_source.h"

namespace fs = std::filesystem;

namespace {

constexpr TableRowCounts Counts{3, 2, 2};

const fs::path& workFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orlendis-table-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] { std::error_code ignored; fs::remove_all(workFolder(), ignored); });
        return fs::path(pattern);
    }();
    return folder;
}

// The value a C++ compiler gives the literal text (with an optional leading minus, which is the
// unary operator), converted to double; false when the text is no valid literal.
bool valueAsCompiled(const std::string& text, double& value) {
    std::string_view digits = text;
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative) digits.remove_prefix(1);
    if (digits.find_first_of(".eE") != std::string_view::npos) {  // a floating literal: always decimal
        value = std::strtod(text.c_str(), nullptr);
        return true;
    }
    // An integer literal: octal after a leading zero, and it must fit the largest integer type.
    const bool octal = digits.size() > 1 && digits.front() == '0';
    unsigned long long magnitude = 0;
    for (char c : digits) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (digit >= (octal ? 8u : 10u)) return false;
        const unsigned long long base = octal ? 8 : 10;
        if (magnitude > (~0ull - digit) / base) return false;
        magnitude = magnitude * base + digit;
    }
    // A decimal literal too large for long long is ill-formed in C++; an octal one may be unsigned.
    if (!octal && magnitude > 9223372036854775807ull) return false;
    value = static_cast<double>(magnitude);
    if (negative) value = -value;
    return true;
}

void checkNumber(const std::string& text) {
    double compiled = 0.0;
    FUZZ_CHECK(valueAsCompiled(text, compiled), "a number the compiler would not take");
    const double denoted = std::strtod(text.c_str(), nullptr);
    FUZZ_CHECK(std::memcmp(&compiled, &denoted, sizeof compiled) == 0 || (compiled == 0.0 && denoted == 0.0),
               "a number compiles to another value than its text denotes");
}

// The UTF-8 text a wide literal of the generated source spells.
std::string spelled(const std::string& literal) {
    std::string text;
    FUZZ_CHECK(literal.size() >= 3 && literal.rfind("L\"", 0) == 0 && literal.back() == '"', "not a wide literal");
    for (std::size_t i = 2; i + 1 < literal.size();) {
        char32_t c = static_cast<unsigned char>(literal[i]);
        std::size_t taken = 1;
        if (c == '\\') {
            const char kind = literal[i + 1];
            if (kind == 'u' || kind == 'U') {
                taken = kind == 'u' ? 6 : 10;
                c = static_cast<char32_t>(std::strtoul(literal.substr(i + 2, taken - 2).c_str(), nullptr, 16));
            } else {
                FUZZ_CHECK(kind == '"' || kind == '\\', "an unexpected escape");
                c = static_cast<unsigned char>(kind);
                taken = 2;
            }
        } else {
            FUZZ_CHECK(c != '"' && c >= 0x20 && c < 0x7F, "a raw character in a literal that is not printable ASCII");
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
        } else if (c < 0x800) {
            text += static_cast<char>(0xC0 | c >> 6);
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            text += static_cast<char>(0xE0 | c >> 12);
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | c >> 18);
            text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        i += taken;
    }
    return text;
}

// Every accepted row again, through the library's readers, against its data text.
void checkAcceptedTables(const std::string texts[3]) {
    DataFile stars, segments, labels;
    std::vector<StarRow> starRows;
    std::vector<SegmentRow> segmentRows;
    std::vector<LabelRow> labelRows;
    std::vector<FigureRow> figures;
    std::string error;
    FUZZ_CHECK(parseDataText(texts[0], "stars", BrightStarsFormat, Counts.stars, stars, error) &&
                   readStarRows(stars, starRows, error) &&
                   parseDataText(texts[1], "segments", SegmentsFormat, Counts.segments, segments, error) &&
                   readSegmentRows(segments, segmentRows, error) &&
                   parseDataText(texts[2], "labels", LabelsFormat, Counts.labels, labels, error) &&
                   readLabelRows(labels, labelRows, error) &&
                   readFigures("segments", segmentRows, labelRows, figures, error),
               "the readers refuse what the compiler took");
    int next = 0;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        FUZZ_CHECK(figures[i].first == next && figures[i].count > 0, "the figures do not tile the segments in order");
        for (int k = figures[i].first; k < figures[i].first + figures[i].count; ++k) {
            FUZZ_CHECK(segmentRows[k].constellation == labels.rows[i].fields[0], "a segment in another label's figure");
        }
        next += figures[i].count;
    }
    FUZZ_CHECK(next == static_cast<int>(segmentRows.size()), "segments outside every figure");
    for (std::size_t i = 0; i < starRows.size(); ++i) {
        checkNumber(starRows[i].ra);
        checkNumber(starRows[i].dec);
        checkNumber(starRows[i].magnitude);
        FUZZ_CHECK(spelled(starRows[i].name) == stars.rows[i].fields[4], "a star name is spelt otherwise");
    }
    for (const SegmentRow& row : segmentRows) {
        for (const std::string* number : {&row.ra1, &row.dec1, &row.ra2, &row.dec2}) checkNumber(*number);
    }
    for (std::size_t i = 0; i < labelRows.size(); ++i) {
        checkNumber(labelRows[i].ra);
        checkNumber(labelRows[i].dec);
        FUZZ_CHECK(spelled(labelRows[i].name) == labels.rows[i].fields[0], "a label name is spelt otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string texts[3];
    int file = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && file < 2) {
            ++file;
        } else {
            texts[file] += static_cast<char>(data[i]);
        }
    }
    const fs::path dataDir = workFolder() / "data";
    fs::create_directories(dataDir);
    const char* names[3] = {BrightStarsFormat.fileName, SegmentsFormat.fileName, LabelsFormat.fileName};
    for (int i = 0; i < 3; ++i) {
        std::ofstream out(dataDir / names[i], std::ios::binary | std::ios::trunc);
        out << texts[i];
    }
    const fs::path output = workFolder() / "tables.cpp";
    std::string error;
    const bool compiled = compileTables(dataDir.string(), output.string(), Counts, error);
    std::error_code ignored;
    FUZZ_CHECK(!fs::exists(output.string() + ".tmp", ignored), "the temporary file is left behind");
    if (!compiled) {
        FUZZ_CHECK(!fs::exists(output, ignored), "refused data left an output file");
        bool named = false;
        for (const char* name : names) {
            const std::string prefix = (dataDir / name).string() + ":";
            named = named || (error.rfind(prefix, 0) == 0 && error.size() > prefix.size() &&
                              error[prefix.size()] >= '0' && error[prefix.size()] <= '9');
        }
        FUZZ_CHECK(named, "the message does not name the file and line");
        return 0;
    }
    FUZZ_CHECK(fs::exists(output, ignored), "accepted data left no output");
    checkAcceptedTables(texts);
    fs::remove(output, ignored);
    return 0;
}
