/*
 * Turns numbers into text and argument text into checked values, without depending on the C
 * locale. Parsing is layered: parseDouble and parseInt64 accept or refuse a whole text, and the
 * readers for instants, sites and directions add their range checks on top. These readers print
 * nothing and only return false; the error constants hold the wording for the caller to report
 * through usageError.
 */
#include <cerrno>
#include <cmath>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/cli/cli.h"
#include "sky/base/sky_constants.h"

int usageError(const std::string& message) {
    std::string line;
    for (const char c : message) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control
        // characters. The cast lets UTF-8 text pass unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        // An escape is four characters and a null: a line feed becomes \x0a.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02x", byte);
        line += escape;
    }
    std::fprintf(stderr, "orlendis-cli: %s\n", line.c_str());
    return 2;
}

std::string formatShortest(double value) {
    char text[64];
    // to_chars writes no terminating null, so the string is built from the end pointer it returns.
    // The shortest form of a double fits easily in 64 characters.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string formatShortest(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The general format drops trailing zeros, so 0.5 with 12 digits stays "0.5". The digit count must
// stay small enough for the 64-character buffer.
std::string formatSignificant(double value, int digits) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    return std::string(text, result.ptr);
}

namespace {

// from_chars takes no plus sign: skip one, but not one followed by another sign ("+-5").
const char* afterPlusSign(const char* text) {
    return text[0] == '+' && text[1] != '-' && text[1] != '+' ? text + 1 : text;
}

// Instants the date and time texts can show: from 1601-01-02 00:00:00 UTC, the first day whose
// local time lies inside the Windows calendar in every time zone (on 1601-01-01 the local time of
// a zone west of UTC falls before it), to 30827-12-31 23:59:59 UTC, where that calendar ends.
constexpr std::int64_t EarliestInstant = CalendarFirstSecond + SecondsPerWholeDay;
constexpr std::int64_t LatestInstant = CalendarLastSecond;

}  // namespace

bool parseDouble(const char* text, double& value) {
    const char* end = text + std::strlen(text);
    text = afterPlusSign(text);
    const auto result = std::from_chars(text, end, value);
    // For "12a" parsing succeeds but stops at the "a", so the end test refuses it. "inf" and "nan"
    // do pass, which is why callers check ranges themselves.
    return result.ec == std::errc() && result.ptr == end && text != end;
}

bool parseInt64(const char* text, std::int64_t& value) {
    const char* end = text + std::strlen(text);
    text = afterPlusSign(text);
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end && text != end;
}

// The bounds are spelled out in this text and must be changed together with EarliestInstant and
// LatestInstant. The extern declaration in cli.h gives these constants external linkage.
const char* const InstantError =
    "instant must be whole seconds since 1970, from -11644387200 (1601-01-02) to 910670515199 (30827-12-31)";
const char* const SiteError = "latitude must be within -90..90 and longitude within -180..180 degrees";

bool parseInstant(const char* text, ChartInstant& instant) {
    std::int64_t value;
    // The value is compared only after a successful parse, and instant is left untouched on
    // failure.
    if (!parseInt64(text, value) || value < EarliestInstant || value > LatestInstant) return false;
    instant = value;
    return true;
}

// Writes straight into site, so a false result may leave one or both coordinates changed.
bool parseSite(const char* latitudeText, const char* longitudeText, ObservingSite& site) {
    return parseDouble(latitudeText, site.latitude) && parseDouble(longitudeText, site.longitude) &&
           isValidSite(site.latitude, site.longitude);
}

const char* const RaDecError = "right ascension must be a finite number of degrees and declination within -90..90";

bool parseRaDec(const char* raText, const char* decText, Vector3& direction) {
    double ra;
    double dec;
    // The negated comparison also refuses a declination of "nan". Right ascension has no range, so
    // 370 is accepted.
    if (!parseDouble(raText, ra) || !std::isfinite(ra) || !parseDouble(decText, dec) || !(std::fabs(dec) <= 90.0)) {
        return false;
    }
    direction = directionFromRaDec(ra, dec);
    return true;
}
