// The site dialog's field rule: every text the dialog must accept or reject, and the texts a
// careless parser gets wrong (locale conversions, exponents, hexadecimal, infinities, characters
// that narrow into digits, the 64-character buffer, values that round onto the limit).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/coordinate_parser.h"

namespace {

// Table-driven checks of parseCoordinate. A row gives a text, the limit to apply and the expected
// outcome, and expectCases runs the rows one by one, starting the output value afresh for each. An
// accepted row must give exactly the expected double, sign of zero included, while a rejected row
// must leave the output as it was. The tests keep no state between them, so rows and tests can be
// added or reordered freely.
struct CoordinateCase {
    const char* label;
    std::wstring text;
    double limit;
    bool accepted;
    double value;  // when accepted
};

// Uses EXPECT rather than ASSERT, so one failing row does not hide the rows after it; the label in
// each message tells which row failed.
void expectCases(const CoordinateCase* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const CoordinateCase& c = cases[i];
        // A marker that no row expects as a result. Rejected rows carry 0 in their value field, so
        // a parser that cleared its output to 0 on failure is still caught: 0 differs from 12345.
        constexpr double Untouched = 12345.0;
        double value = Untouched;
        const bool accepted = parseCoordinate(c.text, c.limit, value);
        EXPECT_EQ(accepted, c.accepted) << c.label;
        // Both flags must be true: when the verdict itself is wrong, the line above has reported
        // it, and comparing the values would only add a second failure for the same cause.
        if (c.accepted && accepted) {
            // Exact equality, without a tolerance: the compiler turns 51.4779 into the nearest
            // double, and the parser has to arrive at that same double from the text.
            EXPECT_EQ(value, c.value) << c.label;
            // -0.0 == 0.0 is true, so the comparison above cannot tell "-0" read as -0.0 from "-0"
            // read as 0.0.
            EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.label << ": sign of zero";
        }
        // Asks what the row expects, not what the parser answered, so a text accepted by mistake
        // also shows that its value was written.
        if (!c.accepted) {
            EXPECT_EQ(value, Untouched) << c.label << ": a rejected text leaves the value alone";
        }
    }
}

// Takes the row count from the array's type, so a table can grow without a number to keep in step.
template <std::size_t N>
void expectCases(const CoordinateCase (&cases)[N]) {
    expectCases(cases, N);
}

// The rows count on limits of 90 and 180 that are themselves allowed, on both signs: 90 and -90
// pass as latitudes, 90.00001 does not.
constexpr double Lat = LatitudeLimit;
constexpr double Lon = LongitudeLimit;

TEST(CoordinateParser, AcceptsDecimalDegreesWithPointOrCommaSignAndSpaces) {
    const CoordinateCase cases[] = {
        {"comma as decimal point", L"51,4779", Lat, true, 51.4779},
        {"leading and trailing spaces", L"   51.4779  ", Lat, true, 51.4779},
        {"plus sign", L"+5", Lat, true, 5.0},
        {"no whole part", L".5", Lat, true, 0.5},
        {"no fraction", L"5.", Lat, true, 5.0},
        {"comma without whole part", L",5", Lat, true, 0.5},
        {"signed fraction only", L"-.5", Lat, true, -0.5},
        {"negative zero keeps its sign", L"-0", Lat, true, -0.0},
        {"spaces, sign, number, spaces", L"  -5  ", Lat, true, -5.0},
        {"north pole", L"90", Lat, true, 90.0},
        {"south pole", L"-90", Lat, true, -90.0},
        {"date line east", L"180", Lon, true, 180.0},
        {"date line west", L"-180", Lon, true, -180.0},
        {"latitude range does not apply to a longitude", L"90.5", Lon, true, 90.5},
        {"leading zeros", L"0090", Lat, true, 90.0},
        {"the example site as opened", L"51.47790", Lat, true, 51.4779},
        {"the example longitude as opened with a comma", L"0,00000", Lon, true, 0.0},
        // A comma is always the decimal point, never a thousands separator.
        {"comma that looks like a thousands separator", L"1,234", Lon, true, 1.234},
    };
    expectCases(cases);
}

TEST(CoordinateParser, RejectsEmptyMalformedAndOutOfRangeTexts) {
    // Grouped numbers fail through the comma rule: "1,234.5" turns into "1.234.5", which has two
    // decimal points. The rows that test the form mostly use small numbers, so that the range
    // check cannot be what rejects them.
    const CoordinateCase cases[] = {
        {"empty", L"", Lat, false, 0},
        {"spaces only", L"    ", Lat, false, 0},
        {"lone full stop", L".", Lat, false, 0},
        {"lone comma", L",", Lat, false, 0},
        {"two minus signs", L"--5", Lat, false, 0},
        {"plus then minus", L"+-5", Lat, false, 0},
        {"minus, space, digits", L"- 5", Lat, false, 0},
        {"sign and several spaces", L"+   5", Lat, false, 0},
        {"lone plus", L"+", Lat, false, 0},
        {"lone minus between spaces", L" - ", Lat, false, 0},
        {"sign and full stop only", L"+.", Lat, false, 0},
        {"two decimal points once the comma is replaced", L"1,234.5", Lon, false, 0},
        {"European grouping", L"1.234,5", Lon, false, 0},
        {"space as thousands separator", L"1 234", Lon, false, 0},
        {"apostrophe as thousands separator", L"1'234", Lon, false, 0},
        {"digits split by a space", L"5 1", Lat, false, 0},
        {"trailing full stop after the fraction", L"5.5.", Lat, false, 0},
        {"subtraction", L"5-3", Lat, false, 0},
        {"sign after the number", L"5-", Lat, false, 0},
        {"degree sign", L"51\u00B0", Lat, false, 0},
        {"hemisphere letter", L"N51", Lat, false, 0},
        {"just above the north pole", L"90.00001", Lat, false, 0},
        {"just below the date line", L"-180.5", Lon, false, 0},
        {"above the longitude range", L"180.00001", Lon, false, 0},
    };
    expectCases(cases);
}

TEST(CoordinateParser, RejectsWhatLibraryConversionsWouldAccept) {
    // Most of these would be in range if converted: 0x10 and 0x1p4 are 16, 1e1 is 10 and 5E1 is
    // 50, so only a check of the characters can turn them away. "nan" needs that check as well,
    // since a comparison of NaN with a limit is false either way.
    const CoordinateCase cases[] = {
        {"hexadecimal", L"0x10", Lat, false, 0},
        {"hexadecimal float", L"0x1p4", Lat, false, 0},
        {"exponent", L"1e1", Lat, false, 0},
        {"upper-case exponent", L"5E1", Lon, false, 0},
        {"exponent after a comma", L"5,0e1", Lon, false, 0},
        {"infinity", L"inf", Lon, false, 0},
        {"negative infinity spelled out", L"-infinity", Lon, false, 0},
        {"not a number", L"nan", Lon, false, 0},
        {"tab before the number", L"\t5", Lat, false, 0},
        {"line feed after the number", L"5\n", Lat, false, 0},
        {"non-breaking space before the number", L"\u00A051.5", Lat, false, 0},
        {"non-breaking space after the number", L"51.5\u00A0", Lat, false, 0},
        {"narrow no-break space as a separator", L"1\u202F234", Lon, false, 0},
        {"Arabic-Indic five", L"\u0665", Lat, false, 0},
        {"Devanagari digits", L"\u0967\u0968", Lat, false, 0},
        {"fullwidth digits", L"\uFF15\uFF11", Lat, false, 0},
        {"fullwidth minus", L"\uFF0D5", Lat, false, 0},
        {"Unicode minus sign", L"\u22125", Lat, false, 0},
        // Characters whose low byte is an allowed one: narrowing them would read "5", "5." and "5 ".
        {"U+0135 narrows to a digit", L"\u0135", Lat, false, 0},
        {"U+012E narrows to a full stop", L"5\u012E", Lat, false, 0},
        {"U+0120 narrows to a space", L"5\u0120", Lat, false, 0},
    };
    expectCases(cases);
}

TEST(CoordinateParser, ReadsOnlyWhatTheDialogsBufferHolds) {
    // 62 spaces and one more character make 63, the most that a 64-character buffer holds beside
    // its terminating zero.
    const std::wstring spaces62(62, L' ');
    // Rows in pairs around the cut. With 61 spaces the "x" is character 63 and spoils the number;
    // with 62 it is character 64 and is never seen. In the long fraction the 1 is the 61st decimal
    // and the 9 is cut off, which gives 1e-61 and not 1.9e-61.
    const CoordinateCase cases[] = {
        {"63 characters, the digit last", spaces62 + L"5", Lat, true, 5.0},
        {"63 characters, the digit first", L"5" + spaces62, Lat, true, 5.0},
        {"63 characters ending with a letter", L"5" + std::wstring(61, L' ') + L"x", Lat, false, 0},
        {"64 characters, the digit cut off", spaces62 + L" 5", Lat, false, 0},
        {"64 characters, a letter cut off", L"5" + spaces62 + L"x", Lat, true, 5.0},
        {"64-character fraction read as its first 63", std::wstring(L"0.") + std::wstring(60, L'0') + L"19", Lat, true, 1e-61},
        {"63 nines exceed any limit", std::wstring(63, L'9'), Lon, false, 0},
    };
    expectCases(cases);
}

TEST(CoordinateParser, LimitAppliesToTheValueInDoublePrecision) {
    // The limit is compared after rounding to double. Near 180 doubles lie about 2.8e-14 apart, so
    // an excess of 1e-14 falls back to 180 and passes, while 2e-14 is over half a step, becomes
    // the next double and fails. Near 90 the step is half as large, and there 1e-14 is already too
    // much.
    const CoordinateCase cases[] = {
        // 90 + 1e-16 is below half the spacing of doubles at 90 (1.4e-14), so it is read as 90 exactly.
        {"rounds down onto the north pole", L"90.0000000000000001", Lat, true, 90.0},
        {"rounds up onto the north pole", L"89.99999999999999999", Lat, true, 90.0},
        {"first double above 90", L"90.00000000000001", Lat, false, 0},
        {"rounds onto the date line", L"-180,00000000000001", Lon, true, -180.0},
        {"rounds past the date line", L"180.00000000000002", Lon, false, 0},
        {"correctly rounded long fraction", L"0.1000000000000000055511151231257827", Lat, true, 0.1},
    };
    expectCases(cases);
}

}  // namespace
