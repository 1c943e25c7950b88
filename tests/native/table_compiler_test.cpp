// The table compiler run as a program on copies of the data files: it compiles the shipped ones
// and refuses damaged ones, naming file and line, without touching an older output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the compiler through the shell on scratch copies of the data and judges it by exit status,
// error text and the file it leaves behind. The fixture lays out a fresh directory before a test
// body starts; the body edits the copies by whole lines, then calls run(), which reads them from
// disk, so edits must come first. The last test also builds the generated source together with a
// small probe program and compares what that prints.
const char* const DataFiles[] = {"bright_stars.tsv", "constellation_segments.tsv", "constellation_labels.tsv"};

// Index 0 is the heading, so lines[i] is line i + 1 of the file and row i - 1 of the table.
// Whether the last line ended in a newline is lost here; writeLines always adds one.
std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

void writeLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << '\n';
}

// A file that cannot be opened reads as empty text, so a missing output shows up as a failed
// comparison.
std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class TableCompilerTest : public testing::Test {
protected:
    void SetUp() override {
        directory = fs::temp_directory_path() / ("table-compiler-" + std::to_string(getpid()));
        // Process ids are reused, and copy_file fails on an existing target, so leftovers of an
        // interrupted run have to go first.
        fs::remove_all(directory);
        fs::create_directories(directory / "data");
        for (const char* name : DataFiles) {
            fs::copy_file(fs::path(ORLENDIS_SOURCE_DIR) / "data" / name, directory / "data" / name);
        }
        // Only the path is set; no file exists there until a test or the compiler writes one.
        output = directory / "tables.cpp";
    }
    void TearDown() override { fs::remove_all(directory); }

    // Returns the exit status, or -1 if the command did not exit normally. The redirection
    // truncates stderr.txt, so errors holds the text of this run alone.
    int run(std::string& errors) {
        const fs::path errorFile = directory / "stderr.txt";
        const std::string command = "'" + std::string(ORLENDIS_TABLE_COMPILER) + "' '" + (directory / "data").string() +
                                    "' '" + output.string() + "' > /dev/null 2> '" + errorFile.string() + "'";
        const int status = std::system(command.c_str());
        errors = readText(errorFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path directory;
    fs::path output;
};

TEST_F(TableCompilerTest, CompilesTheShippedDataWithSharedNames) {
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;
    const std::string source = readText(output);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(source.rfind("// Generated", 0), 0u) << "the output says it is generated";
    // Four stars bear the name Terebellum; its text is emitted once.
    std::size_t count = 0;
    for (std::size_t at = source.find("L\"Terebellum\""); at != std::string::npos;
         at = source.find("L\"Terebellum\"", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u);
    // The doubled backslash looks for the escape spelled out in the source, not for the letter
    // itself.
    EXPECT_NE(source.find("L\"Bo\\u00f6tes\""), std::string::npos) << "non-ASCII written as an escape";
}

TEST_F(TableCompilerTest, RefusesDamagedDataNamingFileAndLineAndKeepsTheOlderOutput) {
    struct Case {
        const char* label;
        const char* file;
        std::function<void(std::vector<std::string>&)> damage;
        const char* where;  // "FILE:LINE:" the message must name
    };
    const Case cases[] = {
        {"missing field", "bright_stars.tsv", [](auto& lines) { lines[3] = "107\t0.3338\t-50.3374"; },
         "bright_stars.tsv:4:"},
        {"HIP numbers out of order", "bright_stars.tsv", [](auto& lines) { std::swap(lines[1], lines[2]); },
         "bright_stars.tsv:3:"},
        {"not a number", "constellation_segments.tsv", [](auto& lines) { lines[2][0] = 'x'; },
         "constellation_segments.tsv:3:"},
        {"a row too few", "constellation_labels.tsv", [](auto& lines) { lines.pop_back(); },
         "constellation_labels.tsv:90:"},
        // Andromeda's figure is lines 2 to 17, then comes Antlia's.
        {"a figure out of the labels' order", "constellation_segments.tsv",
         [](auto& lines) { lines[5].replace(lines[5].rfind('\t') + 1, std::string::npos, "Apus"); },
         "constellation_segments.tsv:6:"},
        {"a figure of no label", "constellation_segments.tsv",
         [](auto& lines) { lines[1].replace(lines[1].rfind('\t') + 1, std::string::npos, "Andromedae"); },
         "constellation_segments.tsv:2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path damaged = directory / "data" / c.file;
        const std::vector<std::string> original = readLines(damaged);
        std::vector<std::string> lines = original;
        c.damage(lines);
        writeLines(damaged, lines);
        // Written afresh for each case, so finding this text unchanged afterwards shows that the
        // refused run left the output alone.
        writeLines(output, {"// older output"});

        std::string errors;
        EXPECT_EQ(run(errors), 1);
        // The slash before the name makes the message match a whole file name at the end of a
        // path.
        EXPECT_NE(errors.find(std::string("/") + c.where), std::string::npos) << errors;
        EXPECT_EQ(readText(output), "// older output\n");
        EXPECT_FALSE(fs::exists(output.string() + ".tmp"));
        // The next case must see its own damage alone. The checks above are EXPECT, which do not
        // leave the loop, so this runs even after a failure.
        writeLines(damaged, original);
    }
}

// A leading zero makes a C++ integer literal octal ("077" is 63, "078" no number) and twenty
// digits make one ill-formed: whole numbers of the data must still compile to their decimal value.
TEST_F(TableCompilerTest, WholeNumbersCompileToTheirDecimalValues) {
    const auto replaceRow = [&](const char* file, std::size_t line, const std::string& row) {
        std::vector<std::string> lines = readLines(directory / "data" / file);
        lines[line] = row;
        writeLines(directory / "data" / file, lines);
    };
    // Read as octal these would come out as 63 and -35 instead of 77 and -43.
    replaceRow("constellation_labels.tsv", 1, "Andromeda\t077\t-043");
    replaceRow("constellation_segments.tsv", 1, "078\t-00012\t0\t-0\tAndromeda");
    // The closing tab leaves an empty name as the fifth field. Twenty nines overflow 64-bit
    // integers; as a double they round to 1e+20.
    replaceRow("bright_stars.tsv", 1, "88\t0.2691\t-48.8099\t99999999999999999999\t");
    std::string errors;
    ASSERT_EQ(run(errors), 0) << errors;

    const fs::path probe = directory / "probe.cpp";
    writeLines(probe, {"#include <cstdio>", "#include \"data/sky_tables.h\"", "int main() {",
                       "    std::printf(\"%.17g %.17g %.17g %.17g %.17g %.17g\\n\", ConstellationLabelTable[0].ra,",
                       "                ConstellationLabelTable[0].dec, ConstellationSegmentTable[0].ra1,",
                       "                ConstellationSegmentTable[0].dec1, ConstellationSegmentTable[0].ra2,",
                       "                BrightStarTable[0].magnitude);", "}"});
    const fs::path program = directory / "probe";
    // With -Werror a mere warning in the generated source fails the test too; the include path
    // lets both sources find data/sky_tables.h.
    const std::string compile = "c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -I'" + std::string(ORLENDIS_SOURCE_DIR) +
                                "' '" + output.string() + "' '" + probe.string() + "' -o '" + program.string() +
                                "' 2> '" + (directory / "compile.txt").string() + "'";
    ASSERT_EQ(std::system(compile.c_str()), 0) << readText(directory / "compile.txt");
    const std::string printed = "'" + program.string() + "' > '" + (directory / "printed.txt").string() + "'";
    ASSERT_EQ(std::system(printed.c_str()), 0);
    EXPECT_EQ(readText(directory / "printed.txt"), "77 -43 78 -12 0 1e+20\n");
}

}  // namespace
