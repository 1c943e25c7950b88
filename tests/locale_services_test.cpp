// The platform's locale and time services against facts of the environment the test runs in.
// The expected values come from environment variables set by the test runner together with
// TZ and the locale (see the LocaleServices entries of the test list); run without them, a case
// fails.
//   ORLENDIS_EXPECT_SHORT_TIME   the user's short time pattern, e.g. HH:mm
//   ORLENDIS_EXPECT_TIME_MODE    1 for a 24-hour clock, 0 for 12 hours
//   ORLENDIS_EXPECT_FIXED        formatFixed(51.4779, 3), e.g. 51,478
//   ORLENDIS_EXPECT_LOCAL_TIMES  instant=YYYY-MM-DD HH:MM offsetMinutes, entries joined by |
//   ORLENDIS_EXPECT_CHART_TIME   instant=formatChartTime text (English interface)
// The NativeUserLocale and UserClockAcrossBuilds cases need no registration: they name the
// locale they run under themselves.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <locale.h>
#endif

#include "app/state/app_state.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"
#include "page/text/time_pattern.h"
#include "sky/base/sky_constants.h"
#include "tests/support/app_state_scope.h"

namespace {

// The expected texts are ASCII. A case is registered with every expectation, so a missing one is
// a fault of the registration and fails the test.
bool expectation(const char* name, std::wstring& value) {
    const char* text = std::getenv(name);
    if (text == nullptr) {
        ADD_FAILURE() << name << " is not set; these cases run only as registered with their expectations";
        return false;
    }
    value.clear();
    for (const char* p = text; *p != '\0'; ++p) value += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return true;
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

class LocaleServices : public ::testing::Test {
protected:
    void SetUp() override {
        releaseSuppliedLocale();
        appState.spanish = false;
    }

private:
    AppStateScope stateScope;
};

TEST_F(LocaleServices, UserTimePatternAndMode) {
    std::wstring pattern;
    std::wstring mode;
    if (expectation("ORLENDIS_EXPECT_SHORT_TIME", pattern)) {
        EXPECT_EQ(narrow(systemShortTimeFormat()), narrow(pattern));
    }
    if (expectation("ORLENDIS_EXPECT_TIME_MODE", mode)) {
        EXPECT_EQ(narrow(systemTimeMode()), narrow(mode));
    }
}

TEST_F(LocaleServices, DecimalSeparatorReachesFixedNumbers) {
    std::wstring expected;
    if (!expectation("ORLENDIS_EXPECT_FIXED", expected)) return;
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), narrow(expected));
}

TEST_F(LocaleServices, LocalTimeAndOffsetInCurrentZone) {
    std::wstring list;
    if (!expectation("ORLENDIS_EXPECT_LOCAL_TIMES", list)) return;
    std::istringstream entries(narrow(list));
    std::string entry;
    int checked = 0;
    while (std::getline(entries, entry, '|')) {
        long long instant = 0;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, offset = 0;
        ASSERT_EQ(std::sscanf(entry.c_str(), "%lld=%d-%d-%d %d:%d %d", &instant, &year, &month, &day, &hour, &minute, &offset), 7)
            << "malformed entry: " << entry;
        const LocalTime local = systemLocalTimeOf(instant);
        EXPECT_EQ(local.calendar.year, year) << entry;
        EXPECT_EQ(local.calendar.month, month) << entry;
        EXPECT_EQ(local.calendar.day, day) << entry;
        EXPECT_EQ(local.calendar.hour, hour) << entry;
        EXPECT_EQ(local.calendar.minute, minute) << entry;
        EXPECT_EQ(local.localSeconds - instant, offset * 60LL) << entry;
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(LocaleServices, ChartTimeLine) {
    std::wstring entry;
    if (!expectation("ORLENDIS_EXPECT_CHART_TIME", entry)) return;
    const std::size_t equals = entry.find(L'=');
    ASSERT_NE(equals, std::wstring::npos);
    const ChartInstant t = std::stoll(narrow(entry.substr(0, equals)));
    EXPECT_EQ(narrow(formatChartTime(t)), narrow(entry.substr(equals + 1)));
}

// On the calendar's first day a zone west of UTC has no local time on Windows (it falls before
// 1601); the date line then keeps its zero-filled date but shows no offset. Wherever the local
// time exists, the offset is a real one, and from the second day on it exists in every zone.
TEST_F(LocaleServices, FirstCalendarDaysShowARealOffsetOrNone) {
    for (const ChartInstant t : {CalendarFirstSecond, CalendarFirstSecond + 12 * 3600, CalendarFirstSecond + SecondsPerWholeDay}) {
        SCOPED_TRACE(t);
        const LocalTime local = systemLocalTimeOf(t);
        const std::string line = narrow(formatChartTime(t));
        if (t >= CalendarFirstSecond + 14 * 3600) {
            EXPECT_TRUE(local.converted);
        }
        if (local.converted) {
            EXPECT_LE(std::llabs(local.localSeconds - t), 14LL * 3600 + 3600) << line;  // a local mean time may pass 14 h
            EXPECT_GE(local.calendar.year, 1600);
            EXPECT_NE(line.find("  UTC"), std::string::npos) << line;
        } else {
            EXPECT_EQ(local.calendar.year, 0);
            EXPECT_EQ(line.substr(0, 13), "0000-00-00   ") << line;
            EXPECT_EQ(line.find("UTC"), std::string::npos) << line;
        }
    }
}

#ifndef _WIN32
// Natively the user's locale is what LC_ALL names, and the time zone what TZ names: the scope
// sets the variable for its life, puts the environment back at the end, and tells the locale
// services each time, as the window does on a settings change. fa_IR and en_US are generated by
// scripts/setup.sh.
class EnvironmentScope {
public:
    EnvironmentScope(const char* name, const char* value) : name(name) {
        const char* previous = std::getenv(name);
        hadValue = previous != nullptr;
        if (hadValue) savedValue = previous;
        setenv(name, value, 1);
        refreshLocaleSettings();
    }
    ~EnvironmentScope() {
        if (hadValue) {
            setenv(name, savedValue.c_str(), 1);
        } else {
            unsetenv(name);
        }
        refreshLocaleSettings();
    }
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

private:
    const char* name;
    bool hadValue = false;
    std::string savedValue;
};

class UserLocaleScope : public EnvironmentScope {
public:
    explicit UserLocaleScope(const char* locale) : EnvironmentScope("LC_ALL", locale) {}
};

bool localeIsInstalled(const char* name) {
    const locale_t locale = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    freelocale(locale);
    return true;
}

// fa_IR writes its time as "%OH:%OM:%OS", which no Windows pattern can show; its clock still runs
// 0-23, so the fallback is "HH:mm". A locale this machine lacks leaves the C library in the C
// locale, whose clock also runs 0-23.
TEST(NativeUserLocale, ClockFallbackFollowsTheLocalesOwnHourWhenItsFormatCannotBeConverted) {
    AppStateScope stateScope;
    releaseSuppliedLocale();
    appState.spanish = false;
    struct Case {
        const char* locale;
        bool installed;
        const char* shortTime;  // the converted pattern, empty when the format cannot be converted
        const char* timeMode;
        const wchar_t* at2200;
    };
    const Case cases[] = {
        {"fa_IR.UTF-8", true, "", "1", L"22:00"},
        {"xx_NOWHERE.UTF-8", false, "HH:mm", "1", L"22:00"},
        {"en_US.UTF-8", true, "h:mm tt", "0", L"10:00 PM"},
        {"de_DE.UTF-8", true, "HH:mm", "1", L"22:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_EQ(localeIsInstalled(c.locale), c.installed) << "scripts/setup.sh generates the test locales";
        const UserLocaleScope locale(c.locale);
        EXPECT_EQ(narrow(systemShortTimeFormat()), c.shortTime);
        EXPECT_EQ(narrow(systemTimeMode()), c.timeMode);
        EXPECT_EQ(narrow(formatClockTime(CalendarTime{2025, 1, 3, 15, 22, 0, 0, 0})), narrow(c.at2200));
    }
}
#endif

#ifndef _WIN32
// A toolkit sets the process locale to the user's at start; the numbers keep their full stop (or
// the user's comma) whatever decimal point that locale has. ps_AF's is U+066B, two bytes in UTF-8.
TEST(NativeUserLocale, NumbersIgnoreTheProcessLocalesDecimalPoint) {
    ASSERT_TRUE(localeIsInstalled("ps_AF.UTF-8")) << "scripts/setup.sh generates the test locales";
    const EnvironmentScope pashto("LC_ALL", "ps_AF.UTF-8");
    refreshLocaleSettings();
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "ps_AF.UTF-8"), nullptr);
    const std::wstring latitude = formatFixed(51.4779, 3);
    const std::wstring negative = formatFixed(-0.25, 1);
    std::setlocale(LC_ALL, previous.c_str());
    refreshLocaleSettings();
    EXPECT_EQ(narrow(latitude), "51.478");
    EXPECT_EQ(narrow(negative), "-0.2") << "ties to even, as the C library rounds";
}

// The settings are read once and kept: a change reaches the texts only after
// refreshLocaleSettings, which the window calls when the system reports one. Under the reference
// mode of the timing harness they are read on every use.
TEST(NativeUserLocale, SettingsAreKeptUntilRefreshed) {
    AppStateScope stateScope;
    releaseSuppliedLocale();
    appState.spanish = false;
    ASSERT_TRUE(localeIsInstalled("de_DE.UTF-8")) << "scripts/setup.sh generates the test locales";
    const ChartInstant winterNoon = 1736942400;  // 2025-01-15 12:00 UTC
    const EnvironmentScope zone("TZ", "Asia/Kathmandu");
    const UserLocaleScope german("de_DE.UTF-8");
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), "51,478");
    EXPECT_EQ(localTimeOf(winterNoon).localSeconds - winterNoon, 345 * 60);

    setenv("LC_ALL", "C", 1);
    setenv("TZ", "America/St_Johns", 1);
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), "51,478") << "read again without being told";
    EXPECT_EQ(narrow(formatClockTime(CalendarTime{2025, 1, 3, 15, 22, 0, 0, 0})), "22:00");
    EXPECT_EQ(localTimeOf(winterNoon).localSeconds - winterNoon, 345 * 60);

    processGlobals.paintShortcutsOff = true;
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), "51.478");
    EXPECT_EQ(localTimeOf(winterNoon).localSeconds - winterNoon, -210 * 60);
    processGlobals.paintShortcutsOff = false;

    setenv("LC_ALL", "de_DE.UTF-8", 1);
    setenv("TZ", "Asia/Kathmandu", 1);
    refreshLocaleSettings();
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), "51,478");
    setenv("LC_ALL", "en_US.UTF-8", 1);
    setenv("TZ", "America/St_Johns", 1);
    refreshLocaleSettings();
    EXPECT_EQ(narrow(formatFixed(51.4779, 3)), "51.478");
    EXPECT_EQ(narrow(formatClockTime(CalendarTime{2025, 1, 3, 15, 22, 0, 0, 0})), "10:00 PM");
    EXPECT_EQ(localTimeOf(winterNoon).localSeconds - winterNoon, -210 * 60);
}
#endif

// An en-US user sees the same clock texts from both builds: natively through en_US.UTF-8's "%r",
// on Windows through en-US's own short time pattern and GetTimeFormatEx.
TEST(UserClockAcrossBuilds, EnglishUsHourHasNoLeadingZero) {
    AppStateScope stateScope;
    releaseSuppliedLocale();
    appState.spanish = false;
    struct Case {
        int hour;
        int minute;
        const char* expected;
    };
    const Case cases[] = {
        {21, 30, "9:30 PM"}, {9, 5, "9:05 AM"}, {0, 0, "12:00 AM"}, {12, 0, "12:00 PM"}, {10, 45, "10:45 AM"},
    };
#ifdef _WIN32
    wchar_t buffer[96] = {};
    ASSERT_NE(GetLocaleInfoEx(L"en-US", LOCALE_SSHORTTIME, buffer, 96), 0);
    const std::wstring pattern = buffer;
    auto clock = [&pattern](const CalendarTime& t) { return systemFormatTimeOfDay(L"en-US", pattern, t); };
#else
    ASSERT_TRUE(localeIsInstalled("en_US.UTF-8")) << "scripts/setup.sh generates the test locales";
    const UserLocaleScope locale("en_US.UTF-8");
    auto clock = [](const CalendarTime& t) { return formatClockTime(t); };
#endif
    for (const Case& c : cases) {
        const CalendarTime t{2025, 1, 3, 15, static_cast<std::uint16_t>(c.hour), static_cast<std::uint16_t>(c.minute), 0, 0};
        EXPECT_EQ(narrow(clock(t)), c.expected) << c.hour << ":" << c.minute;
    }
}

#ifdef _WIN32
using TimePatternAgreement = LocaleServices;

// The portable pattern formatter stands in for GetTimeFormatEx on other platforms and under
// supplied values, so both must give the same texts.
TEST_F(TimePatternAgreement, PortablePatternsMatchGetTimeFormatEx) {
    const wchar_t* const patterns[] = {L"H:m:s t",  L"HH:mm:ss",   L"hh 'o''clock' mm", L"HHH:mmm:sss ttt",
                                       L"h''m",     L"h:mm tt z",  L"'unclosed",        L"h:mm tt",
                                       L"H.mm 'U''h''r'", L"HH:mm''''"};
    const int hours[] = {0, 9, 12, 13, 23};
    for (const wchar_t* pattern : patterns) {
        for (const int hour : hours) {
            const CalendarTime t{2025, 1, 3, 15, static_cast<std::uint16_t>(hour), 5, 7, 0};
            EXPECT_EQ(systemFormatTimeOfDay(L"en-US", pattern, t), formatTimePattern(pattern, t, timeDesignatorsOf(L"en-US")))
                << narrow(pattern) << " at " << hour;
        }
    }
    // Spanish designators as this Windows gives them begin with "a." and "p.".
    const CalendarTime morning{2025, 1, 3, 15, 9, 5, 0, 0};
    const CalendarTime evening{2025, 1, 3, 15, 21, 5, 0, 0};
    EXPECT_EQ(systemFormatTimeOfDay(L"es-ES", L"h:mm tt", morning).substr(0, 7), L"9:05 a.");
    EXPECT_EQ(systemFormatTimeOfDay(L"es-ES", L"h:mm tt", evening).substr(0, 7), L"9:05 p.");
}
#endif

}  // namespace
