/*
 * Reads Tycho-2 text into one vector of records and writes them out again in cell order behind an
 * index of cumulative counts. readTycho2Text appends each file's records, and buildCatalog then
 * gives every record a small sort key and counts it in its cell. The keys are sorted while the
 * records stay where they were read, so writeCatalog has to follow the keys to find each record.
 * Faults travel back as a false return with a message in error, and the first one ends the build.
 */
#include "tools/host/catalog_build.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "tools/host/tycho2_line.h"

namespace {

constexpr double DegreesPerPositionUnit = 1e-8;  // the same conversion the reader makes

std::string lineError(const char* fileName, std::size_t line, const std::string& message) {
    return std::string(fileName) + ":" + std::to_string(line) + ": " + message;
}

// Reads errno, so it has to be called before any other library call that could change it.
std::string fileError(const char* path, const char* what) {
    return std::string(path) + ": " + what + ": " + std::strerror(errno);
}

// Sizes the buffer from the end position of the file, opened in binary mode so that the position
// is a byte count. The same buffer can be passed for file after file, as resize fits it to each
// one. An empty file succeeds with empty contents.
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

// Orders float magnitudes as unsigned integers (the usual sign-flip trick for IEEE floats).
std::uint32_t orderedMagnitudeBits(double magnitude) {
    // A negative float has its bits inverted, so a larger size gives a smaller integer; any other
    // gets the top bit set and lands above all negatives. For example -1.0 (0xBF800000) becomes
    // 0x407FFFFF and 1.0 (0x3F800000) becomes 0xBF800000.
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
    // The lowest byte goes first whatever the host's byte order: 0x01020304 is stored as 04 03 02
    // 01.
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
        // The second condition flushes the last, shorter chunk: 20000 records go out as 16384 and
        // then 3616. With no records the loop does not run and the file holds just the index.
        if (chunk.size() == ChunkRecords || i + 1 == order.size()) {
            ok = writeAll(file, chunk.data(), chunk.size() * sizeof(StarRecord));
            chunk.clear();
        }
    }
    // Buffered data may fail to reach the disk only here, so both results count. The calls stand
    // before "&& ok" so that the file is flushed and closed even after an earlier failure.
    ok = std::fflush(file) == 0 && ok;
    return std::fclose(file) == 0 && ok;
}

}  // namespace

bool readTycho2Text(std::string_view text, const char* fileName, std::vector<StarRecord>& records,
                    std::string& error) {
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    std::size_t line = 0;
    std::string problem;
    while (cursor != end) {
        ++line;
        const char* lineEnd = static_cast<const char*>(std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor)));
        const char* next = lineEnd == nullptr ? end : lineEnd + 1;
        if (lineEnd == nullptr) lineEnd = end;
        const std::size_t length = static_cast<std::size_t>(lineEnd - cursor);
        // parseTycho2Line receives a bare pointer without a length, so the length must be checked
        // first. The line feed is not counted, but a carriage return before it would be, and the
        // line would be refused.
        if (length != Tycho2LineBytes) {
            error = lineError(fileName, line, "line is " + std::to_string(length) + " bytes long, expected " +
                                                  std::to_string(Tycho2LineBytes));
            return false;
        }
        // Keeps both the cumulative counts and SortKey::index within 32 bits.
        if (records.size() >= std::numeric_limits<std::uint32_t>::max()) {
            error = lineError(fileName, line, "too many records for a 32-bit cell count");
            return false;
        }
        StarRecord record{};
        if (!parseTycho2Line(cursor, record, problem)) {
            error = lineError(fileName, line, problem);
            return false;
        }
        records.push_back(record);
        cursor = next;
    }
    return true;
}

bool buildCatalog(const char* outputPath, const std::vector<const char*>& inputPaths, std::size_t& starCount,
                  std::string& error) {
    // Room for every line up front: growing a 120 MB vector file by file costs more than parsing.
    std::uintmax_t inputBytes = 0;
    for (const char* path : inputPaths) {
        std::error_code ignored;  // an unreadable file is reported when it is read
        const std::uintmax_t size = std::filesystem::file_size(path, ignored);
        if (!ignored) inputBytes += size;
    }
    std::vector<StarRecord> records;
    // The added 1 in the divisor is the line feed, and the 1 at the end covers a last line without
    // one. With 206-byte lines, two lines in 413 bytes give 413 / 207 = 1, plus 1 = 2.
    records.reserve(static_cast<std::size_t>(inputBytes / (Tycho2LineBytes + 1)) + 1);
    std::vector<char> buffer;
    for (const char* path : inputPaths) {
        if (!readWholeFile(path, buffer)) {
            error = fileError(path, "cannot read");
            return false;
        }
        if (!readTycho2Text({buffer.data(), buffer.size()}, path, records, error)) return false;
    }
    buffer = {};

    std::vector<SortKey> order(records.size());
    std::vector<std::uint32_t> cellIndex(CellIndexEntries, 0);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const StarRecord& record = records[i];
        // The cell is computed from the stored integers, not from the text, so it matches what the
        // record itself yields: 150000000 units are 1.5 degrees.
        const int cell = cellOf(static_cast<double>(record.raE8) * DegreesPerPositionUnit,
                                static_cast<double>(record.decE8) * DegreesPerPositionUnit);
        order[i] = {static_cast<std::uint32_t>(cell), orderedMagnitudeBits(displayMagnitude(record)),
                    static_cast<std::uint32_t>(i)};
        // Counted one entry too high on purpose, so that the running sum below turns counts into
        // start positions.
        ++cellIndex[cell + 1];
    }
    // Afterwards cell c holds the sorted records from cellIndex[c] up to, but not including,
    // cellIndex[c + 1]. Records in cells 0, 0 and 2 give the counts 0, 2, 0, 1 and then 0, 2, 2,
    // 3; the empty cell 1 starts and ends at 2.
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
        // The message is built before the remove, which may overwrite errno.
        error = fileError(temporaryPath.c_str(), "cannot write");
        std::remove(temporaryPath.c_str());
        return false;
    }
    if (std::rename(temporaryPath.c_str(), outputPath) != 0) {
        error = fileError(outputPath, "cannot replace");
        std::remove(temporaryPath.c_str());
        return false;
    }
    starCount = records.size();
    return true;
}
