// The catalogue builder's reading of Tycho-2 text. A line it accepts gives a record whose fields
// are what the line says: the identifier's three numbers, positions to 1e-8 degree inside their
// ranges, magnitudes and proper motions finite or the absent marker, proper motion on both axes or
// neither, at least one magnitude. A whole input file it rejects leaves no output file (nor its
// temporary); one it accepts gives a resource of one record per line, with a cell index that
// rises to the record count and records in their cells, brightest first.
//
// Input: the text of one catalogue file. Its first 206 bytes, padded with spaces, are also read
// as a single line.
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/star_catalog.h"
#include "fuzz_check.h"
#include "tools/host/catalog_build.h"
#include "tools/host/tycho2_line.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own for the builder's files, removed at exit.
const fs::path& workFolder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orlendis-tycho2-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        std::atexit([] { std::error_code ignored; fs::remove_all(workFolder(), ignored); });
        return fs::path(pattern);
    }();
    return folder;
}

long fieldNumber(const std::string& line, int first, int last) {
    return std::strtol(line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)).c_str(),
                       nullptr, 10);
}

std::int64_t fieldE8(const std::string& line, int first, int last) {
    const std::string text = line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
    return std::llround(std::strtod(text.c_str(), nullptr) * 1e8);
}

bool isAbsentOrFinite(float value) {
    return std::isfinite(value) || std::bit_cast<std::uint32_t>(value) == AbsentValueBits;
}

void checkAcceptedLine(const std::string& line, const StarRecord& record) {
    char identifier[13];
    std::snprintf(identifier, sizeof identifier, "%04ld %05ld %ld", fieldNumber(line, 1, 4), fieldNumber(line, 6, 10),
                  fieldNumber(line, 12, 12));
    FUZZ_CHECK(std::memcmp(record.tycho, identifier, sizeof record.tycho) == 0, "the identifier is not the line's");
    const bool observedOnly = line[13] == 'X';
    FUZZ_CHECK(record.raE8 == (observedOnly ? fieldE8(line, 153, 164) : fieldE8(line, 16, 27)),
               "the right ascension is not the line's");
    FUZZ_CHECK(record.decE8 == (observedOnly ? fieldE8(line, 166, 177) : fieldE8(line, 29, 40)),
               "the declination is not the line's");
    FUZZ_CHECK(record.raE8 >= 0 && record.raE8 < 36000000000, "right ascension outside 0..360");
    FUZZ_CHECK(record.decE8 >= -9000000000 && record.decE8 < 9000000000, "declination outside -90..90");
    const int cell = cellOf(static_cast<double>(record.raE8) * 1e-8, static_cast<double>(record.decE8) * 1e-8);
    FUZZ_CHECK(cell >= 0 && cell < CellCount, "the record falls outside every cell");
    FUZZ_CHECK(isAbsentOrFinite(record.btMag) && isAbsentOrFinite(record.vtMag), "a magnitude is neither a value nor absent");
    FUZZ_CHECK(std::isfinite(record.btMag) || std::isfinite(record.vtMag), "a record without any magnitude");
    FUZZ_CHECK(isAbsentOrFinite(record.pmRa) && isAbsentOrFinite(record.pmDec), "a proper motion is neither a value nor absent");
    FUZZ_CHECK(std::isfinite(record.pmRa) == std::isfinite(record.pmDec), "proper motion on one axis only");
    FUZZ_CHECK(!observedOnly || !std::isfinite(record.pmRa), "proper motion for a star without a mean position");
    FUZZ_CHECK(record.hip >= 0, "a negative HIP number");
}

std::size_t lineCount(const std::uint8_t* data, std::size_t size) {
    std::size_t lines = 0;
    for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    return lines + (size > 0 && data[size - 1] != '\n');
}

void checkBuiltResource(const fs::path& output, std::size_t records) {
    std::ifstream in(output, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    FUZZ_CHECK(bytes.size() == CellIndexBytes + records * StarRecordBytes, "the resource is not one record per line");
    std::vector<std::uint32_t> index(CellIndexEntries);
    std::memcpy(index.data(), bytes.data(), CellIndexBytes);
    FUZZ_CHECK(index[0] == 0 && index[CellCount] == records, "the cell index does not run from 0 to the record count");
    for (int cell = 0; cell < CellCount; ++cell) {
        FUZZ_CHECK(index[cell] <= index[cell + 1], "the cell index decreases");
        for (std::uint32_t i = index[cell]; i < index[cell + 1]; ++i) {
            StarRecord record;
            std::memcpy(&record, bytes.data() + CellIndexBytes + i * StarRecordBytes, sizeof record);
            FUZZ_CHECK(cellOf(static_cast<double>(record.raE8) * 1e-8, static_cast<double>(record.decE8) * 1e-8) == cell,
                       "a record stored in another cell");
            if (i == index[cell]) continue;
            StarRecord previous;
            std::memcpy(&previous, bytes.data() + CellIndexBytes + (i - 1) * StarRecordBytes, sizeof previous);
            FUZZ_CHECK(static_cast<float>(displayMagnitude(previous)) <= static_cast<float>(displayMagnitude(record)),
                       "a cell is not ordered brightest first");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size < Tycho2LineBytes ? size : Tycho2LineBytes);
    line.resize(Tycho2LineBytes, ' ');
    StarRecord record{};
    std::string problem;
    if (parseTycho2Line(line.data(), record, problem)) {
        checkAcceptedLine(line, record);
    } else {
        FUZZ_CHECK(!problem.empty(), "a rejected line without a reason");
    }

    const fs::path input = workFolder() / "tyc2.dat";
    const fs::path output = workFolder() / "stars.bin";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string inputPath = input.string();
    std::size_t stars = 0;
    std::string error;
    const bool built = buildCatalog(output.c_str(), {inputPath.c_str()}, stars, error);
    std::error_code ignored;
    FUZZ_CHECK(!fs::exists(output.string() + ".tmp", ignored), "the temporary file is left behind");
    if (built) {
        FUZZ_CHECK(stars == lineCount(data, size), "not one record per line");
        checkBuiltResource(output, stars);
        fs::remove(output, ignored);
    } else {
        FUZZ_CHECK(!fs::exists(output, ignored), "a rejected input left an output file");
        FUZZ_CHECK(error.rfind(inputPath + ":", 0) == 0, "the message does not name the file");
    }
    return 0;
}
