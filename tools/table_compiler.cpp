// table-compiler DATA_DIR OUT_CPP
//
// Build-time tool: reads data/bright_stars.tsv, data/constellation_segments.tsv and
// data/constellation_labels.tsv and writes the C++ source that defines BrightStarTable,
// ConstellationSegmentTable and ConstellationLabelTable (declared in data/sky_tables.h).
//
// Numbers are emitted as the data text itself, which is already a decimal literal, so the
// compiled doubles are exactly what the text denotes. Names become wide literals written in
// ASCII (\uXXXX for everything else) so the output does not depend on the compiler's source
// or wide character sets; each distinct name is emitted once and shared by its stars.
//
// Any problem is reported as FILE:LINE: message, the exit status is 1 and OUT_CPP is left
// untouched: the output is written to a temporary file that is renamed only on success.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Relative to this file: the tool is built on its own, without the library's include path.
#include "data/sky_tables.h"

namespace fs = std::filesystem;

namespace {

struct DataRow {
    int line;                         // 1-based line in the file
    std::vector<std::string> fields;  // the tab-separated fields, verbatim
};

struct DataFile {
    std::string path;
    std::vector<DataRow> rows;
};

struct StarRow {
    std::string ra, dec, magnitude;
    std::int32_t hip;
    std::string name;
};

struct SegmentRow {
    std::string ra1, dec1, ra2, dec2;
};

struct LabelRow {
    std::string name;
    std::string ra, dec;
};

[[noreturn]] void failAt(const std::string& path, int line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), line, message.c_str());
    std::exit(1);
}

std::vector<std::string> splitTabs(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = text.find('\t', start);
        fields.push_back(text.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

// Reads a data file: the first line must be exactly `header`; every following line is a row
// of exactly `fieldCount` fields, and there must be exactly `rowCount` rows.
DataFile readDataFile(const fs::path& dir, const char* fileName, const std::string& header,
                      std::size_t fieldCount, std::size_t rowCount) {
    DataFile file{(dir / fileName).string(), {}};
    std::ifstream in(dir / fileName, std::ios::binary);
    if (!in) failAt(file.path, 0, "cannot open the file");
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') text.pop_back();  // tolerate CRLF checkouts
        if (line == 1) {
            if (text != header) {
                std::string shown = header;  // tabs spelt out so the expected header can be read
                for (std::size_t tab; (tab = shown.find('\t')) != std::string::npos;) shown.replace(tab, 1, "\\t");
                failAt(file.path, line, "the header must be \"" + shown + "\"");
            }
            continue;
        }
        if (text.empty()) failAt(file.path, line, "empty line");
        std::vector<std::string> fields = splitTabs(text);
        if (fields.size() != fieldCount) {
            failAt(file.path, line, std::to_string(fields.size()) + " fields, expected " +
                                        std::to_string(fieldCount) + " separated by tabs");
        }
        if (file.rows.size() == rowCount) {
            failAt(file.path, line, "more than the expected " + std::to_string(rowCount) + " rows");
        }
        file.rows.push_back({line, std::move(fields)});
    }
    if (in.bad()) failAt(file.path, line, "read error");
    if (line == 0) failAt(file.path, 1, "the file is empty");
    if (file.rows.size() != rowCount) {
        failAt(file.path, line + 1, std::to_string(file.rows.size()) + " rows, expected " +
                                        std::to_string(rowCount));
    }
    return file;
}

// A number field must be a plain decimal literal (what the data is written in, and valid C++
// as it stands) that denotes a finite double inside [low, high].
const std::string& checkedNumber(const DataFile& file, const DataRow& row, std::size_t field,
                                 const char* what, double low, double high) {
    const std::string& text = row.fields[field];
    std::size_t pos = 0;
    auto digits = [&] {
        std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        return pos > start;
    };
    if (pos < text.size() && text[pos] == '-') ++pos;
    bool ok = digits();
    if (ok && pos < text.size() && text[pos] == '.') {
        ++pos;
        ok = digits();
    }
    if (ok && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
        ok = digits();
    }
    double value = 0;
    if (ok && pos == text.size()) {
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        ok = error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    } else {
        ok = false;
    }
    if (!ok) failAt(file.path, row.line, std::string(what) + " \"" + text + "\" is not a decimal number");
    if (value < low || value > high) {
        char range[64];
        std::snprintf(range, sizeof range, " is outside %g..%g", low, high);
        failAt(file.path, row.line, std::string(what) + " " + text + range);
    }
    return text;
}

// Decodes UTF-8 into code points, refusing malformed sequences, surrogates and control
// characters (the latter cannot be written as universal character names in C++20).
std::vector<char32_t> checkedName(const DataFile& file, const DataRow& row, std::size_t field, bool allowEmpty) {
    const std::string& text = row.fields[field];
    if (text.empty() && !allowEmpty) failAt(file.path, row.line, "empty name");
    std::vector<char32_t> codePoints;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool ok = length != 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!ok) failAt(file.path, row.line, "the name is not valid UTF-8");
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) failAt(file.path, row.line, "the name holds a control character");
        codePoints.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return codePoints;
}

std::string wideLiteral(const std::vector<char32_t>& codePoints) {
    std::string literal = "L\"";
    for (char32_t c : codePoints) {
        char escape[16];
        if (c == U'"' || c == U'\\') {
            literal += '\\';
            literal += static_cast<char>(c);
        } else if (c < 0x80) {
            literal += static_cast<char>(c);
        } else if (c <= 0xFFFF) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            literal += escape;
        } else {  // becomes a surrogate pair where wchar_t has 16 bits
            std::snprintf(escape, sizeof escape, "\\U%08x", static_cast<unsigned>(c));
            literal += escape;
        }
    }
    return literal + '"';
}

std::vector<StarRow> readStars(const fs::path& dir) {
    DataFile file = readDataFile(dir, "bright_stars.tsv", "# hip\tra\tdec\tmagnitude\tname", 5, BrightStarCount);
    std::vector<StarRow> stars;
    for (const DataRow& row : file.rows) {
        const std::string& hipText = row.fields[0];
        std::int32_t hip = 0;
        auto [end, error] = std::from_chars(hipText.data(), hipText.data() + hipText.size(), hip);
        if (error != std::errc() || end != hipText.data() + hipText.size() || hip <= 0 || hipText[0] == '0') {
            failAt(file.path, row.line, "HIP number \"" + hipText + "\" is not a positive integer");
        }
        // The table is ordered by HIP and the program looks stars up by it: no repeats.
        if (!stars.empty() && hip <= stars.back().hip) {
            failAt(file.path, row.line, "HIP " + hipText + " does not follow HIP " + std::to_string(stars.back().hip));
        }
        stars.push_back({checkedNumber(file, row, 1, "right ascension", -180, 180),
                         checkedNumber(file, row, 2, "declination", -90, 90),
                         checkedNumber(file, row, 3, "magnitude", -std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::max()),
                         hip,
                         wideLiteral(checkedName(file, row, 4, true))});
    }
    return stars;
}

std::vector<SegmentRow> readSegments(const fs::path& dir) {
    DataFile file = readDataFile(dir, "constellation_segments.tsv", "# ra1\tdec1\tra2\tdec2", 4,
                                 ConstellationSegmentCount);
    std::vector<SegmentRow> segments;
    for (const DataRow& row : file.rows) {
        segments.push_back({checkedNumber(file, row, 0, "right ascension", -180, 180),
                            checkedNumber(file, row, 1, "declination", -90, 90),
                            checkedNumber(file, row, 2, "right ascension", -180, 180),
                            checkedNumber(file, row, 3, "declination", -90, 90)});
    }
    return segments;
}

std::vector<LabelRow> readLabels(const fs::path& dir) {
    DataFile file = readDataFile(dir, "constellation_labels.tsv", "# name\tra\tdec", 3, ConstellationLabelCount);
    std::vector<LabelRow> labels;
    for (const DataRow& row : file.rows) {
        labels.push_back({wideLiteral(checkedName(file, row, 0, false)),
                          checkedNumber(file, row, 1, "right ascension", -180, 180),
                          checkedNumber(file, row, 2, "declination", -90, 90)});
    }
    return labels;
}

std::string generateSource(const std::vector<StarRow>& stars, const std::vector<SegmentRow>& segments,
                           const std::vector<LabelRow>& labels) {
    std::ostringstream out;
    out << "// Generated by table-compiler from data/bright_stars.tsv, data/constellation_segments.tsv and\n"
           "// data/constellation_labels.tsv. Do not edit: change the data files and rebuild.\n"
           "#include \"data/sky_tables.h\"\n\n"
           "// Each distinct star name once; stars of the same name point to the same text.\n"
           "static const wchar_t NoName[] = L\"\";\n";
    std::map<std::string, std::string> nameIdentifiers;  // literal -> identifier
    nameIdentifiers.emplace("L\"\"", "NoName");
    for (const StarRow& star : stars) {
        if (nameIdentifiers.count(star.name) != 0) continue;
        std::string identifier = "Name" + std::to_string(nameIdentifiers.size() - 1);
        out << "static const wchar_t " << identifier << "[] = " << star.name << ";\n";
        nameIdentifiers.emplace(star.name, identifier);
    }

    out << "\nconst BrightStar BrightStarTable[BrightStarCount] = {\n";
    for (const StarRow& star : stars) {
        out << "    {" << star.ra << ", " << star.dec << ", " << star.magnitude << ", " << star.hip << ", "
            << nameIdentifiers.at(star.name) << "},\n";
    }
    out << "};\n\nconst ConstellationSegment ConstellationSegmentTable[ConstellationSegmentCount] = {\n";
    for (const SegmentRow& segment : segments) {
        out << "    {" << segment.ra1 << ", " << segment.dec1 << ", " << segment.ra2 << ", " << segment.dec2 << "},\n";
    }
    out << "};\n\nconst ConstellationLabel ConstellationLabelTable[ConstellationLabelCount] = {\n";
    for (const LabelRow& label : labels) {
        out << "    {" << label.ra << ", " << label.dec << ", " << label.name << "},\n";
    }
    out << "};\n";
    return out.str();
}

void writeAtomically(const fs::path& target, const std::string& content) {
    const std::string targetName = target.string();
    std::error_code error;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            failAt(targetName, 0, "cannot write " + temporary.string());
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        failAt(targetName, 0, "cannot replace the file: " + error.message());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: table-compiler DATA_DIR OUT_CPP\n");
        return 1;
    }
    const fs::path dataDir = argv[1];
    std::vector<StarRow> stars = readStars(dataDir);
    std::vector<SegmentRow> segments = readSegments(dataDir);
    std::vector<LabelRow> labels = readLabels(dataDir);
    writeAtomically(argv[2], generateSource(stars, segments, labels));
    return 0;
}
