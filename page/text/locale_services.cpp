/*
 * Answers each locale question from the supplied values while localeIsSupplied is set, and
 * otherwise from the system* functions. The three regional settings are then served from
 * processGlobals.userLocale, filled on first use, unless paintShortcutsOff makes every call read
 * the system again. All the state lives in processGlobals, so supplying, releasing or refreshing
 * takes effect at the next call.
 */
#include "page/text/locale_services.h"

#include "page/text/time_pattern.h"
#include "sky/base/calendar.h"
#include "sky/base/sky_constants.h"

namespace {

bool supplied() { return processGlobals.localeIsSupplied; }
const SuppliedLocale& suppliedValues() { return processGlobals.suppliedLocale; }

const UserLocaleCache& systemSettings() {
    UserLocaleCache& cache = processGlobals.userLocale;
    // One flag covers all three settings, so one that the system answers with an empty text is
    // kept too, not asked for again.
    if (!cache.filled) {
        cache.shortTimeFormat = systemShortTimeFormat();
        cache.timeMode = systemTimeMode();
        cache.decimalSeparator = systemDecimalSeparator();
        cache.filled = true;
    }
    return cache;
}

bool rereadEveryTime() { return processGlobals.paintShortcutsOff; }

}  // namespace

void supplyLocale(const SuppliedLocale& values) {
    processGlobals.suppliedLocale = values;
    processGlobals.localeIsSupplied = true;
}

// Leaves userLocale alone: system settings read before the values were supplied are served again.
void releaseSuppliedLocale() {
    processGlobals.localeIsSupplied = false;
    processGlobals.suppliedLocale = SuppliedLocale{};
}

void refreshLocaleSettings() {
    processGlobals.userLocale = UserLocaleCache{};
    forgetSystemTimeZone();
}

std::wstring userShortTimeFormat() {
    if (supplied()) return suppliedValues().shortTimeFormat;
    return rereadEveryTime() ? systemShortTimeFormat() : systemSettings().shortTimeFormat;
}

std::wstring userTimeMode() {
    if (supplied()) return suppliedValues().timeMode;
    return rereadEveryTime() ? systemTimeMode() : systemSettings().timeMode;
}

std::wstring userDecimalSeparator() {
    if (supplied()) return suppliedValues().decimalSeparator;
    return rereadEveryTime() ? systemDecimalSeparator() : systemSettings().decimalSeparator;
}

std::wstring formatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t) {
    if (supplied()) return formatTimePattern(pattern, t, timeDesignatorsOf(localeName));
    return systemFormatTimeOfDay(localeName, pattern, t);
}

LocalTime localTimeOf(ChartInstant t) {
    if (!supplied()) {
        // The platform keeps the time zone itself, outside userLocale, so it has to be dropped
        // here for a fresh reading.
        if (rereadEveryTime()) forgetSystemTimeZone();
        return systemLocalTimeOf(t);
    }
    // Widened before the multiplication. An offset of -210 minutes moves t = 0 to -12600, which
    // reads 20:30 on 1969-12-31.
    const std::int64_t localSeconds = t + static_cast<std::int64_t>(suppliedValues().utcOffsetMinutes) * 60;
    LocalTime local;
    // Checked before the calendar conversion, which narrows the year to 16 bits.
    if (localSeconds < CalendarFirstSecond || localSeconds > CalendarLastSecond) return local;
    local.localSeconds = localSeconds;
    local.calendar = utcCalendarTime(localSeconds);
    local.converted = true;
    return local;
}

CalendarTime utcCalendarTime(std::int64_t seconds) {
    const DayAndSecond split = splitIntoDays(seconds);
    const std::int64_t days = split.day;
    const std::int64_t secondOfDay = split.second;
    const CivilDate date = civilDateFromDays(days);
    // Day 0 gives 4, Thursday. For day -5 the remainder is -1, which the next line turns into 6,
    // Saturday.
    std::int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
    if (weekday < 0) weekday += 7;

    CalendarTime c;
    c.year = static_cast<std::uint16_t>(date.year);
    c.month = static_cast<std::uint16_t>(date.month);
    c.day = static_cast<std::uint16_t>(date.day);
    c.dayOfWeek = static_cast<std::uint16_t>(weekday);
    c.hour = static_cast<std::uint16_t>(secondOfDay / 3600);
    c.minute = static_cast<std::uint16_t>(secondOfDay / 60 % 60);
    c.second = static_cast<std::uint16_t>(secondOfDay % 60);
    return c;
}
