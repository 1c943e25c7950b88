// The constant tables as the program sees them, on both platforms (wchar_t has 16 bits on
// Windows): rows that tell, the brightest stars and the constellations by independently known
// values, shared name texts, order and ranges, and the figures' end points on the bright stars.
// tests/native/sky_tables_data_test.cpp holds every row against the data files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/sky_tables.h"

namespace {

// One expected row of BrightStarTable: index is the position in the table, the other fields are
// what must stand there. Right ascension is in degrees from -180 to 180, and a star without a name
// has an empty text, not a null pointer.
struct StarCase {
    int index;
    double ra;
    double dec;
    double magnitude;
    std::int32_t hip;
    const wchar_t* name;
};

// The 88 constellations the IAU recognises, with Serpens as its two parts, in alphabetical order.
const wchar_t* const IauConstellations[ConstellationLabelCount] = {
    L"Andromeda", L"Antlia", L"Apus", L"Aquarius", L"Aquila", L"Ara", L"Aries", L"Auriga",
    L"Bo\u00f6tes", L"Caelum", L"Camelopardalis", L"Cancer", L"Canes Venatici", L"Canis Major",
    L"Canis Minor", L"Capricornus", L"Carina", L"Cassiopeia", L"Centaurus", L"Cepheus", L"Cetus",
    L"Chamaeleon", L"Circinus", L"Columba", L"Coma Berenices", L"Corona Austrina", L"Corona Borealis",
    L"Corvus", L"Crater", L"Crux", L"Cygnus", L"Delphinus", L"Dorado", L"Draco", L"Equuleus",
    L"Eridanus", L"Fornax", L"Gemini", L"Grus", L"Hercules", L"Horologium", L"Hydra", L"Hydrus",
    L"Indus", L"Lacerta", L"Leo", L"Leo Minor", L"Lepus", L"Libra", L"Lupus", L"Lynx", L"Lyra",
    L"Mensa", L"Microscopium", L"Monoceros", L"Musca", L"Norma", L"Octans", L"Ophiuchus", L"Orion",
    L"Pavo", L"Pegasus", L"Perseus", L"Phoenix", L"Pictor", L"Pisces", L"Piscis Austrinus", L"Puppis",
    L"Pyxis", L"Reticulum", L"Sagitta", L"Sagittarius", L"Scorpius", L"Sculptor", L"Scutum",
    L"Serpens Caput", L"Serpens Cauda", L"Sextans", L"Taurus", L"Telescopium", L"Triangulum",
    L"Triangulum Australe", L"Tucana", L"Ursa Major", L"Ursa Minor", L"Vela", L"Virgo", L"Volans",
    L"Vulpecula",
};

// The numbers are compared exactly, because the same decimal literal gives the same double on both
// sides. The names are wrapped in std::wstring so that their characters are compared; two bare
// pointers would be compared by address. The index is not checked here, so it must lie inside the
// table.
void expectStar(const StarCase& expected) {
    const BrightStar& star = BrightStarTable[expected.index];
    EXPECT_EQ(star.ra, expected.ra);
    EXPECT_EQ(star.dec, expected.dec);
    EXPECT_EQ(star.magnitude, expected.magnitude);
    EXPECT_EQ(star.hip, expected.hip);
    EXPECT_EQ(std::wstring(star.name), std::wstring(expected.name));
}

}  // namespace

// As the rows ascend by HIP, the smallest and largest numbers also pin the two ends of the table.
// Vega shows the fold: 279.2347 - 360 = -80.7653.
TEST(BrightStarTable, TellingRowsHoldEveryField) {
    const StarCase cases[] = {
        {0, 0.2691, -48.8099, 5.71, 88, L""},  // smallest HIP
        {25, 2.0969, 29.0904, 2.07, 677, L"Alpheratz"},
        {1419, 101.2872, -16.7161, -1.44, 32349, L"Sirius"},
        {3941, -80.7653, 38.7837, 0.03, 91262, L"Vega"},  // right ascension folded below zero
        {5043, -0.0209, -65.5771, 4.49, 118322, L""},  // largest HIP
    };
    for (const StarCase& expected : cases) {
        SCOPED_TRACE(expected.index);
        expectStar(expected);
    }
}

// The whole table is scanned instead of only looking up the listed rows, so a bright star too many
// fails just as a missing one does.
TEST(BrightStarTable, EntriesBrighterThan165AreTheNamedBrightest) {
    struct BrightCase {
        int index;
        std::int32_t hip;
        double magnitude;
        const wchar_t* name;
    };
    const BrightCase expected[] = {
        {272, 7588, 0.45, L"Achernar"}, {874, 21421, 0.87, L"Aldebaran"},
        {1019, 24436, 0.18, L"Rigel"}, {1025, 24608, 0.08, L"Capella"},
        {1068, 25336, 1.64, L"Bellatrix"}, {1213, 27989, 0.45, L"Betelgeuse"},
        {1335, 30438, -0.62, L"Canopus"}, {1419, 32349, -1.44, L"Sirius"},
        {1488, 33579, 1.50, L"Adhara"}, {1667, 36850, 1.58, L"Castor"},
        {1687, 37279, 0.40, L"Procyon"}, {1720, 37826, 1.16, L"Pollux"},
        {2244, 49669, 1.36, L"Regulus"}, {2665, 60718, 0.77, L"Acrux"},
        {2683, 61084, 1.59, L"Gacrux"}, {2737, 62434, 1.25, L"Mimosa"},
        {2856, 65474, 0.98, L"Spica"}, {2976, 68702, 0.61, L"Hadar"},
        {3002, 69673, -0.05, L"Arcturus"}, {3071, 71681, 1.35, L"Toliman"},
        {3072, 71683, -0.01, L"Rigil Kentaurus"}, {3489, 80763, 1.06, L"Antares"},
        {3712, 85927, 1.62, L"Shaula"}, {3941, 91262, 0.03, L"Vega"},
        {4225, 97649, 0.76, L"Altair"}, {4408, 102098, 1.25, L"Deneb"},
        {4858, 113368, 1.17, L"Fomalhaut"},
    };
    std::vector<int> brightIndices;
    for (int i = 0; i < BrightStarCount; ++i) {
        // Smaller magnitudes are brighter and the limit is exclusive: Bellatrix at 1.64 is the
        // faintest star let in, and one at 1.65 would stay out.
        if (BrightStarTable[i].magnitude < 1.65) brightIndices.push_back(i);
    }
    // This must stop the test, since the loop below reads brightIndices at every position of
    // expected. Both run in ascending index order, so they can be compared entry by entry.
    ASSERT_EQ(brightIndices.size(), std::size(expected));
    for (std::size_t k = 0; k < std::size(expected); ++k) {
        SCOPED_TRACE(expected[k].index);
        EXPECT_EQ(brightIndices[k], expected[k].index);
        const BrightStar& star = BrightStarTable[expected[k].index];
        EXPECT_EQ(star.hip, expected[k].hip);
        EXPECT_EQ(star.magnitude, expected[k].magnitude);
        EXPECT_EQ(std::wstring(star.name), std::wstring(expected[k].name));
    }
}

// Stars are grouped by the characters of their name, and for each name the distinct addresses of
// its text are collected. A set with more than one address means that the same name is stored
// twice.
TEST(BrightStarTable, StarsOfOneNameShareOneText) {
    std::map<std::wstring, std::vector<int>> hipsByName;
    std::map<std::wstring, std::set<const wchar_t*>> textsByName;
    for (const BrightStar& star : BrightStarTable) {
        // Unnamed stars share the empty text and would otherwise count as one more name.
        if (star.name[0] == L'\0') continue;
        hipsByName[star.name].push_back(star.hip);
        textsByName[star.name].insert(star.name);
    }
    EXPECT_EQ(hipsByName.size(), 468u);
    std::map<std::size_t, int> namesBySharers;  // stars per name -> how many names
    for (const auto& [name, texts] : textsByName) {
        EXPECT_EQ(texts.size(), 1u) << name << " is stored more than once";
        namesBySharers[hipsByName[name].size()]++;
    }
    // The groups add up to the names counted above: 447 + 18 + 2 + 1 = 468. They cover 447 + 36 +
    // 6 + 4 = 493 named stars.
    EXPECT_EQ(namesBySharers, (std::map<std::size_t, int>{{1, 447}, {2, 18}, {3, 2}, {4, 1}}));
    // The numbers were collected in table order, hence ascending. A name the table lacks would
    // give an empty list here and fail the comparison.
    EXPECT_EQ(hipsByName[L"Terebellum"], (std::vector<int>{98066, 98162, 98353, 98688}));
    EXPECT_EQ(hipsByName[L"Propus"].size(), 3u);
    EXPECT_EQ(hipsByName[L"Beemim"].size(), 3u);
}

// A positive first number and a strict rise from row to row together rule out zeros and
// duplicates, so neither needs a search of its own.
TEST(BrightStarTable, OrderedByAscendingUniqueNonZeroHip) {
    EXPECT_GT(BrightStarTable[0].hip, 0);
    for (int i = 1; i < BrightStarCount; ++i) {
        ASSERT_GT(BrightStarTable[i].hip, BrightStarTable[i - 1].hip) << "at index " << i;
    }
}

TEST(BrightStarTable, ValuesStayInTheirRanges) {
    // Both extremes start far outside the real magnitudes, so the first row replaces them.
    double faintest = -100;
    double brightest = 100;
    for (int i = 0; i < BrightStarCount; ++i) {
        const BrightStar& star = BrightStarTable[i];
        SCOPED_TRACE(i);
        // A NaN fails both comparisons, so this catches it as well as a value out of range.
        EXPECT_TRUE(star.ra >= -180 && star.ra <= 180) << star.ra;
        EXPECT_TRUE(star.dec >= -90 && star.dec <= 90) << star.dec;
        faintest = std::max(faintest, star.magnitude);
        brightest = std::min(brightest, star.magnitude);
    }
    // Exact equality pins the two extremes, so losing the brightest star or letting in one fainter
    // than 6.00 shows up here.
    EXPECT_EQ(brightest, -1.44);
    EXPECT_EQ(faintest, 6.00);
}

TEST(ConstellationSegmentTable, FirstAndLastRows) {
    struct SegmentCase {
        int index;
        ConstellationSegment segment;
    };
    // The first three rows form a chain, each starting where the one before ends, so swapped end
    // points would show as well as wrong numbers.
    const SegmentCase cases[] = {
        {0, {30.9748, 42.3297, 17.433, 35.6206}},  // Andromeda: HIP 9640 to HIP 5447
        {1, {17.433, 35.6206, 9.832, 30.861}},     // HIP 5447 to HIP 3092
        {2, {9.832, 30.861, 2.0969, 29.0904}},     // HIP 3092 to HIP 677
        {ConstellationSegmentCount - 1, {-59.7248, 27.7536, -56.0578, 27.8142}},  // Vulpecula closes the table
    };
    for (const SegmentCase& expected : cases) {
        SCOPED_TRACE(expected.index);
        const ConstellationSegment& segment = ConstellationSegmentTable[expected.index];
        EXPECT_EQ(segment.ra1, expected.segment.ra1);
        EXPECT_EQ(segment.dec1, expected.segment.dec1);
        EXPECT_EQ(segment.ra2, expected.segment.ra2);
        EXPECT_EQ(segment.dec2, expected.segment.dec2);
    }
}

// A short table would leave zero rows at the end, which this also catches.
TEST(ConstellationSegmentTable, SegmentsHaveLengthAndTenCrossTheFold) {
    int acrossFold = 0;
    for (int i = 0; i < ConstellationSegmentCount; ++i) {
        const ConstellationSegment& segment = ConstellationSegmentTable[i];
        // A row left at zero has both ends at (0, 0) and therefore no length.
        EXPECT_FALSE(segment.ra1 == segment.ra2 && segment.dec1 == segment.dec2) << "segment " << i;
        // Right ascensions jump from 180 to -180. A line from 170 to -170 spans only 20 degrees on
        // the sky, yet its values differ by 340; a difference above 180 marks such a crossing.
        if (std::abs(segment.ra1 - segment.ra2) > 180) ++acrossFold;
    }
    EXPECT_EQ(acrossFold, 10);
}

// Positions are looked up by exact value, so an end point counts as on a star only if it carries
// the very numbers of that star's row.
TEST(ConstellationSegmentTable, EndPointsAreBrightStarPositions) {
    std::set<std::pair<double, double>> starPositions;
    for (const BrightStar& star : BrightStarTable) starPositions.insert({star.ra, star.dec});
    int onStars = 0;
    std::set<std::pair<double, double>> elsewhere;
    for (const ConstellationSegment& segment : ConstellationSegmentTable) {
        // Both ends of each segment are looked up, so a star where several lines meet is counted
        // once per line end.
        for (const std::pair<double, double>& point : {std::pair{segment.ra1, segment.dec1}, std::pair{segment.ra2, segment.dec2}}) {
            if (starPositions.count(point) != 0) {
                ++onStars;
            } else {
                elsewhere.insert(point);
            }
        }
    }
    // onStars counts end points with repeats, while elsewhere, being a set, keeps each position
    // once. With the five end points off the table this makes 1481 + 5 = 1486, two for each of 743
    // segments.
    EXPECT_EQ(onStars, 1481);
    EXPECT_EQ(elsewhere.size(), 3u);  // five end points on three stars the table lacks
}

// Also pins the non-ASCII name: L"Bo\u00f6tes" must arrive as six wide characters.
TEST(ConstellationLabelTable, NamesTheIauConstellationsInAlphabeticalOrder) {
    // Comparing position by position checks spelling and order at once. The expected array is
    // sized by ConstellationLabelCount, so a list longer than the table would not compile.
    for (int i = 0; i < ConstellationLabelCount; ++i) {
        EXPECT_EQ(std::wstring(ConstellationLabelTable[i].name), std::wstring(IauConstellations[i])) << i;
    }
}

TEST(ConstellationLabelTable, SerpensAppearsOnlyAsItsTwoParts) {
    int caput = 0;
    int cauda = 0;
    for (const ConstellationLabel& label : ConstellationLabelTable) {
        const std::wstring name = label.name;
        EXPECT_NE(name, L"Serpens");
        // A comparison adds 1 when true and 0 when false, so each sum is the number of labels with
        // that name.
        caput += name == L"Serpens Caput";
        cauda += name == L"Serpens Cauda";
    }
    EXPECT_EQ(caput, 1);
    EXPECT_EQ(cauda, 1);
}

// The first index of BodyNameTable is the language, 0 for English and 1 for Spanish; the second is
// the body number, with the Sun at 2 between Venus and Mars.
TEST(SmallTables, BodyNamesInBothLanguages) {
    const wchar_t* const english[BodyCount] = {L"Mercury", L"Venus", L"Sun", L"Mars",
                                               L"Jupiter", L"Saturn", L"Uranus", L"Neptune"};
    const wchar_t* const spanish[BodyCount] = {L"Mercurio", L"Venus", L"Sol", L"Marte",
                                               L"J\u00fapiter", L"Saturno", L"Urano", L"Neptuno"};
    for (int body = 0; body < BodyCount; ++body) {
        SCOPED_TRACE(body);
        EXPECT_EQ(std::wstring(BodyNameTable[0][body]), std::wstring(english[body]));
        EXPECT_EQ(std::wstring(BodyNameTable[1][body]), std::wstring(spanish[body]));
    }
    // This compares the two pointers, not the characters, which the loop has already checked.
    EXPECT_EQ(BodyNameTable[0][1], BodyNameTable[1][1]);  // Venus: one text for both languages
}

// The letters do not run round the compass, and both O and W are present, so the test pins each
// one to its position.
TEST(SmallTables, CompassLetters) {
    const wchar_t* const expected[] = {L"N", L"S", L"E", L"O", L"W"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(std::wstring(CompassLetters[i]), std::wstring(expected[i])) << i;
}
