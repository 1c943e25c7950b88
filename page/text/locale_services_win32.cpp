#include <windows.h>

#include <cstdint>

#include "page/text/locale_services.h"
#include "sky/base/calendar.h"

namespace {

std::wstring userLocaleInfo(LCTYPE type, int capacity) {
    wchar_t buffer[96] = {};
    if (capacity > 96) capacity = 96;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, capacity) == 0) return {};
    return buffer;
}

}  // namespace

// The current time zone and its rule for the last year asked for: reading them costs far more
// than the conversion itself.
struct TimeZoneCache {
    bool zoneKnown = false;
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    int year = -1;  // the year of rule, -1 while none was read
    bool ruleKnown = false;
    TIME_ZONE_INFORMATION rule{};
};

namespace {

TimeZoneCache& timeZoneCache() {
    if (processGlobals.timeZone == nullptr) {
        processGlobals.timeZone = new TimeZoneCache;
        TimeZoneCache& cache = *processGlobals.timeZone;
        cache.zoneKnown = GetDynamicTimeZoneInformation(&cache.zone) != TIME_ZONE_ID_INVALID;
    }
    return *processGlobals.timeZone;
}

// The current time zone's rule for the year of utc. SystemTimeToTzSpecificLocalTimeEx does this
// in one call on Windows 8 and later but is missing from some Windows-compatible runtimes, so
// the year's rule is fetched explicitly; the result is the same.
bool toCurrentZone(const SYSTEMTIME& utc, SYSTEMTIME& local) {
    TimeZoneCache& cache = timeZoneCache();
    if (cache.zoneKnown && cache.year != utc.wYear) {
        cache.year = utc.wYear;
        cache.ruleKnown = GetTimeZoneInformationForYear(utc.wYear, &cache.zone, &cache.rule) != 0;
    }
    if (cache.zoneKnown && cache.ruleKnown) return SystemTimeToTzSpecificLocalTime(&cache.rule, &utc, &local) != 0;
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) != 0;
}

}  // namespace

void forgetSystemTimeZone() {
    delete processGlobals.timeZone;
    processGlobals.timeZone = nullptr;
}

std::wstring systemShortTimeFormat() { return userLocaleInfo(LOCALE_SSHORTTIME, 96); }

std::wstring systemTimeMode() { return userLocaleInfo(LOCALE_ITIME, 8); }

std::wstring systemDecimalSeparator() { return userLocaleInfo(LOCALE_SDECIMAL, 8); }

std::wstring systemFormatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t) {
    const SYSTEMTIME time{t.year, t.month, t.dayOfWeek, t.day, t.hour, t.minute, t.second, t.milliseconds};
    wchar_t buffer[128] = {};
    if (GetTimeFormatEx(localeName, 0, &time, pattern.c_str(), buffer, 128) == 0) return {};
    return buffer;
}

LocalTime systemLocalTimeOf(ChartInstant t) {
    const std::uint64_t ticks = fileTimeTicksOf(t);
    const FILETIME utcFile{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    FILETIME localFile{};
    LocalTime result;
    // A local time before 1601, as west of UTC on the calendar's first day, fails here.
    if (!FileTimeToSystemTime(&utcFile, &utc) || !toCurrentZone(utc, local) || !SystemTimeToFileTime(&local, &localFile)) {
        return result;
    }
    result.calendar = {local.wYear, local.wMonth, local.wDayOfWeek, local.wDay,
                       local.wHour, local.wMinute, local.wSecond, local.wMilliseconds};
    result.localSeconds =
        instantOfFileTimeTicks((static_cast<std::uint64_t>(localFile.dwHighDateTime) << 32) | localFile.dwLowDateTime);
    result.converted = true;
    return result;
}
