// The catalogue builder run as a program on small Tycho-2 fixtures: exact positions, the
// stand-ins for absent values, the order inside a cell, the cell index and the refusal of
// malformed input without touching the output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/star_catalog.h"

namespace {

namespace fs = std::filesystem;

// Real lines of the Tycho-2 main catalogue (tyc2.dat), 206 bytes each.
const std::string SouthPoleStar =  // mean position, HIP 1007
    "9502 00209 1| |  3.14142312|-88.36287286|   14.3|    2.0|  4|  4| 0.4| 0.4|1990.53|1990.00|25|0.8|1.0|1.0|0.8|"
    " 7.283|0.015| 7.213|0.010|999|T|  1007   |  3.14028972|-88.36287806|1.72|1.68|  3.8|  4.1| | 0.0";
const std::string EquatorStar =  // mean position, no HIP
    "0001 00008 1| |  2.31750494|  2.23184345|  -16.3|   -9.0| 68| 73| 1.7| 1.8|1958.89|1951.94| 4|1.0|1.0|0.9|1.0|"
    "12.146|0.158|12.146|0.223|999| |         |  2.31754222|  2.23186444|1.67|1.54| 88.0|100.8| |-0.2";
const std::string ObservedOnlyStar =  // flag X: no mean position, no proper motion
    "0001 00041 1|X|            |            |       |       |   |   |    |    |       |       |  |   |   |   |   |"
    "13.035|0.320|12.235|0.220|999| |         |  1.80874194|  2.31573611|1.75|1.77|112.2|148.2| | 0.0";
const std::string DoubleStarComponent =  // HIP 717 with CCDM components AB
    "0001 00680 1| |  2.21767099|  0.69245417|    4.3|    4.2|  6|  7| 0.6| 0.6|1989.87|1989.04|25|1.2|1.1|1.3|1.2|"
    " 9.219|0.021| 7.497|0.012|999|T|   717AB |  2.21766000|  0.69244306|1.67|1.46|  5.5|  7.0|P|-0.2";

// Columns (1-based) of the fields the fixtures change.
constexpr int IdentifierColumn = 1;
constexpr int FlagColumn = 14;
// The right ascension fills columns 16 to 27 and its bar is column 28, so the declination starts
// at 29. A replacement text that carries the bar itself can therefore change both fields in one
// call.
constexpr int MeanRaColumn = 16;
constexpr int MeanDecColumn = 29;
constexpr int PmRaColumn = 42;
constexpr int PmDecColumn = 50;
constexpr int BtColumn = 111;
constexpr int VtColumn = 124;
// Six columns of number, 143 to 148, come before the component letters: "   717AB " holds 717 and
// then AB.
constexpr int HipColumn = 143;

// Overwrites as many characters as the text has, so the line keeps its length as long as the text
// ends inside it. Column 16 is string position 15. The caller pads the text: a shorter one leaves
// the old characters of the field behind it.
std::string withText(std::string line, int column, const std::string& text) {
    return line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
}

std::string withIdentifierAndMagnitudes(const std::string& line, const char* identifier, const char* bt,
                                        const char* vt) {
    return withText(withText(withText(line, IdentifierColumn, identifier), BtColumn, bt), VtColumn, vt);
}

// A NaN is unequal to everything, itself too, so absent values can be compared only by their bits.
std::uint32_t bitsOf(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// The length comes from the array itself, so the bytes need no terminating zero.
std::string identifierOf(const StarRecord& star) {
    return std::string(star.tycho, sizeof star.tycho);
}

struct BuiltCatalog {
    std::vector<std::uint32_t> index;
    std::vector<StarRecord> stars;
};

// An exitCode of -1 means the command did not end by a normal exit, so it matches neither the 0
// nor the 1 the tests expect.
struct BuilderRun {
    int exitCode = -1;
    std::string errors;
};

// Gives each test its own directory and output path. Inputs are written with writeInput, run
// starts the program on them, and readOutput loads the result; build does all three for a single
// input that has to succeed.
class CatalogBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and the process id keep tests running at the same time out of each other's
        // files.
        directory = fs::temp_directory_path() /
                    ("catalog-builder-" + std::string(test->name()) + "-" + std::to_string(getpid()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        // Only the path is set; the file is not created, so its existence later shows whether the
        // builder wrote it.
        output = directory / "stars.bin";
    }
    void TearDown() override { fs::remove_all(directory); }

    fs::path writeInput(const std::string& name, const std::vector<std::string>& lines) {
        const fs::path path = directory / name;
        std::ofstream file(path, std::ios::binary);
        for (const std::string& line : lines) file << line << '\n';
        return path;
    }

    // Puts the output path first and the inputs after it in the order given. Single quotes keep a
    // path with blanks in one argument.
    BuilderRun run(const std::vector<fs::path>& inputs) {
        const fs::path errorFile = directory / "stderr.txt";
        std::string command = "'" + std::string(ORLENDIS_CATALOG_BUILDER) + "' '" + output.string() + "'";
        for (const fs::path& input : inputs) command += " '" + input.string() + "'";
        command += " > /dev/null 2> '" + errorFile.string() + "'";
        const int status = std::system(command.c_str());
        BuilderRun result;
        // std::system returns a wait status, not the exit code, so the code has to be taken out
        // with WEXITSTATUS, which has meaning only after a normal exit.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream errors(errorFile);
        result.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
        return result;
    }

    BuiltCatalog build(const std::vector<std::string>& lines) {
        const BuilderRun result = run({writeInput("tyc2.dat", lines)});
        // EXPECT and not ASSERT, since ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failed run, readOutput still reports a missing file.
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        return readOutput();
    }

    BuiltCatalog readOutput() {
        std::ifstream file(output, std::ios::binary);
        // The extra parentheses keep the line from being read as the declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        BuiltCatalog catalog;
        // The size is compared first because the subtraction is unsigned and would wrap for a file
        // shorter than the index. A missing file reads as 0 bytes and ends here too, with an empty
        // catalogue.
        if (bytes.size() < CellIndexBytes || (bytes.size() - CellIndexBytes) % StarRecordBytes != 0) {
            ADD_FAILURE() << "output of " << bytes.size() << " bytes is not an index plus whole records";
            return catalog;
        }
        catalog.index.resize(CellIndexEntries);
        // Plain copies: the file must have the byte order of this machine, and CellIndexBytes the
        // size of CellIndexEntries 32-bit numbers.
        std::memcpy(catalog.index.data(), bytes.data(), CellIndexBytes);
        catalog.stars.resize((bytes.size() - CellIndexBytes) / StarRecordBytes);
        std::memcpy(catalog.stars.data(), bytes.data() + CellIndexBytes, catalog.stars.size() * StarRecordBytes);
        return catalog;
    }

    fs::path directory;
    fs::path output;
};

TEST_F(CatalogBuilderTest, StoresPositionsAsExactIntegersAndTheRealFieldsVerbatim) {
    const BuiltCatalog catalog = build({
        SouthPoleStar,
        // Values a floating-point parse would get wrong: the smallest step, a negative zero
        // degree, and the largest value that still stays inside the circle.
        withText(withText(EquatorStar, MeanRaColumn, "  0.00000001"), MeanDecColumn, " -0.00000001"),
        withText(withText(ObservedOnlyStar, 1, "0001 00042 1| "), MeanRaColumn,
                 "359.99999999| 89.99999999|    0.0|    0.0"),
    });
    ASSERT_EQ(catalog.stars.size(), 3u);

    const StarRecord& south = catalog.stars[0];  // cell 0 comes first
    // Positions are whole numbers of 0.00000001 degree: "3.14142312" becomes 314142312. The
    // declination below, -88.36287286, becomes -8836287286, which does not fit in 32 bits.
    EXPECT_EQ(south.raE8, 314142312);
    EXPECT_EQ(south.decE8, -8836287286);
    EXPECT_EQ(identifierOf(south), "9502 00209 1");
    EXPECT_EQ(south.hip, 1007);
    EXPECT_EQ(south.btMag, 7.283f);
    EXPECT_EQ(south.vtMag, 7.213f);
    EXPECT_EQ(south.pmRa, 14.3f);
    EXPECT_EQ(south.pmDec, 2.0f);

    // The whole degrees of " -0.00000001" are a zero that cannot hold a sign as an integer, so the
    // minus has to be taken from the text to get -1.
    const StarRecord& tiny = catalog.stars[1];
    EXPECT_EQ(tiny.raE8, 1);
    EXPECT_EQ(tiny.decE8, -1);
    EXPECT_EQ(tiny.hip, 0);

    // The identifier text of this fixture runs on to column 14 and blanks the X flag, so its mean
    // columns are the ones used.
    const StarRecord& corner = catalog.stars[2];
    EXPECT_EQ(corner.raE8, 35999999999);
    EXPECT_EQ(corner.decE8, 8999999999);
    EXPECT_EQ(corner.pmRa, 0.0f);
}

TEST_F(CatalogBuilderTest, StarWithoutMeanPositionTakesTheObservedOneAndNoProperMotion) {
    // Proper-motion columns filled in by mistake on an X line must not be taken either.
    const BuiltCatalog catalog =
        build({ObservedOnlyStar, withText(withText(ObservedOnlyStar, 1, "0001 00041 2"), PmRaColumn, "   12.0|   -3.0")});
    ASSERT_EQ(catalog.stars.size(), 2u);
    // Both lines have the observed position 1.80874194, 2.31573611 and must give the same values,
    // although only the second has its proper-motion columns filled.
    for (const StarRecord& star : catalog.stars) {
        EXPECT_EQ(star.raE8, 180874194);
        EXPECT_EQ(star.decE8, 231573611);
        EXPECT_EQ(bitsOf(star.pmRa), AbsentValueBits);
        EXPECT_EQ(bitsOf(star.pmDec), AbsentValueBits);
        EXPECT_EQ(star.btMag, 13.035f);
        EXPECT_EQ(star.vtMag, 12.235f);
    }
}

TEST_F(CatalogBuilderTest, BlankValuesBecomeTheAbsentNaNAndHipIgnoresComponentLetters) {
    const BuiltCatalog catalog = build({
        DoubleStarComponent,
        withText(withIdentifierAndMagnitudes(EquatorStar, "0001 00009 1", "11.000", "      "), PmRaColumn,
                 "       |       "),
        withIdentifierAndMagnitudes(EquatorStar, "0001 00010 1", "      ", "11.500"),
        withText(withText(EquatorStar, IdentifierColumn, "0001 00011 1"), HipColumn, "120404C  "),
    });
    ASSERT_EQ(catalog.stars.size(), 4u);
    // Looking the stars up by identifier keeps these checks free of the order inside the cell.
    std::map<std::string, StarRecord> byIdentifier;
    for (const StarRecord& star : catalog.stars) byIdentifier[identifierOf(star)] = star;

    EXPECT_EQ(byIdentifier["0001 00680 1"].hip, 717);
    EXPECT_EQ(byIdentifier["0001 00011 1"].hip, 120404);
    const StarRecord& noVt = byIdentifier["0001 00009 1"];
    EXPECT_EQ(bitsOf(noVt.vtMag), AbsentValueBits);
    EXPECT_EQ(noVt.btMag, 11.0f);
    EXPECT_EQ(bitsOf(noVt.pmRa), AbsentValueBits);
    EXPECT_EQ(bitsOf(noVt.pmDec), AbsentValueBits);
    EXPECT_EQ(noVt.decE8, 223184345);  // a blank proper motion leaves the mean position in use
    EXPECT_EQ(bitsOf(byIdentifier["0001 00010 1"].btMag), AbsentValueBits);
}

TEST_F(CatalogBuilderTest, SortsInsideACellByDisplayMagnitudeThenIdentifierBytes) {
    // All at the position of EquatorStar, so in one cell; written out of order on purpose.
    const BuiltCatalog catalog = build({
        withIdentifierAndMagnitudes(EquatorStar, "0002 00001 1", "12.900", "12.146"),  // ties with the next on VT
        withIdentifierAndMagnitudes(EquatorStar, "0001 00017 2", "13.000", "12.146"),
        withIdentifierAndMagnitudes(EquatorStar, "0001 00020 1", " 9.000", "11.000"),  // BT is not the key
        withIdentifierAndMagnitudes(EquatorStar, "0001 00030 1", "10.000", "      "),  // no VT: ordered by BT
        withIdentifierAndMagnitudes(EquatorStar, "0001 00040 1", " 9.500", " 8.670"),
        withIdentifierAndMagnitudes(EquatorStar, "0001 00017 1", "12.500", "12.146"),
    });
    // The key is VT, or BT where VT is blank: 8.670, 10.000 from BT, 11.000, then three stars at
    // 12.146. Those three go by identifier bytes, 0001 00017 1 before 0001 00017 2 before 0002
    // 00001 1, whatever their BT.
    std::vector<std::string> order;
    for (const StarRecord& star : catalog.stars) order.push_back(identifierOf(star));
    EXPECT_EQ(order, (std::vector<std::string>{"0001 00040 1", "0001 00030 1", "0001 00020 1", "0001 00017 1",
                                               "0001 00017 2", "0002 00001 1"}));
}

TEST_F(CatalogBuilderTest, CellIndexCountsTheRecordsBeforeEachCell) {
    const std::string equatorCellStar = withText(EquatorStar, IdentifierColumn, "0001 00009 1");
    // Cell 1297 (RA 5..10) on the same band, and the last cell of the sky.
    const std::string nextCellStar =
        withText(withText(EquatorStar, IdentifierColumn, "0001 00010 1"), MeanRaColumn, "  7.50000000");
    const std::string lastCellStar =
        withText(withText(EquatorStar, IdentifierColumn, "4628 00001 1"), MeanRaColumn, "357.00000000| 88.00000000");
    const BuiltCatalog catalog =
        build({lastCellStar, EquatorStar, nextCellStar, SouthPoleStar, equatorCellStar, ObservedOnlyStar});

    // With 72 cells of 5 degrees of right ascension in a band, 1296 is 18 * 72, the first cell of
    // its band, and 2591 is 36 * 72 - 1. The three stars of cell 1296 include the observed-only
    // one, placed by its observed position.
    const std::map<int, std::uint32_t> starsPerCell{{0, 1}, {1296, 3}, {1297, 1}, {2591, 1}};
    ASSERT_EQ(catalog.index.size(), static_cast<std::size_t>(CellIndexEntries));
    std::uint32_t before = 0;
    for (int cell = 0; cell < CellIndexEntries; ++cell) {
        // Each entry is checked before its own cell is added: 0 for cell 0, 1 up to cell 1296, 4
        // for 1297, 5 up to 2591 and 6 for an entry after that.
        ASSERT_EQ(catalog.index[cell], before) << "cell " << cell;
        const auto found = starsPerCell.find(cell);
        if (found != starsPerCell.end()) before += found->second;
    }
    ASSERT_EQ(catalog.stars.size(), 6u);
    EXPECT_EQ(identifierOf(catalog.stars[0]), "9502 00209 1");
    EXPECT_EQ(identifierOf(catalog.stars[4]), "0001 00010 1");
    EXPECT_EQ(identifierOf(catalog.stars[5]), "4628 00001 1");
}

struct MalformedCase {
    const char* what;
    std::string line;
    const char* reason;  // part of the message
};

TEST_F(CatalogBuilderTest, RejectsMalformedLinesNamingFileAndLineAndWritesNothing) {
    // The first four cases have a wrong length, where a carriage return counts as one more byte.
    // "fields shifted" adds a blank in front and drops the last byte, so its length is right and
    // the misplaced bars are what is reported.
    const MalformedCase cases[] = {
        {"one byte short", EquatorStar.substr(0, EquatorStar.size() - 1), "205 bytes"},
        {"one byte long", EquatorStar + " ", "207 bytes"},
        {"carriage return", EquatorStar + "\r", "207 bytes"},
        {"empty line", "", "0 bytes"},
        {"letter in RA", withText(EquatorStar, MeanRaColumn, "  2.3175a494"), "bad mean position"},
        {"seven decimals", withText(EquatorStar, MeanRaColumn, "   2.3175049"), "bad mean position"},
        {"no digit before the point", withText(EquatorStar, MeanRaColumn, "   .23175049"), "bad mean position"},
        {"two signs", withText(EquatorStar, MeanDecColumn, "--2.23184345"), "bad mean position"},
        {"mean position blank", withText(EquatorStar, MeanRaColumn, "            "), "bad mean position"},
        {"observed position blank on X", withText(ObservedOnlyStar, 153, "            "), "bad observed position"},
        {"RA of a full circle", withText(EquatorStar, MeanRaColumn, "360.00000000"), "right ascension out of range"},
        {"negative RA", withText(EquatorStar, MeanRaColumn, " -0.00000001"), "right ascension out of range"},
        {"north pole", withText(EquatorStar, MeanDecColumn, " 90.00000000"), "declination out of range"},
        {"beyond the south pole", withText(EquatorStar, MeanDecColumn, "-90.00000001"), "declination out of range"},
        {"pm in RA only", withText(EquatorStar, PmDecColumn, "       "), "one axis only"},
        {"pm in Dec only", withText(EquatorStar, PmRaColumn, "       "), "one axis only"},
        {"letter in pm", withText(EquatorStar, PmRaColumn, "  -1x.3"), "bad proper motion"},
        {"no magnitude", withIdentifierAndMagnitudes(EquatorStar, "0001 00008 1", "      ", "      "),
         "neither BT nor VT"},
        {"letter in VT", withText(EquatorStar, VtColumn, "12.1x6"), "bad magnitude"},
        {"infinite BT", withText(EquatorStar, BtColumn, "   inf"), "bad magnitude"},
        {"letter in HIP", withText(DoubleStarComponent, HipColumn, "   7a7"), "bad HIP"},
        {"HIP zero", withText(DoubleStarComponent, HipColumn, "     0"), "bad HIP"},
        {"unknown position flag", withText(EquatorStar, FlagColumn, "Q"), "bad mean-position flag"},
        {"region zero", withText(EquatorStar, IdentifierColumn, "0000"), "bad Tycho identifier"},
        {"component blank", withText(EquatorStar, 12, " "), "bad Tycho identifier"},
        {"no blank between numbers", withText(EquatorStar, 5, "0"), "bad Tycho identifier"},
        {"fields shifted", " " + EquatorStar.substr(0, EquatorStar.size() - 1), "expected '|'"},
    };
    const fs::path first = writeInput("tyc2.dat.00", {SouthPoleStar, EquatorStar});
    for (const MalformedCase& bad : cases) {
        SCOPED_TRACE(bad.what);
        // The bad line is the second of the second file, between valid ones, so a line number that
        // ran on from the first file would be 4 and not 2.
        const fs::path second = writeInput("tyc2.dat.01", {ObservedOnlyStar, bad.line, DoubleStarComponent});
        const BuilderRun result = run({first, second});
        EXPECT_EQ(result.exitCode, 1);
        // Line numbers count from 1 in every file.
        EXPECT_EQ(result.errors.rfind(second.string() + ":2: ", 0), 0u) << result.errors;
        EXPECT_NE(result.errors.find(bad.reason), std::string::npos) << result.errors;
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(output.string() + ".tmp"));
    }
}

TEST_F(CatalogBuilderTest, FailedRunLeavesAnOlderOutputUntouchedAndSuccessReplacesIt) {
    const std::string older = "an older catalogue";
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the builder starts.
    std::ofstream(output, std::ios::binary) << older;
    auto outputText = [this] {
        std::ifstream file(output, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };

    const fs::path good = writeInput("good.dat", {EquatorStar});
    const fs::path bad = writeInput("bad.dat", {withText(EquatorStar, MeanDecColumn, " 90.00000000")});
    EXPECT_EQ(run({good, bad}).exitCode, 1);
    EXPECT_EQ(outputText(), older);

    const BuilderRun missing = run({good, directory / "missing.dat"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find((directory / "missing.dat").string()), std::string::npos) << missing.errors;
    EXPECT_EQ(outputText(), older);
    EXPECT_FALSE(fs::exists(output.string() + ".tmp"));

    EXPECT_EQ(run({good}).exitCode, 0);
    // The size of an index and one record shows that the older text was replaced and nothing of it
    // was kept.
    EXPECT_EQ(outputText().size(), CellIndexBytes + StarRecordBytes);
}

TEST_F(CatalogBuilderTest, UnwritableOutputFailsWithoutLeavingATemporaryFile) {
    // SetUp does not make this subdirectory, so the builder has no place to write to and the
    // message must name the path.
    output = directory / "no-such-directory" / "stars.bin";
    const BuilderRun result = run({writeInput("tyc2.dat", {EquatorStar})});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.errors.find("no-such-directory"), std::string::npos) << result.errors;
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(CatalogBuilderTest, NoInputFileIsAUsageError) {
    // The empty list leaves just the output path on the command line.
    EXPECT_EQ(run({}).exitCode, 1);
    EXPECT_FALSE(fs::exists(output));
}

}  // namespace
