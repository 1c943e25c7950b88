// The locale and time services the text formatting relies on: the user's time pattern, 24-hour
// choice and decimal separator, formatting a time of day, and local time in the current zone.
// Each build realises the system* functions for its platform; tests may supply fixed values
// instead, so that formatting can be checked without depending on the machine's settings.
#pragma once
#include <cstdint>
#include <string>

#include "sky/base/process_globals.h"
#include "sky/base/sky_types.h"

// A calendar time with the fields of the platform's SYSTEMTIME: month 1..12, day of week
// 0 = Sunday.
struct CalendarTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

// An instant in the current time zone: the local calendar time and the same wall-clock reading
// counted as seconds since 1970. When the conversion failed, converted is false, the calendar
// time is zero-filled and localSeconds 0.
struct LocalTime {
    CalendarTime calendar;
    std::int64_t localSeconds = 0;
    bool converted = false;
};

// The services as the formatting sees them: the supplied values while there are any, else the
// system's. The system's regional settings are read once and kept, and so is the time zone, until
// refreshLocaleSettings: a paint formats about a dozen numbers and times, and creating a locale
// for each cost more than the rest of the text.
std::wstring userShortTimeFormat();
std::wstring userTimeMode();
std::wstring userDecimalSeparator();
// t's time of day in a Windows time pattern, with the AM/PM designators of the named locale
// ("en-US" or "es-ES"); empty when formatting fails.
std::wstring formatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t);
// With supplied values the local time is UTC plus the supplied offset; like the Windows
// conversion it fails outside the calendar's years 1601..30827.
LocalTime localTimeOf(ChartInstant t);

void supplyLocale(const SuppliedLocale& values);
void releaseSuppliedLocale();

// Forgets the regional settings and time zone read so far, so that the next use reads them again.
// The main window calls it when the system reports changed settings or a changed time zone
// (WM_SETTINGCHANGE, WM_TIMECHANGE); a new process of the companion reads them afresh anyway.
void refreshLocaleSettings();

// The platform's realisation: the user's regional settings and the current time zone with its
// daylight-saving rule for the date.
std::wstring systemShortTimeFormat();
std::wstring systemTimeMode();
std::wstring systemDecimalSeparator();
std::wstring systemFormatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t);
LocalTime systemLocalTimeOf(ChartInstant t);
// Drops what the platform keeps of the current time zone (refreshLocaleSettings calls it).
void forgetSystemTimeZone();

// The UTC calendar time of seconds since 1970 (proleptic Gregorian), for supplied offsets.
CalendarTime utcCalendarTime(std::int64_t seconds);
