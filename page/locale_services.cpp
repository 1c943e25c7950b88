/*
 * Answers locale and clock questions from one of two sources: the values held from supplyLocale,
 * or the system functions when none are held. The single flag supplied switches them all together,
 * so a supplied string is returned as it stands, even when empty. With supplied values, local time
 * is pure arithmetic through utcCalendarTime and ignores the machine's time zone.
 */
#include "page/locale_services.h"

#include "page/time_pattern.h"

namespace {

bool supplied = false;
SuppliedLocale suppliedValues;

}  // namespace

void supplyLocale(const SuppliedLocale& values) {
    suppliedValues = values;
    supplied = true;
}

void releaseSuppliedLocale() {
    supplied = false;
    suppliedValues = SuppliedLocale{};
}

std::wstring userShortTimeFormat() { return supplied ? suppliedValues.shortTimeFormat : systemShortTimeFormat(); }

std::wstring userTimeMode() { return supplied ? suppliedValues.timeMode : systemTimeMode(); }

std::wstring userDecimalSeparator() { return supplied ? suppliedValues.decimalSeparator : systemDecimalSeparator(); }

std::wstring formatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t) {
    if (supplied) return formatTimePattern(pattern, t, timeDesignatorsOf(localeName));
    return systemFormatTimeOfDay(localeName, pattern, t);
}

LocalTime localTimeOf(ChartInstant t) {
    if (!supplied) return systemLocalTimeOf(t);
    LocalTime local;
    // The offset is added to UTC as a fixed number of minutes, with no daylight-saving rule: 330
    // turns instant 0 into 19800, which reads 05:30.
    local.localSeconds = t + static_cast<std::int64_t>(suppliedValues.utcOffsetMinutes) * 60;
    local.calendar = utcCalendarTime(local.localSeconds);
    return local;
}

CalendarTime utcCalendarTime(std::int64_t seconds) {
    constexpr std::int64_t SecondsPerDay = 86400;
    std::int64_t days = seconds / SecondsPerDay;
    std::int64_t secondOfDay = seconds % SecondsPerDay;
    // Division truncates towards zero, so instants before 1970 leave a negative remainder. For -1,
    // day 0 and second -1 become day -1 and second 86399, or 23:59:59.
    if (secondOfDay < 0) {
        secondOfDay += SecondsPerDay;
        --days;
    }
    // Civil date from days since 1970-01-01 in 400-year eras (146097 days each).
    const std::int64_t z = days + 719468;
    // Years are counted from 1 March here, which puts the leap day last. Subtracting 146096 makes
    // a negative z round down: -1 belongs to era -1, not era 0.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 = March
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // January and February close the March-based year, so they take the next year's number: day 0
    // gives year 369 of era 4, shifted month 10, hence January 1970.
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    if (weekday < 0) weekday += 7;

    CalendarTime c;
    c.year = static_cast<std::uint16_t>(year);
    c.month = static_cast<std::uint16_t>(month);
    c.day = static_cast<std::uint16_t>(day);
    c.dayOfWeek = static_cast<std::uint16_t>(weekday);
    c.hour = static_cast<std::uint16_t>(secondOfDay / 3600);
    c.minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
    c.second = static_cast<std::uint16_t>(secondOfDay % 60);
    return c;
}
