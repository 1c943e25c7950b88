// The text operations with supplied locale values, so that every rule is checked the same way
// on every build: the acceptable-pattern rule and its fallbacks, the decimal comma, roundings,
// UTC offsets, Tycho labels and display names; and the portable time-pattern formatter whose
// expected texts are what GetTimeFormatEx gives for the same patterns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/state/app_state.h"
#include "data/sky_tables.h"
#include "page/surface/utf8_text.h"
#include "page/text/locale_services.h"
#include "page/text/text_format.h"
#include "page/text/time_pattern.h"
#include "tests/support/app_state_scope.h"
#include "tests/support/synthetic_catalog.h"

namespace {

// Tests in this fixture may change appState and the supplied locale freely. TearDown releases the
// locale first; the state comes back afterwards, when the fixture object and its scope member are
// destroyed.
class TextFormat : public ::testing::Test {
protected:
    void TearDown() override { releaseSuppliedLocale(); }
    // Replaces the whole supplied locale, so a test that varies one value must still pass the
    // others. Left out, the offset is 0, which is UTC.
    static void supply(const std::wstring& shortTime, const std::wstring& timeMode, const std::wstring& separator,
                       int offsetMinutes = 0) {
        supplyLocale(SuppliedLocale{shortTime, timeMode, separator, offsetMinutes});
    }

private:
    AppStateScope stateScope;
};

// The date is fixed at Wednesday 15 January 2025 (the 3 is the weekday, counted from Sunday as 0);
// just the time varies, as the clock patterns show nothing else.
CalendarTime timeOfDay(int hour, int minute, int second = 0) {
    CalendarTime t{2025, 1, 3, 15, 0, 0, 0, 0};
    t.hour = static_cast<std::uint16_t>(hour);
    t.minute = static_cast<std::uint16_t>(minute);
    t.second = static_cast<std::uint16_t>(second);
    return t;
}

// The parameter type accepts exactly 12 characters and their terminator, so an identifier of
// another length does not compile. The other fields stay zero.
StarRecord recordWithTycho(const char (&identifier)[13]) {
    StarRecord record{};
    std::memcpy(record.tycho, identifier, sizeof record.tycho);
    return record;
}

// Finds the row by catalogue number, so that tests do not depend on the order of the table.
// Returns -1 when the number is absent, which callers must check before using the row.
int brightRowOfHip(std::int32_t hip) {
    for (int i = 0; i < BrightStarCount; ++i) {
        if (BrightStarTable[i].hip == hip) return i;
    }
    return -1;
}

// An acceptable pattern is used as it stands and the time mode is ignored: the first two rows pair
// a pattern with the opposite mode to show it. A pattern with an unquoted letter that is no time
// field, or with a non-ASCII character, is rejected whole. Mode 1 then gives HH:mm and otherwise
// h:mm tt applies, so 13:05 under "h:mm a" with mode 0 becomes 1:05 PM.
TEST_F(TextFormat, ClockUsesAcceptableUserPatternElseFallsBackByTimeMode) {
    struct Case {
        const char* label;
        const wchar_t* shortTime;
        const wchar_t* timeMode;
        bool spanish;
        int hour;
        int minute;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"24-hour pattern unchanged", L"HH:mm", L"0", false, 9, 5, L"09:05"},
        {"12-hour pattern unchanged", L"h:mm tt", L"1", false, 13, 5, L"1:05 PM"},
        {"Spanish designators", L"h:mm tt", L"0", true, 13, 5, L"1:05 p.\u202Fm."},
        {"quoted letters and seconds", L"H 'h' mm:ss", L"0", false, 21, 7, L"21 h 07:00"},
        {"letter a, 24-hour mode", L"HH:mm a", L"1", false, 13, 5, L"13:05"},
        {"letter a, 12-hour mode", L"h:mm a", L"0", false, 13, 5, L"1:05 PM"},
        {"non-ASCII, 24-hour mode", L"HH\u202Fmm", L"1", false, 7, 45, L"07:45"},
        {"non-ASCII, 12-hour mode, Spanish", L"h.mm\u00A0tt", L"0", true, 0, 30, L"12:30 a.\u202Fm."},
        {"both reads fail", L"", L"", false, 0, 30, L"12:30 AM"},
        {"format fails, mode read fails", L"HH:mm x", L"", false, 18, 0, L"6:00 PM"},
    };
    for (const Case& c : cases) {
        supply(c.shortTime, c.timeMode, L".");
        // The AM and PM texts follow the program's language, not the supplied locale, so the
        // language is set for each row.
        appState.spanish = c.spanish;
        EXPECT_EQ(formatClockTime(timeOfDay(c.hour, c.minute)), c.expected) << c.label;
    }
}

// Just an ASCII comma replaces the point; the Arabic separator does not. Rounding works on the
// plain number: -0.04 to one decimal keeps its sign as -0.0, and 359.96 becomes 360.0 with no wrap
// to zero.
TEST_F(TextFormat, FixedUsesCommaOnlyForCommaSeparator) {
    struct Case {
        const char* label;
        const wchar_t* separator;
        double value;
        int decimals;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"comma", L",", 51.4779, 3, L"51,478"},
        {"point", L".", 51.4779, 3, L"51.478"},
        {"Arabic separator keeps the point", L"\u066B", 51.4779, 3, L"51.478"},
        {"failed read keeps the point", L"", 51.4779, 3, L"51.478"},
        {"negative zero", L".", -0.04, 1, L"-0.0"},
        {"negative zero with comma", L",", -0.04, 1, L"-0,0"},
        {"rounds up to 360", L".", 359.96, 1, L"360.0"},
        {"no decimals", L",", 16.0, 0, L"16"},
        {"site dialog precision", L",", -0.1278, 5, L"-0,12780"},
    };
    for (const Case& c : cases) {
        supply(L"HH:mm", L"1", c.separator);
        EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected) << c.label;
    }
}

// Counts are grouped by threes, with the full stop where the decimal separator is a comma.
TEST_F(TextFormat, CountsGroupTheirThousands) {
    // The grouping mark is derived from the decimal separator, so the two can never be the same
    // character. 999 and 1000 lie on either side of the first mark, and 4294967295 is the largest
    // 32-bit count, with three marks.
    const struct {
        const wchar_t* separator;
        std::uint32_t n;
        const wchar_t* expected;
    } cases[] = {
        {L".", 0, L"0"},           {L".", 999, L"999"},        {L".", 1000, L"1,000"}, {L".", 2497, L"2,497"},
        {L",", 2497, L"2.497"},    {L"", 123456, L"123,456"},  {L".", 4294967295u, L"4,294,967,295"},
    };
    for (const auto& c : cases) {
        supply(L"HH:mm", L"1", c.separator);
        EXPECT_EQ(formatCount(c.n), c.expected) << c.n;
    }
}

// Date and clock are both taken after the offset is applied. 1736961000 is 17:10 UTC, so -210
// minutes gives 13:40; 1767211200 is 20:00 UTC on 31 December 2025, so +345 minutes moves the year
// as well. For -30 the whole hours are 0, so the minus sign has to come from the full offset and
// not from the hour part.
TEST_F(TextFormat, ChartTimeJoinsLocalDateClockAndOffset) {
    struct Case {
        const char* label;
        int offsetMinutes;
        ChartInstant t;
        const wchar_t* shortTime;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"minus 3:30", -210, 1736961000, L"HH:mm", L"2025-01-15   13:40  UTC-03:30"},
        {"zero offset is plus", 0, 1735752300, L"HH:mm", L"2025-01-01   17:25  UTC+00:00"},
        {"plus 5:45", 345, 1736961000, L"HH:mm", L"2025-01-15   22:55  UTC+05:45"},
        {"plus 5:45 into the next year", 345, 1767211200, L"h:mm tt", L"2026-01-01   1:45 AM  UTC+05:45"},
        {"under an hour west keeps the sign", -30, 0, L"HH:mm", L"1969-12-31   23:30  UTC-00:30"},
    };
    for (const Case& c : cases) {
        supply(c.shortTime, L"1", L".", c.offsetMinutes);
        EXPECT_EQ(formatChartTime(c.t), c.expected) << c.label;
    }
}

// The supplied services convert like Windows, whose calendar starts on 1601-01-01: a local time
// before that fails, and the date line keeps its zero-filled date and clock but shows no offset,
// which would otherwise be computed from the failed conversion.
TEST_F(TextFormat, ChartTimeWithoutALocalTimeShowsNoOffset) {
    struct Case {
        const char* label;
        int offsetMinutes;
        ChartInstant t;
        const wchar_t* shortTime;
        const wchar_t* expected;
    };
    // -11644473600 is midnight UTC on 1601-01-01. One minute west of that is already 23:59 in 1600
    // and fails, while offset 0 converts. A day later, five hours west is 19:00 on the first day,
    // which converts again. In the failed rows the zero hour still passes through the pattern,
    // hence 12:00 AM.
    const Case cases[] = {
        {"New York on the first day", -300, -11644473600, L"h:mm tt", L"0000-00-00   12:00 AM"},
        {"one second before 1601", -1, -11644473600, L"HH:mm", L"0000-00-00   00:00"},
        {"UTC on the first second converts", 0, -11644473600, L"HH:mm", L"1601-01-01   00:00  UTC+00:00"},
        {"east of UTC converts", 60, -11644473600, L"HH:mm", L"1601-01-01   01:00  UTC+01:00"},
        {"New York on the second day", -300, -11644387200, L"h:mm tt", L"1601-01-01   7:00 PM  UTC-05:00"},
        {"furthest west on the second day", -14 * 60, -11644387200, L"HH:mm", L"1601-01-01   10:00  UTC-14:00"},
    };
    for (const Case& c : cases) {
        supply(c.shortTime, L"1", L".", c.offsetMinutes);
        EXPECT_EQ(formatChartTime(c.t), c.expected) << c.label;
    }
}

// 2000 is a leap year and 2100 is not, so the rows catch a rule that looks at division by 4 or by
// 100 alone. Negative seconds need division rounded down: -86401 is day -2 plus 86399 seconds,
// 23:59:59 on 30 December 1969. The 1600 row shows that this function lacks the 1601 limit of the
// local conversion.
TEST(TextFormatCalendar, UtcCalendarTimeAcrossLeapDaysAndBefore1970) {
    struct Case {
        std::int64_t seconds;
        CalendarTime expected;  // year, month, day of week, day, hour, minute, second
    };
    const Case cases[] = {
        {0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {951782400, {2000, 2, 2, 29, 0, 0, 0, 0}},
        {4107587696, {2100, 3, 1, 1, 12, 34, 56, 0}},
        {-86401, {1969, 12, 2, 30, 23, 59, 59, 0}},
        {-11676096000, {1600, 1, 6, 1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const CalendarTime t = utcCalendarTime(c.seconds);
        const CalendarTime& e = c.expected;
        // One expectation covers seven fields, so the message prints the whole result to show
        // which one is off. The eighth field is not compared.
        EXPECT_TRUE(t.year == e.year && t.month == e.month && t.dayOfWeek == e.dayOfWeek && t.day == e.day &&
                    t.hour == e.hour && t.minute == e.minute && t.second == e.second)
            << c.seconds << " gave " << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute
            << ":" << t.second << " weekday " << t.dayOfWeek;
    }
}

// The three parts are read as numbers, which removes the zeros: "0001 00008 1" gives 1, 8 and 1.
// Reading stops at the first part that fails, so in the last row the readable 2 at the end also
// comes out as 0.
TEST(TextFormatTycho, LabelDropsLeadingZerosAndKeepsComponent) {
    struct Case {
        char identifier[13];
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"9502 00209 1", L"TYC 9502-209-1"},
        {"0001 00008 1", L"TYC 1-8-1"},
        {"4654 01059 1", L"TYC 4654-1059-1"},
        {"0010 00100 3", L"TYC 10-100-3"},
        {"0042 xxxxx 2", L"TYC 42-0-0"},  // parts that cannot be read stay 0
    };
    for (const Case& c : cases) EXPECT_EQ(tychoLabel(recordWithTycho(c.identifier)), c.expected) << c.identifier;
}

// Names of bodies follow the language. Stars read the same in both: a proper name where there is
// one, else the HIP number, and the TYC label for a catalogue record.
TEST_F(TextFormat, DisplayNameForEachKind) {
    struct BodyCase {
        bool spanish;
        int index;
        const wchar_t* expected;
    };
    const BodyCase bodies[] = {
        {false, 2, L"Sun"}, {true, 2, L"Sol"}, {false, 4, L"Jupiter"}, {true, 4, L"J\u00fapiter"}, {true, 7, L"Neptuno"},
    };
    for (const BodyCase& c : bodies) {
        appState.spanish = c.spanish;
        EXPECT_EQ(displayName({ObjectKind::Body, c.index}), c.expected) << c.index << (c.spanish ? " es" : " en");
    }

    const int unnamed = brightRowOfHip(88);
    const int sirius = brightRowOfHip(32349);
    // Stop here if a star is missing: row -1 would give an empty name and hide the real cause.
    ASSERT_GE(unnamed, 0);
    ASSERT_GE(sirius, 0);
    for (const bool spanish : {false, true}) {
        appState.spanish = spanish;
        EXPECT_EQ(displayName({ObjectKind::Bright, unnamed}), L"HIP 88");
        EXPECT_EQ(displayName({ObjectKind::Bright, sirius}), L"Sirius");
    }

    // The state points into this local object, so it must live until the last displayName call. It
    // is gone before the fixture restores the state, so nothing may read the catalogue in between.
    SyntheticCatalog catalog;
    attachSyntheticCatalog(catalog, {recordWithTycho("0001 00008 1"), recordWithTycho("9502 00209 1")});
    EXPECT_EQ(displayName({ObjectKind::Catalog, 1}), L"TYC 9502-209-1");
}

TEST_F(TextFormat, DisplayNameOfABadReferenceIsEmpty) {
    SyntheticCatalog catalog;
    attachSyntheticCatalog(catalog, {recordWithTycho("0001 00008 1"), recordWithTycho("9502 00209 1")});
    // For each kind, the index just below the range and the one just past its end; the catalogue
    // holds two records, so 2 is the first bad index there.
    const ObjectRef bad[] = {
        {ObjectKind::Bright, -1},  {ObjectKind::Bright, BrightStarCount}, {ObjectKind::Body, -1},
        {ObjectKind::Body, BodyCount}, {ObjectKind::Catalog, -1},         {ObjectKind::Catalog, 2},
        {ObjectKind::Catalog, 1000000},
    };
    for (const ObjectRef& ref : bad) {
        EXPECT_EQ(displayName(ref), L"") << static_cast<int>(ref.kind) << ":" << ref.index;
    }
    // Index 0 was valid until this line, so the empty name can come just from the absent index.
    appState.catalogIndex = nullptr;
    EXPECT_EQ(displayName({ObjectKind::Catalog, 0}), L"") << "no catalogue";
}

// Unlike formatCount, this adds no grouping marks, even to the largest 32-bit value.
TEST(TextFormatUnsigned, DigitsWithoutSignOrLeadingZeros) {
    EXPECT_EQ(formatUnsigned(0), L"0");
    EXPECT_EQ(formatUnsigned(88), L"88");
    EXPECT_EQ(formatUnsigned(4294967295u), L"4294967295");
}

// A run of more than two letters counts as two, so HHH gives 00 and ttt gives AM, while a single t
// gives the first character of the designator. A doubled quote is an apostrophe inside quotes but
// prints nothing outside them: h''m at 0:05 is 12 and 5, "125". An unclosed quote runs to the end,
// and a letter that is no field, like z, is copied.
TEST(TimePattern, FormatsFieldsQuotesAndDesignatorsAsWindowsDoes) {
    struct Case {
        const wchar_t* pattern;
        const wchar_t* locale;
        int hour;
        int minute;
        int second;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"H:m:s t", L"en-US", 0, 5, 7, L"0:5:7 A"},
        {L"HH:mm:ss", L"en-US", 0, 5, 7, L"00:05:07"},
        {L"hh 'o''clock' mm", L"en-US", 0, 5, 7, L"12 o'clock 05"},
        {L"HHH:mmm:sss ttt", L"en-US", 0, 5, 7, L"00:05:07 AM"},
        {L"h''m", L"en-US", 0, 5, 7, L"125"},
        {L"h:mm tt z", L"en-US", 0, 5, 7, L"12:05 AM z"},
        {L"h tt", L"en-US", 12, 0, 0, L"12 PM"},
        {L"hh:mm", L"en-US", 23, 59, 0, L"11:59"},
        {L"h:mm tt", L"es-ES", 13, 5, 0, L"1:05 p.\u202Fm."},
        {L"t", L"es-ES", 0, 5, 0, L"a"},
        {L"'unclosed", L"en-US", 0, 0, 0, L"unclosed"},
    };
    for (const Case& c : cases) {
        const std::wstring text = formatTimePattern(c.pattern, timeOfDay(c.hour, c.minute, c.second), timeDesignatorsOf(c.locale));
        EXPECT_EQ(text, c.expected) << "pattern index " << (&c - cases);
    }
}

// Seconds are dropped, so %T becomes HH:mm. %r is replaced by the locale's AM/PM format, with h:mm
// tt when that is empty. The - and _ flags give one letter and 0 gives two. A field that cannot be
// shown, or a lone % at the end, empties the whole pattern rather than leaving a partial one.
TEST(TimePattern, ShortPatternFromStrftimeFormats) {
    struct Case {
        const char* format;
        const char* ampmFormat;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"%T", "", L"HH:mm"},
        {"%H:%M:%S", "%I:%M:%S %p", L"HH:mm"},
        // A 12-hour hour shows no leading zero, as Windows writes it, unless the 0 flag asks for one.
        {"%r", "%I:%M:%S %p", L"h:mm tt"},
        {"%r", "", L"h:mm tt"},
        {"%I:%M %p", "", L"h:mm tt"},
        {"%0I:%M %p", "", L"hh:mm tt"},
        {"%l:%M %P", "", L"h:mm tt"},
        {"%0l:%M %P", "", L"hh:mm tt"},
        {"%-H:%M", "", L"H:mm"},
        {"%_H.%-M", "", L"H.m"},
        {"%k:%M", "", L"H:mm"},
        {"%0k:%M", "", L"HH:mm"},
        {"%OH:%OM:%OS", "", L""},  // alternative digits, as in fa_IR
        {"%k.%M Uhr", "", L"H.mm 'U''h''r'"},
        {"%H:%M'", "", L"HH:mm''''"},
        {"%H:%M %Z", "", L""},  // a field a time pattern cannot show
        {"%H:%M %", "", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(shortTimePatternFromStrftime(c.format, c.ampmFormat), c.expected) << c.format;

    // Quoted literals come out as written.
    const std::wstring pattern = shortTimePatternFromStrftime("%H h %M'", "");
    // The apostrophe is written as four quotes: the outer two open and close the literal, and the
    // inner pair stands for one character.
    EXPECT_TRUE(isAcceptableTimePattern(pattern));
    EXPECT_EQ(formatTimePattern(pattern, timeOfDay(9, 5), timeDesignatorsOf(L"en-US")), L"09 h 05'");
}

// The 24-hour choice comes from the locale's own hour and AM/PM strings, also when its time
// format cannot become a pattern; the formats and strings are those glibc gives.
TEST(TimePattern, TwentyFourHourClockFromTheLocalesHourAndDesignators) {
    struct Case {
        const char* label;
        const char* format;
        const char* ampmFormat;
        const char* am;
        const char* pm;
        bool twentyFourHour;
    };
    const Case cases[] = {
        {"fa_IR: alternative digits, hour 0-23", "%OH:%OM:%OS", "", "", "", true},
        {"alternative digits with designators", "%OH:%OM", "", "AM", "PM", true},
        {"hour 0-23 despite AM/PM strings (C)", "%H:%M:%S", "%I:%M:%S %p", "AM", "PM", true},
        {"de_DE", "%T", "", "", "", true},
        {"space-padded hour 0-23", "%k.%M", "", "AM", "PM", true},
        {"en_US", "%r", "%I:%M:%S %p", "AM", "PM", false},
        {"12-hour hour with designators", "%l:%M %P", "", "am", "pm", false},
        {"alternative 12-hour hour", "%OI:%OM %p", "", "AM", "PM", false},
        {"12-hour hour, no designators to tell the halves apart", "%I:%M", "", "", "", true},
        {"no hour, designators", "%M:%S %p", "", "AM", "PM", false},
        {"no hour, no designators", "%M:%S", "", "", "", true},
        {"first hour decides", "%H (%I %p)", "", "AM", "PM", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(strftimeClockIs24Hour(c.format, c.ampmFormat, c.am, c.pm), c.twentyFourHour) << c.label;
    }
}

}  // namespace

namespace {

// UTF-8 in and out: GTK's texts and the companion's arguments come in as UTF-8.
TEST(Utf8Text, DecodesEveryLengthAndReplacesMalformedBytes) {
    // Each byte of a malformed sequence becomes its own U+FFFD, so the three-byte surrogate gives
    // three. The literal "5\x80" "1" is split because the hex escape would otherwise take the 1 as
    // another digit.
    const struct {
        const char* label;
        const char* utf8;
        std::wstring wide;
    } cases[] = {
        {"ASCII", "51.4779", L"51.4779"},
        {"two, three and four bytes", "\xC2\xB1\xE2\x80\x93\xF0\x9F\x94\xAD", L"\u00B1\u2013\U0001F52D"},
        {"a lone continuation byte", "5\x80" "1", L"5\uFFFD1"},
        {"an overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"cut short at the end", "\xE2\x80", L"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wideFromUtf8(c.utf8), c.wide) << c.label;
        // A replacement character no longer tells which byte it stood for, so just the rows
        // without one are turned back into UTF-8.
        if (c.wide.find(L'\uFFFD') == std::wstring::npos) {
            EXPECT_EQ(utf8FromWide(c.wide.c_str()), c.utf8) << c.label;
        }
    }
}

}  // namespace
