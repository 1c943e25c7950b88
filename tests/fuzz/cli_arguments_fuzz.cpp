// The companion's argument handling, every command. Whatever the arguments, the exit code is 0, 1
// or 2; a usage error (2) prints nothing on stdout and exactly one line on stderr; a success
// prints its result as whole lines and nothing on stderr; the same arguments give the same
// output twice; numbers printed by the sky commands are finite; an accepted coordinate or site
// lies within its limits and an encoded site reads back. render is taken up to its options (the
// picture itself is not drawn here): accepted options keep their documented ranges.
//
// Input: the arguments after the program name, separated by NUL bytes (at most 16).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/cli_render_options.h"
#include "app/site_value.h"
#include "data/catalog_resource.h"
#include "data/sky_tables.h"
#include "data/star_catalog.h"
#include "fuzz_check.h"

// The embedded catalogue of this build: a resource of the full size whose index spreads the
// records evenly over the cells (the records themselves are zero), so that catalog info and
// catalog record meet a valid resource without the 116 MB of real stars.
ResourceBytes findCatalogResource() {
    static unsigned char* bytes = [] {
        auto* resource = static_cast<unsigned char*>(std::calloc(CatalogBytes, 1));
        for (int k = 0; k <= CellCount; ++k) {
            const auto count = static_cast<std::uint32_t>(std::uint64_t{CatalogStarCount} * k / CellCount);
            std::memcpy(resource + 4 * k, &count, 4);
        }
        return resource;
    }();
    return {bytes, CatalogBytes};
}

namespace {

constexpr std::size_t MostArguments = 16;

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// Runs f with stdout and stderr going to memory. Sanitizer reports write to the file descriptor
// directly and still reach the terminal.
template <typename Run>
Outcome captured(Run run) {
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
    FILE* const savedOut = stdout;
    FILE* const savedErr = stderr;
    stdout = open_memstream(&outText, &outSize);
    stderr = open_memstream(&errText, &errSize);
    Outcome outcome;
    outcome.code = run();
    std::fclose(stdout);
    std::fclose(stderr);
    stdout = savedOut;
    stderr = savedErr;
    outcome.out.assign(outText, outSize);
    outcome.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return outcome;
}

std::size_t lines(const std::string& text) {
    std::size_t count = 0;
    for (char c : text) count += c == '\n';
    return count;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string word; in >> word;) result.push_back(word);
    return result;
}

bool isFiniteNumber(const std::string& word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}

// Commands that print computed numbers: every word after the label words is a finite number.
void checkNumbersFinite(const std::string& command, const std::string& out) {
    if (command != "frame" && command != "altaz" && command != "body" && command != "tonight" && command != "project") {
        return;
    }
    for (const std::string& word : words(out)) {
        if (word == "zenith" || word == "east" || word == "north" || word == "visible" || word == "hidden" ||
            word == "dark" || word == "bright") {
            continue;
        }
        FUZZ_CHECK(isFiniteNumber(word), "a sky command printed something that is not a finite number");
    }
}

void checkSiteCommands(const std::vector<std::string>& args, const Outcome& outcome) {
    const std::vector<std::string> printed = words(outcome.out);
    if (args[0] == "coordinate" && outcome.code == 0) {
        FUZZ_CHECK(printed.size() == 2 && printed[0] == "accepted", "coordinate: not 'accepted VALUE'");
        const double value = std::strtod(printed[1].c_str(), nullptr);
        FUZZ_CHECK(std::isfinite(value) && std::fabs(value) <= std::strtod(args[2].c_str(), nullptr),
                   "coordinate: an accepted value beyond its limit");
    }
    if (args[0] == "site" && args.size() == 3 && args[1] == "decode" && outcome.code == 0) {
        FUZZ_CHECK(printed.size() == 3 && printed[0] == "accepted", "site decode: not 'accepted LAT LON'");
        FUZZ_CHECK(std::fabs(std::strtod(printed[1].c_str(), nullptr)) <= 90.0 &&
                       std::fabs(std::strtod(printed[2].c_str(), nullptr)) <= 180.0,
                   "site decode: an accepted site beyond its limits");
    }
    if (args[0] == "site" && args.size() == 4 && args[1] == "encode" && outcome.code == 0) {
        FUZZ_CHECK(printed.size() == 1 && printed[0].size() == 32 &&
                       printed[0].find_first_not_of("0123456789abcdef") == std::string::npos,
                   "site encode: not 32 lowercase hexadecimal digits");
        std::uint8_t bytes[SiteValueSize];
        for (std::size_t i = 0; i < SiteValueSize; ++i) {
            bytes[i] = static_cast<std::uint8_t>(std::strtoul(printed[0].substr(2 * i, 2).c_str(), nullptr, 16));
        }
        ObservingSite site;
        FUZZ_CHECK(decodeSiteValue(bytes, SiteValueSize, site), "site encode: the stored value does not read back");
    }
}

void checkRender(std::vector<char*>& argv) {
    RenderOptions options;
    std::string error;
    const bool parsed = parseRenderOptions(static_cast<int>(argv.size()) - 2, argv.data() + 2, options, error);
    if (!parsed) {
        const Outcome outcome = captured([&] { return usageError(error); });
        FUZZ_CHECK(outcome.code == 2 && lines(outcome.err) == 1 && outcome.err.back() == '\n',
                   "render: a usage error that is not one line");
        return;
    }
    FUZZ_CHECK(options.out != nullptr && *options.out != '\0', "render: no output file");
    FUZZ_CHECK(options.siteGiven[0] == options.siteGiven[1], "render: a latitude without a longitude");
    FUZZ_CHECK(isValidSite(options.site.latitude, options.site.longitude), "render: a site beyond its limits");
    FUZZ_CHECK(options.width >= 1 && options.width <= 8192 && options.height >= 1 && options.height <= 8192,
               "render: a picture size outside 1..8192");
    FUZZ_CHECK(options.scale > 0.0 && options.scale <= 8.0, "render: a scale outside 0..8");
    FUZZ_CHECK(options.zoom >= 0 && options.zoom <= 3, "render: a zoom outside 0..3");
    const double length = std::sqrt(options.viewCentre.x * options.viewCentre.x +
                                    options.viewCentre.y * options.viewCentre.y +
                                    options.viewCentre.z * options.viewCentre.z);
    FUZZ_CHECK(std::fabs(length - 1.0) < 1e-9, "render: the view centre is not a direction");
    if (options.hasSelection) {
        // Rows of each kind's table, in ObjectKind's order: stars, bodies, catalogue, the Moon, labels.
        const std::int64_t counts[] = {BrightStarCount, BodyCount, CatalogStarCount, 1, ConstellationLabelCount};
        const auto kind = static_cast<int>(options.selection.kind);
        FUZZ_CHECK(kind >= 0 && kind <= 4 && options.selection.index >= 0 && options.selection.index < counts[kind],
                   "render: a selection outside its table");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            if (args.size() == MostArguments) break;
            args.emplace_back();
        } else {
            args.back() += static_cast<char>(data[i]);
        }
    }
    std::vector<std::string> line = {"orlendis-cli"};
    line.insert(line.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : line) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(line.size());

    if (args[0] == "render") {
        argv.pop_back();
        checkRender(argv);
        return 0;
    }
    const Outcome first = captured([&] { return runCompanion(argc, argv.data()); });
    const Outcome second = captured([&] { return runCompanion(argc, argv.data()); });
    FUZZ_CHECK(first.code == second.code && first.out == second.out && first.err == second.err,
               "the same arguments gave another answer the second time");
    FUZZ_CHECK(first.code >= 0 && first.code <= 2, "an exit code other than 0, 1 and 2");
    if (first.code == 2) {
        FUZZ_CHECK(first.out.empty(), "a usage error printed on stdout");
        FUZZ_CHECK(lines(first.err) == 1 && first.err.back() == '\n' && first.err.rfind("orlendis-cli: ", 0) == 0,
                   "a usage error that is not one line on stderr");
    } else if (first.code == 0) {
        FUZZ_CHECK(first.err.empty(), "a success wrote on stderr");
        FUZZ_CHECK(!first.out.empty() && first.out.back() == '\n', "a success without whole lines of output");
        checkNumbersFinite(args[0], first.out);
    } else {
        FUZZ_CHECK(!first.out.empty() || !first.err.empty(), "a failure that says nothing");
    }
    checkSiteCommands(args, first);
    return 0;
}
