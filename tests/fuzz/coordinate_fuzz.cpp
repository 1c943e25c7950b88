// The site dialog's field parser on any text. An accepted text gives a finite value within its
// limit, the value the C library reads from the same digits, and the texts the dialog shows for
// that value (5 decimals, with a point and with a comma) read back to the same shown value. A
// text of the field grammar within the limit is never rejected.
//
// Input: byte 0 picks the limit (bit 0: 90 or 180); the rest is the field text, one character per
// byte below 0x80 or from 0x80 to 0xFE (Latin-1), and 0xFF followed by two bytes for any other
// UTF-16 unit (fullwidth digits, the degree sign, surrogates).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/coordinate_parser.h"
#include "fuzz_check.h"
#include "fuzz_text.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"

namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The field grammar, written out on its own: spaces, an optional sign, digits with an optional
// decimal point (a comma counts as one) and at least one digit, spaces. On a match, number holds
// the number in ASCII with a full stop, for the C library.
bool matchesGrammar(std::wstring_view text, std::string& number) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    number.clear();
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) number += static_cast<char>(text[i++]);
    int digits = 0;
    bool point = false;
    while (i < text.size() && (isDigit(text[i]) || ((text[i] == L'.' || text[i] == L',') && !point))) {
        if (isDigit(text[i])) {
            ++digits;
            number += static_cast<char>(text[i]);
        } else {
            point = true;
            number += '.';
        }
        ++i;
    }
    while (i < text.size() && text[i] == L' ') ++i;
    return digits > 0 && i == text.size();
}

void checkShownTexts(double value, double limit, const wchar_t* separator) {
    SuppliedLocale locale;
    locale.shortTimeFormat = L"HH:mm";
    locale.timeMode = L"1";
    locale.decimalSeparator = separator;
    supplyLocale(locale);
    const std::wstring shown = formatFixed(value, 5);
    double reread = 0.0;
    const bool accepted = parseCoordinate(shown, limit, reread);
    const std::wstring reshown = accepted ? formatFixed(reread, 5) : std::wstring();
    releaseSuppliedLocale();

    FUZZ_CHECK(shown.size() <= 24, "the shown text fits the field's 24 characters");
    FUZZ_CHECK(accepted, "the text the dialog shows for an accepted value is accepted");
    FUZZ_CHECK(reshown == shown, "the shown text reads back to the same shown value");
    FUZZ_CHECK(std::fabs(reread - value) <= 0.5e-5 * (1 + 1e-9), "the shown value is the value to 5 decimals");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const double limit = (data[0] & 1) != 0 ? LongitudeLimit : LatitudeLimit;
    const std::wstring text = decodeFuzzText(data + 1, size - 1);

    double value = 0.0;
    const bool accepted = parseCoordinate(text, limit, value);
    // The dialog's buffer never holds more than 63 characters: the grammar sees only those.
    std::string number;
    const bool grammatical = matchesGrammar(std::wstring_view(text).substr(0, CoordinateBufferLength - 1), number);
    const double expected = grammatical ? std::strtod(number.c_str(), nullptr) : 0.0;
    if (!accepted) {
        FUZZ_CHECK(!grammatical || !(std::fabs(expected) <= limit), "a number of the field grammar within the limit is rejected");
        return 0;
    }
    FUZZ_CHECK(grammatical, "a text outside the field grammar is accepted");
    FUZZ_CHECK(std::isfinite(value) && std::fabs(value) <= limit, "an accepted value is finite and within its limit");
    FUZZ_CHECK(std::memcmp(&value, &expected, sizeof value) == 0, "the value differs from the C library's reading");
    checkShownTexts(value, limit, L".");
    checkShownTexts(value, limit, L",");
    return 0;
}
