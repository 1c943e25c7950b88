#include "app/coordinate_parser.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isAllowedCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L'+' || c == L'-' || c == L' ';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text with commas turned into full stops, as ASCII; false at the first other character
// outside digits, full stop, signs and space. Each wide character is tested whole, so that no
// other character narrows into an allowed one.
bool cleanedText(std::wstring_view text, std::string& ascii) {
    ascii.clear();
    for (wchar_t c : text) {
        if (c == L',') c = L'.';
        if (!isAllowedCharacter(c)) return false;
        ascii.push_back(static_cast<char>(c));
    }
    return true;
}

}  // namespace

bool parseCoordinate(std::wstring_view text, double limit, double& value) {
    std::string ascii;
    if (!cleanedText(text.substr(0, CoordinateBufferLength - 1), ascii)) return false;

    const char* p = ascii.data();
    const char* const end = p + ascii.size();
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // from_chars would take a second minus itself; the number must start right after the sign.
    if (p == end || !(isDigit(*p) || *p == '.')) return false;
    double magnitude = 0.0;
    const auto converted = std::from_chars(p, end, magnitude, std::chars_format::fixed);
    // Within 63 characters no decimal number leaves the range of a double.
    if (converted.ec != std::errc()) return false;
    p = converted.ptr;
    while (p != end && *p == ' ') ++p;
    if (p != end) return false;

    const double number = negative ? -magnitude : magnitude;
    if (!std::isfinite(number) || !(std::fabs(number) <= limit)) return false;
    value = number;
    return true;
}
