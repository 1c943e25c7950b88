/*
 * Turns the text of a tab-separated data file into checked rows whose fields can be pasted into
 * generated C++ source. parseDataText comes first and fixes the number of fields in every row;
 * readStarRows, readSegmentRows and readLabelRows then index those fields without checking, so
 * each needs a file parsed with its own format. readFigures runs last, on the segments and labels
 * those readers produced. Nothing is shared between calls beyond the constant formats. A failed
 * call may leave its output partly filled, so callers must look at the result before using it.
 */
#include "tools/host/table_data.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

// The last number of each format is what permits the readers' fixed indices: 5 allows fields[0] to
// fields[4], 3 allows fields[0] to fields[2]. Adding or moving a column means changing header,
// count and reader together.
const DataFileFormat BrightStarsFormat{"bright_stars.tsv", "# hip\tra\tdec\tmagnitude\tname", 5};
const DataFileFormat SegmentsFormat{"constellation_segments.tsv", "# ra1\tdec1\tra2\tdec2\tconstellation", 5};
const DataFileFormat LabelsFormat{"constellation_labels.tsv", "# name\tra\tdec", 3};

namespace {

// The result is always false, so a caller can record the fault and leave in one return statement.
bool failAt(std::string& error, const std::string& path, int line, const std::string& message) {
    error = path + ":" + std::to_string(line) + ": " + message;
    return false;
}

// Empty fields are kept, so n tabs always give n + 1 fields: "a\t\tb" gives "a", "" and "b", and a
// trailing tab gives a last empty field. A star without a name relies on this to still count five
// fields.
std::vector<std::string> splitTabs(std::string_view text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = text.find('\t', start);
        fields.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A number field must be a plain decimal number that denotes a finite double inside [low, high].
// number is the text as the generated source spells it: a whole number gets ".0", because C++
// reads an integer literal with a leading zero as octal ("078" is no number at all) and one of
// more than 19 digits is ill-formed, while a floating literal is always decimal.
bool checkedNumber(const DataFile& file, const DataRow& row, std::size_t field, const char* what, double low,
                   double high, std::string& number, std::string& error) {
    const std::string& text = row.fields[field];
    std::size_t pos = 0;
    // Steps pos over a run of digits and reports whether there was at least one. Requiring that on
    // both sides of the point refuses ".5" and "5.".
    auto digits = [&] {
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        return pos > start;
    };
    // Only a minus sign is accepted; "+5" fails at the digits that must follow.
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
        // The scan above has already refused spellings such as "inf" and "nan", which from_chars
        // would accept. The conversion adds the check on size: "1e999" is well formed but does not
        // fit a double.
        const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
        ok = problem == std::errc() && end == text.data() + text.size() && std::isfinite(value);
    } else {
        ok = false;
    }
    if (!ok) return failAt(error, file.path, row.line, std::string(what) + " \"" + text + "\" is not a decimal number");
    // Both bounds are allowed values. A NaN would pass this test, as both comparisons are false
    // for it, so the finite check has to come first.
    if (value < low || value > high) {
        char range[64];
        std::snprintf(range, sizeof range, " is outside %g..%g", low, high);
        return failAt(error, file.path, row.line, std::string(what) + " " + text + range);
    }
    number = text;
    // "078" becomes "078.0", while "1e3" stays as it is because an exponent already makes a
    // floating literal.
    if (text.find_first_of(".eE") == std::string::npos) number += ".0";
    return true;
}

// Decodes UTF-8 into code points, refusing malformed sequences, surrogates and control
// characters (the latter cannot be written as universal character names in C++20).
bool checkedName(const DataFile& file, const DataRow& row, std::size_t field, bool allowEmpty,
                 std::vector<char32_t>& codePoints, std::string& error) {
    const std::string& text = row.fields[field];
    if (text.empty() && !allowEmpty) return failAt(error, file.path, row.line, "empty name");
    codePoints.clear();
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, either a continuation byte (0x80 to 0xBF) or 0xF8 and above.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        // A sequence cut off by the end of the text is refused here, before the loop reads its
        // continuation bytes.
        bool ok = length != 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: for C3 BA, 0x03 shifted left by six, combined
            // with 0x3A, gives 0xFA.
            c = (c << 6) | (next & 0x3F);
        }
        // Indexed by length: the lowest code point that needs that many bytes. It refuses overlong
        // forms, such as C0 AF, which decodes to 0x2F although that fits in one byte.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && c >= smallest[length] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (!ok) return failAt(error, file.path, row.line, "the name is not valid UTF-8");
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
            return failAt(error, file.path, row.line, "the name holds a control character");
        }
        codePoints.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return true;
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

// Leaves literal unchanged when the name is refused.
bool checkedLiteral(const DataFile& file, const DataRow& row, std::size_t field, bool allowEmpty, std::string& literal,
                    std::string& error) {
    std::vector<char32_t> codePoints;
    if (!checkedName(file, row, field, allowEmpty, codePoints, error)) return false;
    literal = wideLiteral(codePoints);
    return true;
}

}  // namespace

bool parseDataText(std::string_view text, const std::string& path, const DataFileFormat& format, std::size_t rowCount,
                   DataFile& file, std::string& error) {
    // Drops rows left from an earlier use of file.
    file = {path, {}};
    int line = 0;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view content = text.substr(0, feed);
        // Without a line feed the rest of the text is the last line. A final line feed leaves
        // nothing behind it and so makes no extra row, but a second one makes an empty line, which
        // is refused.
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        ++line;
        if (!content.empty() && content.back() == '\r') content.remove_suffix(1);  // tolerate CRLF checkouts
        if (line == 1) {
            if (content != format.header) {
                std::string shown = format.header;  // tabs spelt out so the expected header can be read
                // The loop ends because the replacement is a backslash and a letter, not another
                // tab.
                for (std::size_t tab; (tab = shown.find('\t')) != std::string::npos;) shown.replace(tab, 1, "\\t");
                return failAt(error, path, line, "the header must be \"" + shown + "\"");
            }
            continue;
        }
        if (content.empty()) return failAt(error, path, line, "empty line");
        std::vector<std::string> fields = splitTabs(content);
        if (fields.size() != format.fieldCount) {
            return failAt(error, path, line,
                          std::to_string(fields.size()) + " fields, expected " + std::to_string(format.fieldCount) +
                              " separated by tabs");
        }
        // Tested before the row is stored, so the error names the first surplus line.
        if (file.rows.size() == rowCount) {
            return failAt(error, path, line, "more than the expected " + std::to_string(rowCount) + " rows");
        }
        file.rows.push_back({line, std::move(fields)});
    }
    if (line == 0) return failAt(error, path, 1, "the file is empty");
    if (file.rows.size() != rowCount) {
        return failAt(error, path, line + 1,
                      std::to_string(file.rows.size()) + " rows, expected " + std::to_string(rowCount));
    }
    return true;
}

bool readStarRows(const DataFile& file, std::vector<StarRow>& stars, std::string& error) {
    stars.clear();
    for (const DataRow& row : file.rows) {
        const std::string& hipText = row.fields[0];
        std::int32_t hip = 0;
        const auto [end, problem] = std::from_chars(hipText.data(), hipText.data() + hipText.size(), hip);
        // from_chars stops at the first character that is no digit, so the end test catches "12a";
        // values above 2147483647 come back as a problem. The leading zero test refuses "007",
        // which would otherwise pass as 7.
        if (problem != std::errc() || end != hipText.data() + hipText.size() || hip <= 0 || hipText[0] == '0') {
            return failAt(error, file.path, row.line, "HIP number \"" + hipText + "\" is not a positive integer");
        }
        // The table is ordered by HIP and the program looks stars up by it: no repeats.
        if (!stars.empty() && hip <= stars.back().hip) {
            return failAt(error, file.path, row.line,
                          "HIP " + hipText + " does not follow HIP " + std::to_string(stars.back().hip));
        }
        StarRow star{};
        star.hip = hip;
        // These bounds exclude no finite value, so a magnitude is checked for its form alone.
        constexpr double Largest = std::numeric_limits<double>::max();
        // The chain stops at the first field that fails, so error describes the leftmost fault
        // among these.
        if (!checkedNumber(file, row, 1, "right ascension", -180, 180, star.ra, error) ||
            !checkedNumber(file, row, 2, "declination", -90, 90, star.dec, error) ||
            !checkedNumber(file, row, 3, "magnitude", -Largest, Largest, star.magnitude, error) ||
            !checkedLiteral(file, row, 4, true, star.name, error)) {
            return false;
        }
        stars.push_back(std::move(star));
    }
    return true;
}

bool readSegmentRows(const DataFile& file, std::vector<SegmentRow>& segments, std::string& error) {
    segments.clear();
    for (const DataRow& row : file.rows) {
        SegmentRow segment;
        if (!checkedNumber(file, row, 0, "right ascension", -180, 180, segment.ra1, error) ||
            !checkedNumber(file, row, 1, "declination", -90, 90, segment.dec1, error) ||
            !checkedNumber(file, row, 2, "right ascension", -180, 180, segment.ra2, error) ||
            !checkedNumber(file, row, 3, "declination", -90, 90, segment.dec2, error)) {
            return false;
        }
        // readFigures gets the segments without their DataFile, so the line travels with each one
        // for its messages.
        segment.line = row.line;
        // Kept as raw bytes and not checked as UTF-8 here; readFigures accepts it only if it
        // equals a label's text.
        segment.constellation = row.fields[4];
        segments.push_back(std::move(segment));
    }
    return true;
}

bool readLabelRows(const DataFile& file, std::vector<LabelRow>& labels, std::string& error) {
    labels.clear();
    for (const DataRow& row : file.rows) {
        LabelRow label;
        // The raw spelling is kept beside the literal because readFigures compares it with the
        // segments' names, which are not escaped.
        label.text = row.fields[0];
        if (!checkedLiteral(file, row, 0, false, label.name, error) ||
            !checkedNumber(file, row, 1, "right ascension", -180, 180, label.ra, error) ||
            !checkedNumber(file, row, 2, "declination", -90, 90, label.dec, error)) {
            return false;
        }
        labels.push_back(std::move(label));
    }
    return true;
}

// Opens a figure whenever the name changes and counts rows into it. Segments A, A, B with labels
// A, B give {0, 2} and {2, 1}; A, B, A fails at the third row, because no label is left for a
// third run.
bool readFigures(const std::string& segmentsPath, const std::vector<SegmentRow>& segments,
                 const std::vector<LabelRow>& labels, std::vector<FigureRow>& figures, std::string& error) {
    figures.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentRow& segment = segments[i];
        if (i == 0 || segment.constellation != segments[i - 1].constellation) {
            // The number of figures so far is also the index of the label whose turn it is, which
            // keeps figures and labels parallel.
            const std::size_t label = figures.size();
            if (label == labels.size()) {
                return failAt(error, segmentsPath, segment.line,
                              "a figure of \"" + segment.constellation + "\" after the last label's");
            }
            if (segment.constellation != labels[label].text) {
                return failAt(error, segmentsPath, segment.line,
                              "\"" + segment.constellation + "\" where the figure of \"" + labels[label].text +
                                  "\" should begin");
            }
            figures.push_back({static_cast<int>(i), 0});
        }
        // figures is never empty here, since the first segment always opens one.
        ++figures.back().count;
    }
    if (figures.size() != labels.size()) {
        return failAt(error, segmentsPath, segments.empty() ? 2 : segments.back().line + 1,
                      "no figure for \"" + labels[figures.size()].text + "\"");
    }
    return true;
}
