/*
 * Turns one fixed-width catalogue line into a StarRecord, stopping at the first fault. The
 * separators are checked first, so the column positions can be relied on when the identifier,
 * position, proper motion, magnitudes and HIP number are then cut out and parsed in that order.
 * The small parsers work on views into the caller's line and copy nothing. Values go straight into
 * the record as they are parsed. The line's length is not checked, so the caller must supply at
 * least the 178 bytes that are indexed.
 */
#include "tools/host/tycho2_line.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace {

constexpr std::int64_t PositionScale = 100000000;  // stored positions are in 1e-8 degree
constexpr int PositionDecimals = 8;
// 36,000,000,000 does not fit in 32 bits, hence the 64-bit constants.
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

// Being NaN, this compares unequal even to itself, so absence is tested with std::isfinite, not
// with ==.
const float AbsentValue = std::bit_cast<float>(AbsentValueBits);

std::string_view fieldText(const char* line, Field field) {
    // Both columns are inclusive: 16 to 27 gives offset 15 and length 12.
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
    // At most nine digits, so the largest result, 999,999,999, fits in an int and the loop cannot
    // overflow.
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
    // The sign is kept apart from the digits because "-0.50000000" has an integer part of zero; it
    // still becomes -50000000.
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    // Exactly eight decimals are required, so reading all digits as one integer yields the scaled
    // value: "12.34567890" becomes 1234567890. A blank field has no point and fails here.
    if (point == std::string_view::npos || point == 0 || text.size() - point - 1 != PositionDecimals) return false;
    std::int64_t magnitude = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        // A second point or an inner blank or sign is rejected here too.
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
    // std::from_chars ignores the locale, so the point is the decimal separator on every machine.
    // It may stop early or accept "inf" and "nan", which the checks on stop and std::isfinite turn
    // into failures.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return error == std::errc{} && stop == end && std::isfinite(value);
}

bool isBlank(std::string_view text) {
    return trimmed(text).empty();
}

void putZeroPadded(char* out, int value, int width) {
    // Fills from the right and writes no terminator: 345 in width 5 gives "00345". Digits beyond
    // the width would be dropped, so callers check the range first.
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
}

bool fail(std::string& problem, const char* message) {
    problem = message;
    return false;
}

}  // namespace

bool parseTycho2Line(const char* line, StarRecord& record, std::string& problem) {
    for (int column : SeparatorColumns) {
        if (line[column - 1] != '|') {
            char message[64];
            std::snprintf(message, sizeof message, "expected '|' in column %d", column);
            return fail(problem, message);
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
    if (!identifierOk) return fail(problem, "bad Tycho identifier");
    // "RRRR NNNNN C": zero-padded, so that byte order is numeric order.
    char* out = record.tycho;
    // Region 12, running number 345 and component 1 give "0012 00345 1", 12 bytes in all.
    putZeroPadded(out, region, RegionDigits);
    out += RegionDigits;
    *out++ = ' ';
    putZeroPadded(out, running, RunningNumberDigits);
    out += RunningNumberDigits;
    *out++ = ' ';
    putZeroPadded(out, component, 1);

    const char flag = line[PositionFlagColumn - 1];
    // 'P' is accepted and handled just like a blank flag.
    if (flag != ' ' && flag != 'P' && flag != 'X') return fail(problem, "bad mean-position flag");
    // Flag X: no mean position and no proper motion; the observed Tycho-2 position stands in.
    const bool observedOnly = flag == 'X';
    const Field raField = observedOnly ? ObservedRaField : MeanRaField;
    const Field decField = observedOnly ? ObservedDecField : MeanDecField;
    if (!parsePositionE8(fieldText(line, raField), record.raE8) ||
        !parsePositionE8(fieldText(line, decField), record.decE8)) {
        return fail(problem, observedOnly ? "bad observed position" : "bad mean position");
    }
    // The upper bound is exclusive, so a full circle must be written as 0, not 360.
    if (record.raE8 < 0 || record.raE8 >= FullCircleE8) return fail(problem, "right ascension out of range");
    // Exactly -90 degrees is accepted, exactly +90 is not.
    if (record.decE8 < -QuarterCircleE8 || record.decE8 >= QuarterCircleE8) {
        return fail(problem, "declination out of range");
    }

    if (observedOnly) {
        record.pmRa = AbsentValue;
        record.pmDec = AbsentValue;
    } else {
        if (!parseOptionalFloat(fieldText(line, PmRaField), record.pmRa) ||
            !parseOptionalFloat(fieldText(line, PmDecField), record.pmDec)) {
            return fail(problem, "bad proper motion");
        }
        // Both axes must be present or both absent, so testing one of them is enough for an
        // accepted record.
        if (std::isfinite(record.pmRa) != std::isfinite(record.pmDec)) {
            return fail(problem, "proper motion given on one axis only");
        }
    }

    if (!parseOptionalFloat(fieldText(line, BtField), record.btMag) ||
        !parseOptionalFloat(fieldText(line, VtField), record.vtMag)) {
        return fail(problem, "bad magnitude");
    }
    // A single missing magnitude is allowed and stays NaN in the record.
    if (!std::isfinite(record.btMag) && !std::isfinite(record.vtMag)) {
        return fail(problem, "neither BT nor VT magnitude");
    }

    const std::string_view hipText = fieldText(line, HipField);
    int hip = 0;
    // Blank is tested first because parseUnsigned rejects empty text. A written 0 is refused, so 0
    // in the record can only mean that the field was blank.
    if (!isBlank(hipText) && (!parseUnsigned(hipText, hip) || hip < 1)) return fail(problem, "bad HIP number");
    record.hip = hip;
    return true;
}
