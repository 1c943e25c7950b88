// catalog-builder OUT.bin IN1 [IN2 ...]
//
// Turns the Tycho-2 main catalogue (tyc2.dat, fixed-width lines of 206 bytes) into the star-catalogue
// resource: the cumulative cell index followed by one 48-byte StarRecord per line, grouped by
// cell and sorted inside each cell by display magnitude, then identifier.
//
// Malformed input is reported as "FILE:LINE: message" on stderr and ends the tool with exit code 1.
// The output is written to a temporary file beside it and renamed into place only when complete,
// so a failed run never leaves a partial file and never replaces an older one.
//
// This host tool links the reader's own record layout, cellOf and displayMagnitude, so that writer
// and reader cannot drift apart.
#include "data/star_catalog.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr std::size_t LineBytes = 206;  // without the line feed
constexpr std::int64_t PositionScale = 100000000;  // stored positions are in 1e-8 degree
constexpr double DegreesPerPositionUnit = 1e-8;     // the same conversion the reader makes
constexpr int PositionDecimals = 8;
constexpr std::int64_t FullCircleE8 = 360 * PositionScale;
constexpr std::int64_t QuarterCircleE8 = 90 * PositionScale;

// A fixed-width field by its 1-based first and last column, as the catalogue's ReadMe lists them.
struct Field {
    int first;
    int last;
};

constexpr Field Tyc1Field{1, 4};
constexpr Field Tyc2Field{6, 10};
constexpr Field Tyc3Field{12, 12};
constexpr int PositionFlagColumn = 14;
constexpr Field MeanRaField{16, 27};
constexpr Field MeanDecField{29, 40};
constexpr Field PmRaField{42, 48};
constexpr Field PmDecField{50, 56};
constexpr Field BtField{111, 116};
constexpr Field VtField{124, 129};
constexpr Field HipField{143, 148};  // columns 149-151 hold the CCDM component letters
constexpr Field ObservedRaField{153, 164};
constexpr Field ObservedDecField{166, 177};
// The '|' separators around every field read here; a shifted line fails this check.
constexpr int SeparatorColumns[] = {13, 15, 28, 41, 49, 57, 110, 117, 123, 130, 142, 152, 165, 178};

constexpr int RegionDigits = 4;
constexpr int RunningNumberDigits = 5;
constexpr int MaxTyc1 = 9999;
constexpr int MaxTyc2 = 99999;
constexpr int MaxTyc3 = 9;

const float AbsentValue = std::bit_cast<float>(AbsentValueBits);

struct LineContext {
    const char* file;
    std::size_t line;
};

// Everything a failed run reports goes through here; the caller then exits with 1.
void reportLineError(const LineContext& where, const char* message) {
    std::fprintf(stderr, "%s:%zu: %s\n", where.file, where.line, message);
}

std::string_view fieldText(const char* line, Field field) {
    return {line + field.first - 1, static_cast<std::size_t>(field.last - field.first + 1)};
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A right-justified unsigned integer field; leading blanks allowed, nothing else.
bool parseUnsigned(std::string_view text, int& value) {
    text = trimmed(text);
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "[-]digits.dddddddd" in units of 1e-8, exactly, without going through floating point.
bool parsePositionE8(std::string_view text, std::int64_t& value) {
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos || point == 0 || text.size() - point - 1 != PositionDecimals) return false;
    std::int64_t magnitude = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (!isDigit(text[i])) return false;
        magnitude = magnitude * 10 + (text[i] - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// A blank field is absent (NaN); anything else must be a finite fixed-point number.
bool parseOptionalFloat(std::string_view text, float& value) {
    text = trimmed(text);
    if (text.empty()) {
        value = AbsentValue;
        return true;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc{} && stop == end && std::isfinite(value);
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

void putZeroPadded(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

// Reads one catalogue line into a record; on failure reports it and returns false.
bool parseLine(const char* line, const LineContext& where, StarRecord& record) {
    for (int column : SeparatorColumns) {
        if (line[column - 1] != '|') {
            char message[64];
            std::snprintf(message, sizeof message, "expected '|' in column %d", column);
            reportLineError(where, message);
            return false;
        }
    }

    int region = 0;
    int running = 0;
    int component = 0;
    // line[field.last] is the column just after a field: the blanks after TYC1 and TYC2.
    const bool identifierOk = line[Tyc1Field.last] == ' ' && line[Tyc2Field.last] == ' ' &&
                              parseUnsigned(fieldText(line, Tyc1Field), region) && region >= 1 && region <= MaxTyc1 &&
                              parseUnsigned(fieldText(line, Tyc2Field), running) && running >= 1 && running <= MaxTyc2 &&
                              parseUnsigned(fieldText(line, Tyc3Field), component) && component >= 1 && component <= MaxTyc3;
    if (!identifierOk) {
        reportLineError(where, "bad Tycho identifier");
        return false;
    }
    // "RRRR NNNNN C": zero-padded, so that byte order is numeric order.
    char* out = record.tycho;
    putZeroPadded(out, region, RegionDigits);
    out += RegionDigits;
    *out++ = ' ';
    putZeroPadded(out, running, RunningNumberDigits);
    out += RunningNumberDigits;
    *out++ = ' ';
    putZeroPadded(out, component, 1);

    const char flag = line[PositionFlagColumn - 1];
    if (flag != ' ' && flag != 'P' && flag != 'X') {
        reportLineError(where, "bad mean-position flag");
        return false;
    }
    // Flag X: no mean position and no proper motion; the observed Tycho-2 position stands in.
    const bool observedOnly = flag == 'X';
    const Field raField = observedOnly ? ObservedRaField : MeanRaField;
    const Field decField = observedOnly ? ObservedDecField : MeanDecField;
    if (!parsePositionE8(fieldText(line, raField), record.raE8) ||
        !parsePositionE8(fieldText(line, decField), record.decE8)) {
        reportLineError(where, observedOnly ? "bad observed position" : "bad mean position");
        return false;
    }
    if (record.raE8 < 0 || record.raE8 >= FullCircleE8) {
        reportLineError(where, "right ascension out of range");
        return false;
    }
    if (record.decE8 < -QuarterCircleE8 || record.decE8 >= QuarterCircleE8) {
        reportLineError(where, "declination out of range");
        return false;
    }

    if (observedOnly) {
        record.pmRa = AbsentValue;
        record.pmDec = AbsentValue;
    } else {
        if (!parseOptionalFloat(fieldText(line, PmRaField), record.pmRa) ||
            !parseOptionalFloat(fieldText(line, PmDecField), record.pmDec)) {
            reportLineError(where, "bad proper motion");
            return false;
        }
        if (std::isfinite(record.pmRa) != std::isfinite(record.pmDec)) {
            reportLineError(where, "proper motion given on one axis only");
            return false;
        }
    }

    if (!parseOptionalFloat(fieldText(line, BtField), record.btMag) ||
        !parseOptionalFloat(fieldText(line, VtField), record.vtMag)) {
        reportLineError(where, "bad magnitude");
        return false;
    }
    if (!std::isfinite(record.btMag) && !std::isfinite(record.vtMag)) {
        reportLineError(where, "neither BT nor VT magnitude");
        return false;
    }

    const std::string_view hipText = fieldText(line, HipField);
    int hip = 0;
    if (!isBlank(hipText) && (!parseUnsigned(hipText, hip) || hip < 1)) {
        reportLineError(where, "bad HIP number");
        return false;
    }
    record.hip = hip;
    return true;
}

bool readWholeFile(const char* path, std::vector<char>& contents) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(file) : -1;
    ok = ok && size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        contents.resize(static_cast<std::size_t>(size));
        ok = std::fread(contents.data(), 1, contents.size(), file) == contents.size();
    }
    std::fclose(file);
    return ok;
}

// Appends the records of one input file; false after reporting the first fault.
bool readCatalogFile(const char* path, std::vector<char>& buffer, std::vector<StarRecord>& records) {
    if (!readWholeFile(path, buffer)) {
        std::fprintf(stderr, "%s: cannot read: %s\n", path, std::strerror(errno));
        return false;
    }
    const char* cursor = buffer.data();
    const char* const end = buffer.data() + buffer.size();
    LineContext where{path, 0};
    while (cursor != end) {
        ++where.line;
        const char* lineEnd = static_cast<const char*>(std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor)));
        const char* next = lineEnd == nullptr ? end : lineEnd + 1;
        if (lineEnd == nullptr) lineEnd = end;
        const std::size_t length = static_cast<std::size_t>(lineEnd - cursor);
        if (length != LineBytes) {
            char message[80];
            std::snprintf(message, sizeof message, "line is %zu bytes long, expected %zu", length, LineBytes);
            reportLineError(where, message);
            return false;
        }
        if (records.size() >= std::numeric_limits<std::uint32_t>::max()) {
            reportLineError(where, "too many records for a 32-bit cell count");
            return false;
        }
        StarRecord record{};
        if (!parseLine(cursor, where, record)) return false;
        records.push_back(record);
        cursor = next;
    }
    return true;
}

// Orders float magnitudes as unsigned integers (the usual sign-flip trick for IEEE floats).
std::uint32_t orderedMagnitudeBits(double magnitude) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(static_cast<float>(magnitude));
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

struct SortKey {
    std::uint32_t cell;
    std::uint32_t magnitude;  // orderedMagnitudeBits of the display magnitude
    std::uint32_t index;      // position in the input, the last tie-break so the output is reproducible
};

bool writeAll(std::FILE* file, const void* data, std::size_t size) {
    return std::fwrite(data, 1, size, file) == size;
}

void putLittleEndian32(unsigned char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool writeCatalog(const char* path, const std::vector<std::uint32_t>& cellIndex, const std::vector<StarRecord>& records,
                  const std::vector<SortKey>& order) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    std::vector<unsigned char> indexBytes(CellIndexBytes);
    for (int k = 0; k < CellIndexEntries; ++k) putLittleEndian32(&indexBytes[4 * k], cellIndex[k]);
    bool ok = writeAll(file, indexBytes.data(), indexBytes.size());

    constexpr std::size_t ChunkRecords = 16384;
    std::vector<StarRecord> chunk;
    chunk.reserve(ChunkRecords);
    for (std::size_t i = 0; ok && i < order.size(); ++i) {
        chunk.push_back(records[order[i].index]);
        if (chunk.size() == ChunkRecords || i + 1 == order.size()) {
            ok = writeAll(file, chunk.data(), chunk.size() * sizeof(StarRecord));
            chunk.clear();
        }
    }
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.bin TYC2_DAT_FILE...\n", argc > 0 ? argv[0] : "catalog-builder");
        return 1;
    }
    const char* outputPath = argv[1];

    // Room for every line up front: growing a 120 MB vector file by file costs more than parsing.
    std::uintmax_t inputBytes = 0;
    for (int i = 2; i < argc; ++i) {
        std::error_code ignored;  // an unreadable file is reported when it is read
        const std::uintmax_t size = std::filesystem::file_size(argv[i], ignored);
        if (!ignored) inputBytes += size;
    }
    std::vector<StarRecord> records;
    records.reserve(static_cast<std::size_t>(inputBytes / (LineBytes + 1)) + 1);
    std::vector<char> buffer;
    for (int i = 2; i < argc; ++i) {
        if (!readCatalogFile(argv[i], buffer, records)) return 1;
    }
    buffer = {};

    std::vector<SortKey> order(records.size());
    std::vector<std::uint32_t> cellIndex(CellIndexEntries, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StarRecord& record = records[i];
        const int cell = cellOf(static_cast<double>(record.raE8) * DegreesPerPositionUnit,
                                static_cast<double>(record.decE8) * DegreesPerPositionUnit);
        order[i] = {static_cast<std::uint32_t>(cell), orderedMagnitudeBits(displayMagnitude(record)),
                    static_cast<std::uint32_t>(i)};
        ++cellIndex[cell + 1];
    }
    for (int k = 1; k < CellIndexEntries; ++k) cellIndex[k] += cellIndex[k - 1];

    std::sort(order.begin(), order.end(), [&records](const SortKey& a, const SortKey& b) {
        if (a.cell != b.cell) return a.cell < b.cell;
        if (a.magnitude != b.magnitude) return a.magnitude < b.magnitude;
        const int byIdentifier = std::memcmp(records[a.index].tycho, records[b.index].tycho, sizeof(StarRecord::tycho));
        if (byIdentifier != 0) return byIdentifier < 0;
        return a.index < b.index;
    });

    const std::string temporaryPath = std::string(outputPath) + ".tmp";
    if (!writeCatalog(temporaryPath.c_str(), cellIndex, records, order)) {
        std::fprintf(stderr, "%s: cannot write: %s\n", temporaryPath.c_str(), std::strerror(errno));
        std::remove(temporaryPath.c_str());
        return 1;
    }
    if (std::rename(temporaryPath.c_str(), outputPath) != 0) {
        std::fprintf(stderr, "%s: cannot replace: %s\n", outputPath, std::strerror(errno));
        std::remove(temporaryPath.c_str());
        return 1;
    }
    std::printf("%s: %zu stars in %d cells\n", outputPath, records.size(), CellCount);
    return 0;
}
