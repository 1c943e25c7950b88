/*
 * Checks the attribution text in the source tree: one test covers its encoding and line ends, the
 * other the credits and licence phrases it must hold.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readAttribution() {
    // Binary mode keeps the stored CR bytes; text mode on Windows would drop them and fail the
    // line-end checks.
    std::ifstream file(ORLENDIS_SOURCE_DIR "/data/attribution.txt", std::ios::binary);
    // A file that cannot be opened gives an empty string, which fails both tests.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(AttributionTest, IsAsciiWithCrLfLineEnds) {
    const std::string text = readAttribution();
    ASSERT_FALSE(text.empty());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass the limit below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        ASSERT_LT(c, 0x80) << "non-ASCII byte at " << i;
        if (c == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
        // With the check above, this pairs CR and LF both ways: "\r\r\n" fails at its first byte.
        if (c == '\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << "bare CR at " << i;
        }
    }
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(AttributionTest, CreditsEverySourceWithItsAddress) {
    const std::string text = readAttribution();
    // Matching is exact, so needles holding "\r\n  " also fix where those lines wrap.
    for (const char* needle : {
             "Tycho-2", "Astronomy and Astrophysics 355, L27-L30", "2000A&A...355L..27H",
             "https://cdsarc.cds.unistra.fr/viz-bin/cat/I/259",
             "d3-celestial", "0.7.35", "Copyright (c) 2015, Olaf Frohn", "https://github.com/ofrohn/d3-celestial",
             "Redistributions of source code must retain", "Redistributions in binary form must reproduce",
             "Neither the name of the copyright holder", "AS\r\n  IS\" AND ANY EXPRESS",
             "Keplerian", "https://ssd.jpl.nasa.gov/planets/approx_pos.html",
             "ELP-2000/82", "Astronomical\r\n  Algorithms", "chapter 47", "Espenak and J. Meeus", "astronomia",
             "4.2.0", "Copyright (c) 2013 Sonia Keys", "Copyright (c) 2016 Commenthol",
             "https://github.com/commenthol/astronomia", "The above copyright notice and this permission notice"}) {
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
    }
}
