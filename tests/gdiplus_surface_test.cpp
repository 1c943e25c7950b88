// The GDI+ realisation of the drawing surface, seen through the off-screen bitmap: its quality
// settings, pixels of small scenes, the ellipsis made by measuring, and PNG output. Windows only.
#ifdef _WIN32
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "page/bitmap_surface.h"
#include "page/gdiplus_surface.h"

namespace {

namespace gp = Gdiplus::DllExports;

constexpr Argb Black = 0xFF000000;
constexpr Argb White = 0xFFFFFFFF;
constexpr Argb Red = 0xFFFF0000;
constexpr Argb Green = 0xFF00FF00;

// The shift picks the byte of 0xAARRGGBB: 0 blue, 8 green, 16 red, 24 alpha. The result is a
// signed int, so closeTo can subtract two channels and get a negative difference instead of a
// wrapped one.
int channel(Argb colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Compares the four channels one by one, alpha included, and a difference equal to the tolerance
// still passes: 0xFF646464 with tolerance 8 accepts greys from 0x5C to 0x6C.
bool closeTo(Argb a, Argb b, int tolerance) {
    for (const int shift : {0, 8, 16, 24})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

// White and Green strokes count as ink and Red does not, since its green channel is 0. The low
// threshold also takes in partly covered edge pixels.
bool inked(Argb pixel) { return channel(pixel, 8) > 60; }  // green channel of white-ish ink on black

// Goes through u8string because path::string() on Windows converts to the narrow code page, which
// may not hold every character. The char8_t units are copied byte for byte.
std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The library runs once for the whole suite, around every bitmap's life, while each test gets its
// own bitmap and so never sees another test's ink.
class GdiplusSurfaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startDrawingLibrary()); }
    static void TearDownTestSuite() { stopDrawingLibrary(); }

    void SetUp() override {
        bitmap = createBitmapSurface(120, 80);
        // A fatal failure here makes GoogleTest skip the test body, so nothing is drawn through an
        // unset surface.
        ASSERT_NE(bitmap, nullptr);
        surface = bitmapDrawingSurface(bitmap);
        // A new bitmap is transparent (0), so it is painted opaque first; untouched pixels then
        // compare equal to Black with full alpha.
        clearSurface(surface, Black);
    }
    void TearDown() override { destroyBitmapSurface(bitmap); }

    Argb pixel(int x, int y) const { return bitmapPixel(bitmap, x, y); }

    // The inked columns of the row band [top, bottom), as first and last column; {-1, -1} when none.
    std::pair<int, int> inkColumns(int top, int bottom) const {
        std::pair<int, int> range{-1, -1};
        // Columns go left to right: the first inked one sets range.first once, and each later one
        // moves range.second. The break leaves only the row loop, as one inked pixel settles a
        // column. Ink in columns 12 and 30 alone gives {12, 30}.
        for (int x = 0; x < 120; ++x)
            for (int y = top; y < bottom; ++y)
                if (inked(pixel(x, y))) {
                    if (range.first < 0) range.first = x;
                    range.second = x;
                    break;
                }
        return range;
    }

    BitmapSurface* bitmap = nullptr;
    DrawingSurface surface;
};

// Whether the shapes come out anti-aliased is up to the GDI+ implementation; the surface must ask
// for it on every Graphics it is given.
TEST_F(GdiplusSurfaceTest, AsksForAntiAliasedShapesAndText) {
    // The test builds its own Graphics because the settings are read back through the raw handle.
    // Stride 0 with a null buffer lets GDI+ allocate the pixels.
    Gdiplus::GpBitmap* image = nullptr;
    ASSERT_EQ(gp::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppPARGB, nullptr, &image), Gdiplus::Ok);
    Gdiplus::GpGraphics* graphics = nullptr;
    ASSERT_EQ(gp::GdipGetImageGraphicsContext(image, &graphics), Gdiplus::Ok);
    GdiplusSurface record;
    const DrawingSurface own = gdiplusDrawingSurface(record, graphics);
    EXPECT_EQ(own.context, &record);
    // Both variables start at values other than the expected ones, so a getter that failed to
    // write its result would fail the checks below.
    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeDefault;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    gp::GdipGetSmoothingMode(graphics, &smoothing);
    gp::GdipGetTextRenderingHint(graphics, &hint);
    EXPECT_EQ(smoothing, Gdiplus::SmoothingModeAntiAlias);
    EXPECT_EQ(hint, Gdiplus::TextRenderingHintAntiAliasGridFit);
    // The Graphics draws on the image, so it goes first.
    gp::GdipDeleteGraphics(graphics);
    gp::GdipDisposeImage(image);
}

TEST_F(GdiplusSurfaceTest, StartsTransparentAndRefusesEmptySizes) {
    EXPECT_EQ(createBitmapSurface(0, 10), nullptr);
    BitmapSurface* fresh = createBitmapSurface(4, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(bitmapPixel(fresh, 0, 0), 0u);
    EXPECT_EQ(bitmapPixel(fresh, 4, 0), 0u);  // outside
    destroyBitmapSurface(fresh);
}

TEST_F(GdiplusSurfaceTest, PensAndShapesFollowTheWorldScale) {
    fillDot(surface, 100, 10, 3.5f, White);
    EXPECT_EQ(pixel(100, 10), White);
    EXPECT_EQ(pixel(100, 15), Black);
    scaleWorld(surface, 2.0f);
    // World x 2 to 50 becomes device 4 to 100, so column 40 crosses the line, whose centre is at
    // device y 20. Rows 17 and 22, next to its edges, are left unchecked.
    drawLine(surface, 2, 10, 50, 10, White, 2.0f);  // 4 device pixels wide, rows 18 to 21
    for (const int y : {18, 21}) EXPECT_EQ(pixel(40, y), White) << y;
    for (const int y : {16, 23}) EXPECT_EQ(pixel(40, y), Black) << y;
    strokeEllipse(surface, 30, 20, 20, 16, Green, 1.0f);  // device box (60, 40)-(100, 72)
    EXPECT_EQ(pixel(80, 56), Black);
    EXPECT_TRUE(closeTo(pixel(80, 40), Green, 10));
    EXPECT_TRUE(closeTo(pixel(60, 56), Green, 10));
    // The device box is (2, 60)-(6, 64), so column 3 is inside and column 6 is the first one
    // outside.
    fillRectangle(surface, 1, 30, 2, 2, Red);
    EXPECT_EQ(pixel(3, 63), Red);
    EXPECT_EQ(pixel(6, 63), Black);
}

TEST_F(GdiplusSurfaceTest, ClipReplacesTheClipAndRestoresInOrder) {
    clipToEllipse(surface, 0, 0, 40, 40);
    // The two ellipses do not overlap. Intersecting the clips would leave no red at all, and
    // joining them would redden (20, 20); only replacement gives the pixels below.
    clipToEllipse(surface, 60, 0, 40, 40);
    fillRectangle(surface, 0, 0, 120, 80, Red);
    EXPECT_EQ(pixel(80, 20), Red);
    EXPECT_EQ(pixel(20, 20), Black);
    // The ellipse is a circle of radius 20 about (80, 20); this pixel is 18 off on both axes,
    // about 25 away.
    EXPECT_EQ(pixel(62, 2), Black);  // inside the box, outside the ellipse
    restoreClip(surface);
    // The first ellipse is the clip again, so the line shows at column 20, not between the
    // ellipses, and leaves the red at column 80 uncovered.
    drawLine(surface, 0, 20, 120, 20, Green, 2.0f);
    EXPECT_EQ(pixel(20, 20), Green);
    EXPECT_EQ(pixel(50, 20), Black);
    EXPECT_EQ(pixel(80, 20), Red);
    restoreClip(surface);
    restoreClip(surface);  // one more than saved: ignored
    drawLine(surface, 0, 60, 120, 60, Green, 2.0f);
    // Column 110 lies outside both ellipses, so green here shows that no clip is left.
    EXPECT_EQ(pixel(110, 60), Green);
}

TEST_F(GdiplusSurfaceTest, GradientRunsBetweenItsPointsAndRepeatsBeyondThem) {
    // The grey climbs from 0 at x 10 to 200 (0xC8) at x 60, 4 per pixel: x 35 gives 100 (0x64) and
    // x 59 gives 196 (0xC4).
    fillGradientEllipse(surface, 0, 10, 120, 60, 10, 40, 0xFF000000, 60, 40, 0xFFC8C8C8);
    EXPECT_TRUE(closeTo(pixel(10, 40), 0xFF000000, 6));
    EXPECT_TRUE(closeTo(pixel(35, 40), 0xFF646464, 8));
    EXPECT_TRUE(closeTo(pixel(59, 40), 0xFFC4C4C4, 8));
    // Twelve pixels past the end the ramp has restarted and reached about 50 (0x32); a mirrored
    // one would be near 150.
    EXPECT_TRUE(closeTo(pixel(72, 40), 0xFF323232, 8));  // tiled, not mirrored, beyond the end
    EXPECT_EQ(pixel(1, 12), Black);
}

TEST_F(GdiplusSurfaceTest, TextIsPlacedInItsBoxAndAntiAliased) {
    drawTextBox(surface, L"HIH", 0, 0, 120, 20, TextStyle{16, White, true, false, true});
    const auto centred = inkColumns(0, 20);
    ASSERT_GE(centred.first, 0) << "no text drawn";
    // HIH is symmetrical, so the middle of its ink is the middle of the text, compared with the
    // middle of the 120-pixel box.
    EXPECT_NEAR((centred.first + centred.second) / 2.0, 60.0, 2.0);
    drawTextBox(surface, L"HIH", 10, 30, 100, 20, TextStyle{16, White, false, true, false});
    const auto left = inkColumns(30, 50);
    ASSERT_GE(left.first, 0);
    EXPECT_GE(left.first, 10);
    EXPECT_LE(left.first, 16);
    bool partial = false;
    // White text without anti-aliasing would leave only 0 or 255 in the green channel, so one
    // value in between is enough.
    for (int y = 0; y < 20 && !partial; ++y)
        for (int x = centred.first; x <= centred.second && !partial; ++x)
            partial = channel(pixel(x, y), 8) > 30 && channel(pixel(x, y), 8) < 225;
    EXPECT_TRUE(partial);
}

// Capitals have no descenders, so the bottom of their ink is the baseline; the dots of an
// ellipsis are the only ink that stays close to it. A GDI+ that ignores the trimming setting cuts
// the text after a whole word, which ends in a tall capital.
TEST_F(GdiplusSurfaceTest, TextTooLongForItsBoxEndsInAnEllipsis) {
    struct Case {
        const wchar_t* text;
        float boxWidth;
        bool ellipsis;
    };
    const Case cases[] = {
        {L"ANDROMEDA GALAXY IN ANDROMEDA", 100, true},
        {L"ALTAIR", 100, false},
        {L"MIMOSA BECRUX", 40, true},
    };
    for (const Case& c : cases) {
        clearSurface(surface, Black);
        drawTextBox(surface, c.text, 4, 10, c.boxWidth, 30, TextStyle{16, White, false, false, false});
        const auto ink = inkColumns(0, 80);
        ASSERT_GE(ink.first, 0) << c.boxWidth;
        // The box starts at x 4, so with a width of 100 the last column allowed is 103.
        EXPECT_LT(ink.second, 4 + static_cast<int>(c.boxWidth)) << "ink beyond the box";
        // Rows are scanned downwards, so the last assignment keeps the lowest inked row.
        int baseline = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = ink.first; x <= ink.second; ++x)
                if (inked(pixel(x, y))) baseline = y;
        // Finds the highest ink in the last eight inked columns, where the dots or the final
        // capital stand. With the baseline at row 30, dots starting at row 29 give 1, an ellipsis;
        // a capital starting at row 19 gives 11.
        int top = 80;
        for (int x = ink.second - 7; x <= ink.second; ++x)
            for (int y = 0; y < 80; ++y)
                if (inked(pixel(x, y))) top = std::min(top, y);
        EXPECT_EQ(baseline - top < 5, c.ellipsis) << "last glyph rises " << baseline - top << " px";
    }
}

class GdiplusPngTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startDrawingLibrary()); }
    static void TearDownTestSuite() { stopDrawingLibrary(); }

    void SetUp() override {
        // The process id keeps simultaneous runs apart, and TearDown removes the folder, so each
        // test counts its files from zero.
        directory = std::filesystem::temp_directory_path() /
                    ("orlendis-png-" + std::to_string(GetCurrentProcessId()));
        std::filesystem::create_directories(directory);
        bitmap = createBitmapSurface(8, 6);
        ASSERT_NE(bitmap, nullptr);
        clearSurface(bitmapDrawingSurface(bitmap), Red);
    }
    void TearDown() override {
        destroyBitmapSurface(bitmap);
        std::filesystem::remove_all(directory);
    }
    // Counts direct entries only, folders included; the empty braces are the end iterator.
    std::size_t filesInDirectory() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
    }

    std::filesystem::path directory;
    BitmapSurface* bitmap = nullptr;
};

TEST_F(GdiplusPngTest, WritesAPngUnderAUtf8NameAndReplacesAnOldFile) {
    const std::filesystem::path target = directory / std::filesystem::path(u8"cielo-año.png");
    // The temporary stream closes at the end of this statement, so the old file is not held open
    // when it is replaced.
    std::ofstream(target) << "an older file";
    std::string error;
    ASSERT_TRUE(saveBitmapPng(bitmap, utf8(target).c_str(), error)) << error;
    std::ifstream file(target, std::ios::binary);
    // Zeroed first, so a file shorter than eight bytes cannot match the signature.
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(filesInDirectory(), 1u);  // no temporary file left
}

TEST_F(GdiplusPngTest, FailsWithAMessageAndLeavesNoFile) {
    const std::filesystem::path missingFolder = directory / "missing" / "chart.png";
    // A folder already has the target's name, so here the failure comes from the target itself,
    // not from its parent folder.
    const std::filesystem::path folderInTheWay = directory / "taken.png";
    std::filesystem::create_directory(folderInTheWay);
    for (const std::filesystem::path& target : {missingFolder, folderInTheWay}) {
        std::string error;
        EXPECT_FALSE(saveBitmapPng(bitmap, utf8(target).c_str(), error));
        // The message must quote the path exactly as it was passed, in UTF-8.
        EXPECT_NE(error.find(utf8(target)), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(filesInDirectory(), 1u);  // only the folder: the written temporary file was removed
    std::string error;
    // The bytes 0xFF and 0xFE never occur in UTF-8, so this name has no valid conversion to
    // UTF-16.
    EXPECT_FALSE(saveBitmapPng(bitmap, "\xff\xfe.png", error));  // not UTF-8
    EXPECT_FALSE(error.empty());
}

}  // namespace
#endif
