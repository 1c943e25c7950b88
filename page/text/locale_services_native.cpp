#include <clocale>
#include <cwchar>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

#include "page/text/locale_services.h"
#include "page/text/time_pattern.h"

namespace {

// The user's locale as the environment names it (LC_ALL, LC_*, LANG), made current for this
// thread only while it is read: setlocale would change the process-wide locale, and with it the
// decimal point that the program's own number formatting relies on.
struct UserLocale {
    locale_t user = static_cast<locale_t>(0);
    locale_t previous = static_cast<locale_t>(0);
};

// When the environment names a locale this machine lacks, the C library leaves programs in the C
// locale; so do these reads, rather than answering nothing.
bool enterUserLocale(UserLocale& scope) {
    scope.user = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
    if (scope.user == static_cast<locale_t>(0)) scope.user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    if (scope.user == static_cast<locale_t>(0)) return false;
    scope.previous = uselocale(scope.user);
    return true;
}

void leaveUserLocale(UserLocale& scope) {
    uselocale(scope.previous);
    freelocale(scope.user);
}

std::wstring userShortPattern() {
    UserLocale scope;
    if (!enterUserLocale(scope)) return {};
    const std::wstring pattern = shortTimePatternFromStrftime(nl_langinfo(T_FMT), nl_langinfo(T_FMT_AMPM));
    leaveUserLocale(scope);
    return pattern;
}

}  // namespace

std::wstring systemShortTimeFormat() { return userShortPattern(); }

// The 24-hour choice follows the locale's own hour and AM/PM strings, not the converted pattern:
// it decides exactly when that pattern could not be made.
std::wstring systemTimeMode() {
    UserLocale scope;
    if (!enterUserLocale(scope)) return {};
    const bool twentyFourHour =
        strftimeClockIs24Hour(nl_langinfo(T_FMT), nl_langinfo(T_FMT_AMPM), nl_langinfo(AM_STR), nl_langinfo(PM_STR));
    leaveUserLocale(scope);
    return twentyFourHour ? L"1" : L"0";
}

std::wstring systemDecimalSeparator() {
    UserLocale scope;
    if (!enterUserLocale(scope)) return {};
    const char* point = localeconv()->decimal_point;
    // Decoded in the user's locale, so a multibyte separator (U+066B) arrives as one character.
    std::mbstate_t state{};
    wchar_t separator[8] = {};
    const std::size_t length = point != nullptr ? std::mbsrtowcs(separator, &point, 7, &state) : 0;
    leaveUserLocale(scope);
    if (length == static_cast<std::size_t>(-1)) return {};
    return separator;
}

std::wstring systemFormatTimeOfDay(const wchar_t* localeName, const std::wstring& pattern, const CalendarTime& t) {
    return formatTimePattern(pattern, t, timeDesignatorsOf(localeName));
}

// localtime_r reads TZ once for the process; tzset makes a changed TZ count.
void forgetSystemTimeZone() { tzset(); }

LocalTime systemLocalTimeOf(ChartInstant t) {
    const std::time_t seconds = static_cast<std::time_t>(t);
    std::tm local{};
    LocalTime result;
    if (localtime_r(&seconds, &local) == nullptr) return result;
    result.calendar.year = static_cast<std::uint16_t>(local.tm_year + 1900);
    result.calendar.month = static_cast<std::uint16_t>(local.tm_mon + 1);
    result.calendar.dayOfWeek = static_cast<std::uint16_t>(local.tm_wday);
    result.calendar.day = static_cast<std::uint16_t>(local.tm_mday);
    result.calendar.hour = static_cast<std::uint16_t>(local.tm_hour);
    result.calendar.minute = static_cast<std::uint16_t>(local.tm_min);
    result.calendar.second = static_cast<std::uint16_t>(local.tm_sec);
    result.localSeconds = t + local.tm_gmtoff;
    result.converted = true;
    return result;
}
