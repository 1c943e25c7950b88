#include "page/text/text_format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/sky_tables.h"
#include "page/text/time_pattern.h"

namespace {

// The formatted numbers and dates are ASCII, so widening is a plain copy.
std::wstring widenAscii(const char* text) {
    std::wstring out;
    for (const char* p = text; *p != '\0'; ++p) out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return out;
}

}  // namespace

std::wstring formatClockTime(const CalendarTime& local) {
    std::wstring pattern = userShortTimeFormat();
    if (!isAcceptableTimePattern(pattern)) {
        const std::wstring mode = userTimeMode();
        pattern = !mode.empty() && mode[0] == L'1' ? L"HH:mm" : L"h:mm tt";
    }
    // The locale name decides only the AM/PM designators; the pattern is the user's.
    return formatTimeOfDay(appState.spanish ? L"es-ES" : L"en-US", pattern, local);
}

namespace {

// "2025-01-15" and the spaces after it.
std::wstring dateText(const CalendarTime& calendar, const char* spaces) {
    char datePart[90];
    std::snprintf(datePart, sizeof datePart, "%04u-%02u-%02u%s", static_cast<unsigned>(calendar.year),
                  static_cast<unsigned>(calendar.month), static_cast<unsigned>(calendar.day), spaces);
    return widenAscii(datePart);
}

}  // namespace

std::wstring formatChartTime(ChartInstant t) {
    const LocalTime local = localTimeOf(t);
    const std::wstring dateAndClock = dateText(local.calendar, "   ") + formatClockTime(local.calendar);
    // A failed conversion keeps its zero-filled date and clock, but has no offset to show.
    if (!local.converted) return dateAndClock;

    const std::int64_t offsetMinutes = (local.localSeconds - t) / 60;
    const std::int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char offsetPart[35];
    std::snprintf(offsetPart, sizeof offsetPart, "  UTC%c%02d:%02d", offsetMinutes < 0 ? '-' : '+',
                  static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    return dateAndClock + widenAscii(offsetPart);
}

std::wstring formatLocalTime(ChartInstant t, bool withDate) {
    const LocalTime local = localTimeOf(t);
    return (withDate ? dateText(local.calendar, " ") : std::wstring()) + formatClockTime(local.calendar);
}

std::wstring formatFixed(double value, int decimals) {
    // to_chars knows no locale: the C library's formatting would take the decimal point of the
    // process locale, which a toolkit may have set to the user's (U+066B in ps_AF, as UTF-8 bytes).
    char digits[400];  // DBL_MAX in full with its decimals
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits - 1, value, std::chars_format::fixed, decimals);
    *(end.ec == std::errc{} ? end.ptr : digits) = '\0';
    std::wstring text = widenAscii(digits);
    const std::wstring separator = userDecimalSeparator();
    if (!separator.empty() && separator[0] == L',') {
        for (wchar_t& c : text) {
            if (c == L'.') c = L',';
        }
    }
    return text;
}

std::wstring formatUnsigned(std::uint32_t n) { return std::to_wstring(n); }

std::wstring formatCount(std::uint32_t n) {
    const std::wstring separator = userDecimalSeparator();
    const wchar_t grouping = !separator.empty() && separator[0] == L',' ? L'.' : L',';
    std::wstring text = formatUnsigned(n);
    for (int at = static_cast<int>(text.size()) - 3; at > 0; at -= 3) text.insert(static_cast<size_t>(at), 1, grouping);
    return text;
}

std::wstring tychoLabel(const StarRecord& record) {
    char identifier[sizeof record.tycho + 1];
    std::memcpy(identifier, record.tycho, sizeof record.tycho);
    identifier[sizeof record.tycho] = '\0';
    int region = 0;
    int running = 0;
    int component = 0;
    // A part that cannot be read stays 0.
    std::sscanf(identifier, "%d %d %d", &region, &running, &component);
    return L"TYC " + std::to_wstring(region) + L"-" + std::to_wstring(running) + L"-" + std::to_wstring(component);
}

std::wstring displayName(const ObjectRef& ref) {
    switch (ref.kind) {
        case ObjectKind::Body:
            if (ref.index < 0 || ref.index >= BodyCount) return {};
            return BodyNameTable[appState.spanish ? 1 : 0][ref.index];
        case ObjectKind::Moon:
            return MoonNameTable[appState.spanish ? 1 : 0];
        case ObjectKind::Constellation:
            if (ref.index < 0 || ref.index >= ConstellationLabelCount) return {};
            return ConstellationLabelTable[ref.index].name;
        case ObjectKind::Catalog:
            if (ref.index < 0 || appState.catalogIndex == nullptr || appState.catalogStars == nullptr ||
                static_cast<std::uint32_t>(ref.index) >= appState.catalogIndex[CellCount]) {
                return {};
            }
            return tychoLabel(appState.catalogStars[ref.index]);
        default: {
            if (ref.index < 0 || ref.index >= BrightStarCount) return {};
            const BrightStar& star = BrightStarTable[ref.index];
            if (star.name != nullptr && star.name[0] != L'\0') return star.name;
            return L"HIP " + formatUnsigned(static_cast<std::uint32_t>(star.hip));
        }
    }
}
