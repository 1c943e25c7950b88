// The platform's locale and time services against facts of the environment the test runs in.
// The expected values come from environment variables set by the test runner together with
// TZ and the locale (see the LocaleServices entries of the test list); without them the case
// is skipped.
//   ORLENDIS_EXPECT_SHORT_TIME   the user's short time pattern, e.g. HH:mm
//   ORLENDIS_EXPECT_TIME_MODE    1 for a 24-hour clock, 0 for 12 hours
//   ORLENDIS_EXPECT_FIXED        formatFixed(51.4779, 3), e.g. 51,478
//   ORLENDIS_EXPECT_LOCAL_TIMES  instant=YYYY-MM-DD HH:MM offsetMinutes, entries joined by |
//   ORLENDIS_EXPECT_CHART_TIME   instant=formatChartTime text (English interface)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/state/app_state.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"
#include "page/text/time_pattern.h"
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
