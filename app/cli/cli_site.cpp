// orlendis-cli coordinate TEXT 90|180 | site decode HEX | site encode LAT LON
// The site dialog's field rule and the stored site value, exactly as Save and start-up apply them.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/cli/cli.h"
#include "app/cli/cli_arguments.h"
#include "app/coordinate_parser.h"
#include "app/site_value.h"

namespace {

// Where the texts stand on the whole command line: orlendis-cli coordinate TEXT LIMIT and
// orlendis-cli site encode LAT LON.
constexpr int CoordinateTextPosition = 2;
constexpr int EncodeLatitudePosition = 3;
constexpr int EncodeLongitudePosition = 4;

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Pairs of hexadecimal digits as bytes; false on an odd count or any other character.
bool bytesFromHex(const char* text, std::vector<std::uint8_t>& bytes) {
    const std::size_t length = std::strlen(text);
    if (length % 2 != 0) return false;
    for (std::size_t i = 0; i < length; i += 2) {
        const int high = hexDigitValue(text[i]);
        const int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

int runSiteDecode(const char* hex) {
    std::vector<std::uint8_t> bytes;
    ObservingSite site;
    // Whatever does not form a value passes through the reading rule's length test and fails there.
    if (!bytesFromHex(hex, bytes) || !decodeSiteValue(bytes.data(), bytes.size(), site)) {
        std::printf("rejected\n");
        return 1;
    }
    std::printf("accepted %s %s\n", formatShortest(site.latitude).c_str(), formatShortest(site.longitude).c_str());
    return 0;
}

int runSiteEncode(const char* latitudeText, const char* longitudeText) {
    ObservingSite site;
    if (!parseCoordinate(argumentText(latitudeText, EncodeLatitudePosition), LatitudeLimit, site.latitude) ||
        !parseCoordinate(argumentText(longitudeText, EncodeLongitudePosition), LongitudeLimit, site.longitude)) {
        return usageError("LAT and LON must be texts the site dialog accepts, within -90..90 and -180..180 degrees");
    }
    for (const std::uint8_t byte : encodeSiteValue(site)) std::printf("%02x", byte);
    std::printf("\n");
    return 0;
}

}  // namespace

int runCoordinateCommand(int argc, char** argv) {
    if (argc != 2) return usageError("usage: orlendis-cli coordinate TEXT 90|180");
    double limit;
    if (std::strcmp(argv[1], "90") == 0) {
        limit = LatitudeLimit;
    } else if (std::strcmp(argv[1], "180") == 0) {
        limit = LongitudeLimit;
    } else {
        return usageError("LIMIT must be 90 or 180");
    }
    double value;
    if (!parseCoordinate(argumentText(argv[0], CoordinateTextPosition), limit, value)) {
        std::printf("rejected\n");
        return 1;
    }
    std::printf("accepted %s\n", formatShortest(value).c_str());
    return 0;
}

int runSiteCommand(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[0], "decode") == 0) return runSiteDecode(argv[1]);
    if (argc == 3 && std::strcmp(argv[0], "encode") == 0) return runSiteEncode(argv[1], argv[2]);
    return usageError("usage: orlendis-cli site decode HEX | site encode LAT LON");
}
