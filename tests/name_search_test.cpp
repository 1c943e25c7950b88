// Finding objects by name: the first match for texts typed in either language, with and without
// accents and case, the prefix of a word and HIP numbers; how equal ranks are ordered; the names
// that rows sharing one show; and texts no field should choke on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/name_search.h"
#include "data/sky_tables.h"

namespace {

int brightRowOfHip(std::int32_t hip) {
    for (int i = 0; i < BrightStarCount; ++i) {
        if (BrightStarTable[i].hip == hip) return i;
    }
    return -1;
}

int labelRow(const wchar_t* name) {
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        if (std::wstring(ConstellationLabelTable[i].name) == name) return i;
    }
    return -1;
}

ObjectRef star(std::int32_t hip) { return {ObjectKind::Bright, brightRowOfHip(hip)}; }
ObjectRef body(int index) { return {ObjectKind::Body, index}; }
ObjectRef constellation(const wchar_t* name) { return {ObjectKind::Constellation, labelRow(name)}; }
const ObjectRef Moon{ObjectKind::Moon, 0};

bool same(const ObjectRef& a, const ObjectRef& b) { return a.kind == b.kind && a.index == b.index; }

std::string describe(const std::vector<NameMatch>& matches) {
    std::string text;
    for (const NameMatch& match : matches) {
        text += std::to_string(static_cast<int>(match.ref.kind)) + ":" + std::to_string(match.ref.index) + " ";
    }
    return text;
}

void expectRefs(const std::vector<NameMatch>& matches, const std::vector<ObjectRef>& expected, const char* label) {
    ASSERT_EQ(matches.size(), expected.size()) << label << ": " << describe(matches);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(same(matches[i].ref, expected[i])) << label << " row " << i << ": " << describe(matches);
    }
}

}  // namespace

TEST(NameSearch, FirstMatchesInBothLanguages) {
    struct Case {
        const wchar_t* text;
        ObjectRef first;
        const wchar_t* english;  // the first row's name in each program
        const wchar_t* spanish;
    };
    const Case cases[] = {
        {L"JUPITER", body(4), L"Jupiter", L"J\u00fapiter"},
        {L"j\u00fapiter", body(4), L"Jupiter", L"J\u00fapiter"},
        {L"J\u00daPITER", body(4), L"Jupiter", L"J\u00fapiter"},
        {L"ju\u0301piter", body(4), L"Jupiter", L"J\u00fapiter"},  // the accent as a combining mark
        {L"  jupiter \t", body(4), L"Jupiter", L"J\u00fapiter"},
        {L"marte", body(3), L"Mars", L"Marte"},
        {L"Mars", body(3), L"Mars", L"Marte"},
        {L"luna", Moon, L"Moon", L"Luna"},
        {L"moon", Moon, L"Moon", L"Luna"},
        {L"sol", body(2), L"Sun", L"Sol"},
        {L"neptuno", body(7), L"Neptune", L"Neptuno"},
        {L"\u200fSirius\u200e", star(32349), L"Sirius", L"Sirius"},  // right-to-left and left-to-right marks
        {L"betelgeuse", star(27989), L"Betelgeuse", L"Betelgeuse"},
        {L"kentaurus", star(71683), L"Rigil Kentaurus", L"Rigil Kentaurus"},  // the prefix of a word
        {L"bidelman\u2019s", star(70300), L"Bidelman's Helium Variable Star", L"Bidelman's Helium Variable Star"},
        {L"bootes", constellation(L"Bo\u00f6tes"), L"Bo\u00f6tes", L"Bo\u00f6tes"},
        {L"ursa ma", constellation(L"Ursa Major"), L"Ursa Major", L"Ursa Major"},
        {L"serpens", constellation(L"Serpens Caput"), L"Serpens Caput", L"Serpens Caput"},
        {L"HIP 27989", star(27989), L"Betelgeuse", L"Betelgeuse"},
        {L"hip27989", star(27989), L"Betelgeuse", L"Betelgeuse"},
        {L"Hip   88", star(88), L"HIP 88", L"HIP 88"},  // a star without a name
    };
    for (const Case& c : cases) {
        for (const bool spanish : {false, true}) {
            const std::vector<NameMatch> matches = findObjectsByName(c.text, spanish);
            ASSERT_FALSE(matches.empty()) << testing::PrintToString(std::wstring(c.text));
            EXPECT_TRUE(same(matches.front().ref, c.first)) << testing::PrintToString(std::wstring(c.text)) << " "
                                                              << describe(matches);
            EXPECT_EQ(matches.front().name, spanish ? c.spanish : c.english);
        }
    }
    // "maj" is the prefix of a word of two names, which tie: the table's order decides.
    expectRefs(findObjectsByName(L"maj", false), {constellation(L"Canis Major"), constellation(L"Ursa Major")}, "maj");
}

TEST(NameSearch, RanksWholeThenPrefixThenWordThenPartAndEqualsByKind) {
    // Prefix: Cor Caroli (a star) before the three constellations in table order; the prefix of a
    // word: Variabilis Coronae; any part: the star Alcor, then Capricornus and Scorpius.
    expectRefs(findObjectsByName(L"cor", false),
               {star(63125), constellation(L"Corona Austrina"), constellation(L"Corona Borealis"),
                constellation(L"Corvus"), star(77442), star(65477), constellation(L"Capricornus"),
                constellation(L"Scorpius")},
               "cor");
    // A planet before stars of the same rank, brighter stars before fainter ones, constellations
    // last; then Canes Venatici, whose second word starts so, before names holding it inside.
    expectRefs(findObjectsByName(L"ve", false),
               {body(1), star(91262), star(116076), constellation(L"Vela"), constellation(L"Canes Venatici"),
                star(100044), star(113357)},
               "ve");
    // The Moon first, then the planets in body order, then stars brightest first.
    const std::vector<NameMatch> m = findObjectsByName(L"m", false);
    ASSERT_EQ(m.size(), static_cast<std::size_t>(ShownMatchLimit));
    expectRefs({m.begin(), m.begin() + 3}, {Moon, body(0), body(3)}, "m");
    for (std::size_t i = 4; i < m.size(); ++i) {
        ASSERT_EQ(m[i].ref.kind, ObjectKind::Bright);
        EXPECT_LE(BrightStarTable[m[i - 1].ref.index].magnitude, BrightStarTable[m[i].ref.index].magnitude) << i;
    }
    // A whole name before a longer one it begins: Sol is the Sun's Spanish name.
    expectRefs(findObjectsByName(L"sol", false), {body(2)}, "sol");
}

// Stars that bear one name are told apart by their HIP numbers, brightest first; a name that only
// one shown row bears keeps its plain form, although another star of the table bears it too.
TEST(NameSearch, RowsSharingANameShowTheirHipNumbers) {
    const std::vector<NameMatch> propus = findObjectsByName(L"propus", false);
    expectRefs(propus, {star(29655), star(36046), star(28734)}, "propus");
    EXPECT_EQ(propus[0].name, L"Propus (HIP 29655)");
    EXPECT_EQ(propus[2].name, L"Propus (HIP 28734)");

    const std::vector<NameMatch> al = findObjectsByName(L"al", false);
    int alnair = 0;
    for (const NameMatch& match : al) alnair += match.name.rfind(L"Alnair", 0) == 0 ? 1 : 0;
    ASSERT_EQ(alnair, 1) << "one of the two stars named Alnair is among the first ten";
    for (const NameMatch& match : al) EXPECT_EQ(match.name.find(L"(HIP"), std::wstring::npos);
}

TEST(NameSearch, TextsWithoutAMatchOrWithoutAKey) {
    for (const wchar_t* text : {L"", L"   ", L"\u200f\u200e\t", L"xyzzy", L"HIP 12", L"HIP 27989x", L"hip 99999999999"}) {
        EXPECT_TRUE(findObjectsByName(text, false).empty()) << testing::PrintToString(std::wstring(text));
    }
    EXPECT_TRUE(findObjectsByName(L"sirius", false, 0).empty());
}

// Pasted text of any length and any characters gets an answer: control characters and
// invisible marks drop out, a NUL is no end, and what is left is matched as typed.
TEST(NameSearch, AnyTextGetsAnAnswer) {
    std::wstring pasted(10000, L'x');
    EXPECT_TRUE(findObjectsByName(pasted, false).empty());
    pasted.assign(5000, L'\u202e');  // right-to-left overrides
    pasted += L"si";
    pasted += L'\0';
    pasted += L"ri\x1b" L"us";
    pasted += std::wstring(5000, L'\u2066');
    const std::vector<NameMatch> sirius = findObjectsByName(pasted, false);
    ASSERT_EQ(sirius.size(), 1u);
    EXPECT_TRUE(same(sirius[0].ref, star(32349)));
    const std::wstring odd = {L'\xd800', L'a', L'\xdfff', L'\xfffd', L'\x7f', L'\x85'};
    for (std::size_t length = 0; length <= odd.size(); ++length) findObjectsByName(odd.substr(0, length), true);
}

TEST(NameSearch, KeysIgnoreCaseAccentsAndSpacing) {
    const struct {
        const wchar_t* text;
        const wchar_t* key;
    } cases[] = {
        {L"  Ursa\t\u00a0 Major\n", L"ursa major"},
        {L"\u0141\u00d3D\u0179 \u00c6gir \u0152il", L"lodz aegir oeil"},
        {L"Stra\u00dfe \u00d8resund \u00de", L"strasse oresund th"},
        {L"\u2018Alpha\u2019\u2011Beta\u00ad", L"'alpha'-beta"},
        {L"2\u00d73\u00f76", L"2\u00d73\u00f76"},
        {L"\xfeff\x200b", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(searchKey(c.text), c.key) << testing::PrintToString(std::wstring(c.text));
}
