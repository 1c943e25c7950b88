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

// The current time zone's rule for the year of utc. SystemTimeToTzSpecificLocalTimeEx does this
// in one call on Windows 8 and later but is missing from some Windows-compatible runtimes, so
// the year's rule is fetched explicitly; the result is the same.
bool toCurrentZone(const SYSTEMTIME& utc, SYSTEMTIME& local) {
    DYNAMIC_TIME_ZONE_INFORMATION dynamicZone{};
    TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&dynamicZone) != TIME_ZONE_ID_INVALID &&
        GetTimeZoneInformationForYear(utc.wYear, &dynamicZone, &zone)) {
        return SystemTimeToTzSpecificLocalTime(&zone, &utc, &local) != 0;
    }
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) != 0;
}

}  // namespace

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
