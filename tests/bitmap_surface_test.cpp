// The off-screen bitmap and the drawing surface behind it, as realised by the build: Cairo/Pango
// natively, GDI+ on Windows. Pixels of small scenes, text layout and ellipsis, and PNG output run
// against either; the few differences between the two are marked where they apply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "page/surface/gdiplus_surface.h"
#else
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include "page/surface/bitmap_surface.h"
#include "sky/base/process_globals.h"

namespace {

constexpr Argb Black = 0xFF000000;
constexpr Argb White = 0xFFFFFFFF;
constexpr Argb Red = 0xFFFF0000;
constexpr Argb Green = 0xFF00FF00;

int channel(Argb colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// True when every channel of a and b differs by at most tolerance.
bool closeTo(Argb a, Argb b, int tolerance) {
    for (const int shift : {0, 8, 16, 24})
        if (std::abs(channel(a, shift) - channel(b, shift)) > tolerance) return false;
    return true;
}

bool inked(Argb pixel) { return channel(pixel, 8) > 60; }  // green channel of white-ish ink on black

std::string utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class BitmapSurfaceTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startDrawingLibrary()); }
    static void TearDownTestSuite() { stopDrawingLibrary(); }

    void SetUp() override {
        bitmap = createBitmapSurface(120, 80);
        ASSERT_NE(bitmap, nullptr);
        surface = bitmapDrawingSurface(bitmap);
        clearSurface(surface, Black);
    }
    void TearDown() override { destroyBitmapSurface(bitmap); }

    Argb pixel(int x, int y) const { return bitmapPixel(bitmap, x, y); }

    // The inked columns of the row band [top, bottom), as first and last column; {-1, -1} when none.
    std::pair<int, int> inkColumns(int top, int bottom) const {
        std::pair<int, int> range{-1, -1};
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

TEST_F(BitmapSurfaceTest, StartsTransparentAndRefusesEmptySizes) {
    EXPECT_EQ(createBitmapSurface(0, 10), nullptr);
    EXPECT_EQ(createBitmapSurface(10, -1), nullptr);
    BitmapSurface* fresh = createBitmapSurface(4, 3);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(bitmapPixel(fresh, 0, 0), 0u);
    fillRectangle(bitmapDrawingSurface(fresh), 0, 0, 4, 3, 0x80FF0000);
    EXPECT_TRUE(closeTo(bitmapPixel(fresh, 3, 2), 0x80FF0000, 2));  // alpha kept, colour not premultiplied
    EXPECT_EQ(bitmapPixel(fresh, 4, 0), 0u);                      // outside
    EXPECT_EQ(bitmapPixel(fresh, 0, -1), 0u);
    destroyBitmapSurface(fresh);
    destroyBitmapSurface(nullptr);
}

// Dots are anti-aliased by the surface itself on both builds (GDI+ under Wine fills its own
// shapes without anti-aliasing). Their ink adds up to the circle's area, centred where asked:
// pixel i spans i to i + 1 in Cairo's coordinates and i - 0.5 to i + 0.5 in GDI+'s.
TEST_F(BitmapSurfaceTest, DotsAreFilledAndAntiAliased) {
#ifdef _WIN32
    constexpr double pixelCentre = 0.0;
#else
    constexpr double pixelCentre = 0.5;
#endif
    struct Case {
        float x, y, r;
    };
    const Case cases[] = {{20, 20, 3.5f}, {60.25f, 20.7f, 1.45f}, {90.5f, 20.5f, 0.54f}, {30.6f, 55.1f, 5.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        fillDot(surface, c.x, c.y, c.r, White);
        double ink = 0, sumX = 0, sumY = 0;
        int partial = 0;
        for (int y = static_cast<int>(c.y - c.r) - 2; y <= static_cast<int>(c.y + c.r) + 2; ++y)
            for (int x = static_cast<int>(c.x - c.r) - 2; x <= static_cast<int>(c.x + c.r) + 2; ++x) {
                const int level = channel(pixel(x, y), 8);
                ink += level / 255.0;
                sumX += level / 255.0 * (x + pixelCentre);
                sumY += level / 255.0 * (y + pixelCentre);
                partial += level > 0 && level < 255;
            }
        const double area = 3.14159265358979 * c.r * c.r;
        EXPECT_NEAR(ink, area, 0.03 * area + 0.05);
        EXPECT_NEAR(sumX / ink, c.x, 0.05);
        EXPECT_NEAR(sumY / ink, c.y, 0.05);
        EXPECT_GE(partial, 4) << "the rim is not anti-aliased";
    }
    EXPECT_EQ(pixel(20, 20), White);
    EXPECT_EQ(pixel(20, 25), Black);
}

// A polygon is filled inside its outline, as both realisations draw it: the ink of a right
// triangle and of a half disc (the Moon's lit half) adds up to their areas, with the half disc's
// ink on its own side of the diameter; fewer than three points, or a point that is not finite,
// draw nothing.
TEST_F(BitmapSurfaceTest, PolygonsAreFilledInsideTheirOutline) {
    const float triangle[] = {10, 10, 50, 10, 10, 40};
    fillPolygon(surface, triangle, 3, White);
    std::vector<float> half;
    for (int i = 0; i <= 64; ++i) {
        const double a = -1.5707963267948966 + 3.14159265358979 * i / 64;
        half.push_back(static_cast<float>(85 + 20 * std::cos(a)));
        half.push_back(static_cast<float>(40 + 20 * std::sin(a)));
    }
    fillPolygon(surface, half.data(), static_cast<int>(half.size() / 2), White);
    const auto inkIn = [this](int left, int right) {
        double ink = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = left; x < right; ++x) ink += channel(pixel(x, y), 8) / 255.0;
        return ink;
    };
    // Anti-aliased, the ink is the area to a few pixels; GDI+ under Wine fills without
    // anti-aliasing, whole pixels by their centres, up to some pixels along every edge.
#ifdef _WIN32
    constexpr double edgeShare = 0.4;  // of the perimeter
#else
    constexpr double edgeShare = 0.15;
#endif
    EXPECT_NEAR(inkIn(0, 60), 600.0, edgeShare * 120.0);
    EXPECT_NEAR(inkIn(60, 120), 3.14159265358979 * 200.0, edgeShare * (3.14159265358979 * 20.0 + 40.0));
    EXPECT_EQ(pixel(20, 15), White);
    EXPECT_EQ(pixel(40, 35), Black);  // beyond the hypotenuse
    EXPECT_EQ(pixel(95, 40), White);
    EXPECT_EQ(pixel(75, 40), Black);  // on the other side of the diameter

    clearSurface(surface, Black);
    const float tooFew[] = {10, 10, 50, 10};
    const float notFinite[] = {10, 10, 50, 10, 10, std::numeric_limits<float>::infinity()};
    fillPolygon(surface, tooFew, 2, White);
    fillPolygon(surface, notFinite, 3, White);
    fillPolygon(surface, triangle, 0, White);
    EXPECT_EQ(inkIn(0, 120), 0.0);
}

#ifdef _WIN32
// Whether the shapes come out anti-aliased is up to the GDI+ implementation; the surface must ask
// for it on every Graphics it is given.
TEST_F(BitmapSurfaceTest, AsksGdiplusForAntiAliasedShapesAndText) {
    namespace gp = Gdiplus::DllExports;
    Gdiplus::GpBitmap* image = nullptr;
    ASSERT_EQ(gp::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppPARGB, nullptr, &image), Gdiplus::Ok);
    Gdiplus::GpGraphics* graphics = nullptr;
    ASSERT_EQ(gp::GdipGetImageGraphicsContext(image, &graphics), Gdiplus::Ok);
    GdiplusSurface record;
    const DrawingSurface own = gdiplusDrawingSurface(record, graphics);
    EXPECT_EQ(own.context, &record);
    Gdiplus::SmoothingMode smoothing = Gdiplus::SmoothingModeDefault;
    Gdiplus::TextRenderingHint hint = Gdiplus::TextRenderingHintSystemDefault;
    gp::GdipGetSmoothingMode(graphics, &smoothing);
    gp::GdipGetTextRenderingHint(graphics, &hint);
    EXPECT_EQ(smoothing, Gdiplus::SmoothingModeAntiAlias);
    EXPECT_EQ(hint, Gdiplus::TextRenderingHintAntiAliasGridFit);
    gp::GdipDeleteGraphics(graphics);
    gp::GdipDisposeImage(image);
}
#endif

TEST_F(BitmapSurfaceTest, PensAndShapesFollowTheWorldScale) {
    scaleWorld(surface, 2.0f);
    // 4 device pixels wide, device rows 18 to 22: whole pixel rows 18 to 21 where pixels lie
    // between whole coordinates (Cairo), 19 to 21 with halves beside where they are centred on them.
    drawLine(surface, 2, 10, 50, 10, White, 2.0f);
    for (const int y : {19, 21}) EXPECT_EQ(pixel(40, y), White) << y;
    for (const int y : {16, 23}) EXPECT_EQ(pixel(40, y), Black) << y;
    strokeEllipse(surface, 30, 20, 20, 16, Green, 1.0f);  // device box (60, 40)-(100, 72)
    EXPECT_EQ(pixel(80, 56), Black);                      // the centre stays empty
    EXPECT_TRUE(closeTo(pixel(80, 40), Green, 10));       // the top of the ring, 2 px wide
    EXPECT_TRUE(closeTo(pixel(60, 56), Green, 10));       // its left end
    fillRectangle(surface, 1, 30, 2, 2, Red);  // device box (2, 60)-(6, 64)
    EXPECT_EQ(pixel(3, 63), Red);
    EXPECT_EQ(pixel(7, 63), Black);
}

TEST_F(BitmapSurfaceTest, ClipReplacesTheClipAndRestoresInOrder) {
    // Two disjoint ellipses: the second clip replaces the first instead of intersecting with it.
    clipToEllipse(surface, 0, 0, 40, 40);
    clipToEllipse(surface, 60, 0, 40, 40);
    fillRectangle(surface, 0, 0, 120, 80, Red);
    EXPECT_EQ(pixel(80, 20), Red);
    EXPECT_EQ(pixel(20, 20), Black);
    EXPECT_EQ(pixel(62, 2), Black);  // inside the box, outside the ellipse
    restoreClip(surface);
    drawLine(surface, 0, 20, 120, 20, Green, 2.0f);  // clipped to the first ellipse again
    EXPECT_EQ(pixel(20, 20), Green);
    EXPECT_EQ(pixel(50, 20), Black);
    EXPECT_EQ(pixel(80, 20), Red);
    restoreClip(surface);
    restoreClip(surface);  // one more than saved: ignored, drawing goes on unclipped
    drawLine(surface, 0, 60, 120, 60, Green, 2.0f);
    EXPECT_EQ(pixel(110, 60), Green);
}

TEST_F(BitmapSurfaceTest, GradientRunsBetweenItsPointsAndRepeatsBeyondThem) {
#ifdef _WIN32
    // GDI+ blends its gradients a little less exactly than Cairo.
    constexpr int endTolerance = 6, tolerance = 8;
#else
    constexpr int endTolerance = 4, tolerance = 6;
#endif
    // A horizontal gradient over the first half of a wide ellipse, from x = 10 to x = 60.
    fillGradientEllipse(surface, 0, 10, 120, 60, 10, 40, 0xFF000000, 60, 40, 0xFFC8C8C8);
    EXPECT_TRUE(closeTo(pixel(10, 40), 0xFF000000, endTolerance));
    EXPECT_TRUE(closeTo(pixel(35, 40), 0xFF646464, tolerance));  // halfway
    EXPECT_TRUE(closeTo(pixel(59, 40), 0xFFC4C4C4, tolerance));  // just before the end
    EXPECT_TRUE(closeTo(pixel(72, 40), 0xFF323232, tolerance));  // tiled, not mirrored: a quarter into the repeat
    EXPECT_EQ(pixel(1, 12), Black);                              // outside the ellipse
}

// A gradient ellipse that cannot be drawn draws nothing on either realisation, with the page's
// shortcuts and without them.
TEST_F(BitmapSurfaceTest, GradientEllipsesThatCannotBeDrawnDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* label;
        float x, y, width, height, x1, y1, x2, y2;
    } cases[] = {
        {"ends that coincide", 0, 0, 40, 40, 5, 5, 5, 5},
        {"an end that is not a number", 0, 0, 40, 40, nan, 5, 30, 30},
        {"an end at infinity", 0, 0, 40, 40, 5, 5, inf, 30},
        {"an empty box", 10, 10, 0, 40, 5, 5, 30, 30},
        {"an inverted box", 50, 50, -20, 20, 5, 5, 30, 30},
        {"a box at infinity", -inf, 0, 40, 40, 5, 5, 30, 30},
    };
    for (const bool shortcutsOff : {false, true}) {
        processGlobals.paintShortcutsOff = shortcutsOff;
        for (const auto& c : cases) {
            clearSurface(surface, Black);
            fillGradientEllipse(surface, c.x, c.y, c.width, c.height, c.x1, c.y1, White, c.x2, c.y2, White);
            bool untouched = true;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 120; ++x) untouched = untouched && pixel(x, y) == Black;
            EXPECT_TRUE(untouched) << c.label << (shortcutsOff ? ", without shortcuts" : "");
        }
    }
    processGlobals.paintShortcutsOff = false;
}

#ifndef _WIN32
// Cairo only: empty or inverted boxes, a zero world scale and non-finite coordinates.
TEST_F(BitmapSurfaceTest, DegenerateCallsDrawNothingAndPaintingGoesOn) {
    fillEllipse(surface, 10, 10, 0, 10, White);
    strokeEllipse(surface, 10, 10, 10, -4, White, 1.0f);
    scaleWorld(surface, 0.0f);
    drawLine(surface, 0, 0, std::numeric_limits<float>::infinity(), 0, White, 1.0f);
    fillDot(surface, std::numeric_limits<float>::quiet_NaN(), 10, 2, White);
    for (int y = 0; y < 80; y += 5)
        for (int x = 0; x < 120; x += 5) ASSERT_EQ(pixel(x, y), Black) << x << "," << y;
    fillDot(surface, 50.5f, 50.5f, 3.0f, White);
    EXPECT_EQ(pixel(50, 50), White);
}
#endif

TEST_F(BitmapSurfaceTest, TextIsPlacedInItsBoxAndAntiAliased) {
    drawTextBox(surface, L"HIH", 0, 0, 120, 20, TextStyle{16, White, true, false, true});
    const auto centred = inkColumns(0, 20);
    ASSERT_GE(centred.first, 0) << "no text drawn";
    EXPECT_NEAR((centred.first + centred.second) / 2.0, 60.0, 2.0);
    drawTextBox(surface, L"HIH", 10, 30, 100, 20, TextStyle{16, White, false, true, false});
    const auto left = inkColumns(30, 50);
    ASSERT_GE(left.first, 0);
    EXPECT_GE(left.first, 11);  // GDI+'s margin of a sixth of the em, which the Cairo side copies
    EXPECT_LE(left.first, 16);
    bool partial = false;
    for (int y = 0; y < 20 && !partial; ++y)
        for (int x = centred.first; x <= centred.second && !partial; ++x)
            partial = channel(pixel(x, y), 8) > 30 && channel(pixel(x, y), 8) < 225;
    EXPECT_TRUE(partial);
    // Top-aligned and one line: a line break in the text adds nothing below the first line.
    drawTextBox(surface, L"A\nB", 0, 55, 120, 25, TextStyle{11, White, false, false, false});
    EXPECT_EQ(inkColumns(72, 80).first, -1);
}

// Capitals have no descenders, so the bottom of their ink is the baseline; the dots of an
// ellipsis are the only ink that stays close to it. A realisation that ignores the trimming setting
// (as a GDI+ may) cuts the text after a whole word, which ends in a tall capital.
TEST_F(BitmapSurfaceTest, TextTooLongForItsBoxEndsInAnEllipsis) {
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
        EXPECT_LT(ink.second, 4 + static_cast<int>(c.boxWidth)) << "ink beyond the box";
        int baseline = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = ink.first; x <= ink.second; ++x)
                if (inked(pixel(x, y))) baseline = y;
        // Highest ink among the last 8 columns of ink.
        int top = 80;
        for (int x = ink.second - 7; x <= ink.second; ++x)
            for (int y = 0; y < 80; ++y)
                if (inked(pixel(x, y))) top = std::min(top, y);
        EXPECT_EQ(baseline - top < 5, c.ellipsis) << "last glyph rises " << baseline - top << " px";
    }
}

unsigned long processId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return static_cast<unsigned long>(getpid());
#endif
}

class PngOutputTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(startDrawingLibrary()); }
    static void TearDownTestSuite() { stopDrawingLibrary(); }

    void SetUp() override {
        directory = std::filesystem::temp_directory_path() / ("orlendis-png-" + std::to_string(processId()));
        std::filesystem::create_directories(directory);
        bitmap = createBitmapSurface(8, 6);
        ASSERT_NE(bitmap, nullptr);
        clearSurface(bitmapDrawingSurface(bitmap), Red);
    }
    void TearDown() override {
        destroyBitmapSurface(bitmap);
        std::filesystem::remove_all(directory);
    }
    std::size_t filesInDirectory() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(directory), {}));
    }

    std::filesystem::path directory;
    BitmapSurface* bitmap = nullptr;
};

TEST_F(PngOutputTest, WritesAPngUnderAUtf8NameAndReplacesAnOldFile) {
    const std::filesystem::path target = directory / std::filesystem::path(u8"cielo-año.png");
    std::ofstream(target) << "an older file";
    std::string error;
    ASSERT_TRUE(saveBitmapPng(bitmap, utf8(target).c_str(), error)) << error;
    std::ifstream file(target, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_GT(std::filesystem::file_size(target), 40u);
    EXPECT_EQ(filesInDirectory(), 1u);  // no temporary file left
}

TEST_F(PngOutputTest, FailsWithAMessageAndLeavesNoFile) {
    const std::filesystem::path missingFolder = directory / "missing" / "chart.png";
    const std::filesystem::path folderInTheWay = directory / "taken.png";
    std::filesystem::create_directory(folderInTheWay);
    for (const std::filesystem::path& target : {missingFolder, folderInTheWay}) {
        std::string error;
        EXPECT_FALSE(saveBitmapPng(bitmap, utf8(target).c_str(), error));
        EXPECT_NE(error.find(utf8(target)), std::string::npos) << error;
    }
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
    EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay));
    EXPECT_EQ(filesInDirectory(), 1u);  // only the folder: the written temporary file was removed
#ifdef _WIN32
    // Windows file names are UTF-16, so a path that is not UTF-8 cannot be converted; on POSIX a
    // file name is any bytes and such a path is valid.
    std::string error;
    EXPECT_FALSE(saveBitmapPng(bitmap, "\xff\xfe.png", error));
    EXPECT_FALSE(error.empty());
#endif
}

bool startsWithPngSignature(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    return std::string(signature, 8) == std::string("\x89PNG\r\n\x1a\n", 8);
}

// A symbolic link is followed: its target gets the picture and the link stays a link, also when
// the target is in another folder, is reached through a chain of links or does not exist yet.
// The temporary file lives beside the real target, so nothing is left beside the link. Under Wine
// no link can be made from here: for the Windows build, cli-native-agreement writes through a
// link made on the Linux side instead.
TEST_F(PngOutputTest, WritesTheTargetOfASymbolicLinkWindowsBuildCoveredByCliNativeAgreement) {
    const std::filesystem::path pictures = directory / "pictures";
    const std::filesystem::path links = directory / "links";
    std::filesystem::create_directories(pictures);
    std::filesystem::create_directories(links);
    struct Case {
        const char* label;
        const char* linkName;
        std::filesystem::path linkTarget;  // as stored in the link
        std::filesystem::path realTarget;
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link to another folder", "relative.png", std::filesystem::path("..") / "pictures" / "a.png",
         pictures / "a.png", true},
        {"absolute link", "absolute.png", pictures / "b.png", pictures / "b.png", true},
        {"dangling link", "dangling.png", pictures / "new.png", pictures / "new.png", false},
        {"link to a link", "chain.png", "relative.png", pictures / "a.png", true},
    };
    std::string casesWithoutLinks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.targetExists && !std::filesystem::exists(c.realTarget)) std::ofstream(c.realTarget) << "an older file";
        const std::filesystem::path link = links / c.linkName;
        std::error_code refused;
        std::filesystem::create_symlink(c.linkTarget, link, refused);
#ifdef _WIN32
        // Windows lets only privileged or developer-mode accounts make symbolic links: a case that
        // cannot make its link is named, and the others still run.
        if (refused) {
            casesWithoutLinks += std::string("; ") + c.label + ": " + refused.message();
            continue;
        }
#endif
        ASSERT_FALSE(refused) << refused.message();
        std::string error;
        ASSERT_TRUE(saveBitmapPng(bitmap, utf8(link).c_str(), error)) << error;
        std::error_code unread;
        EXPECT_EQ(std::filesystem::read_symlink(link, unread), c.linkTarget) << "the link was replaced";
        EXPECT_TRUE(startsWithPngSignature(c.realTarget));
    }
    if (!casesWithoutLinks.empty())
        GTEST_SKIP() << "no symbolic link could be made (cli-native-agreement writes through one) for"
                     << casesWithoutLinks.substr(1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(links), {}), 4);     // the links alone
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pictures), {}), 3);  // a, b and new
}

// An existing target that is not a regular file is refused and left as it was.
TEST_F(PngOutputTest, RefusesATargetThatIsNotARegularFile) {
    std::vector<std::string> targets;
    const std::filesystem::path folder = directory / "folder.png";
    std::filesystem::create_directory(folder);
    targets.push_back(utf8(folder));
#ifdef _WIN32
    for (const char* device : {"NUL", "CON", "nul", "\\\\.\\NUL"}) targets.push_back(device);
#else
    const std::filesystem::path fifo = directory / "fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    targets.push_back(utf8(fifo));
    const std::filesystem::path device = directory / "full.png";  // a node of the device /dev/full is
    const bool madeDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0;  // possible as root
    if (madeDevice) targets.push_back(utf8(device));
    const std::filesystem::path linkToFifo = directory / "link-to-fifo.png";
    std::filesystem::create_symlink("fifo.png", linkToFifo);
    targets.push_back(utf8(linkToFifo));
#endif
    for (const std::string& target : targets) {
        std::string error;
        EXPECT_FALSE(saveBitmapPng(bitmap, target.c_str(), error)) << target;
        EXPECT_NE(error.find(target), std::string::npos) << error;
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
#ifndef _WIN32
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_symlink(linkToFifo));
    if (madeDevice) {
        EXPECT_TRUE(std::filesystem::is_character_file(device));
    }
    EXPECT_EQ(filesInDirectory(), madeDevice ? 4u : 3u);  // no temporary file left
#else
    EXPECT_EQ(filesInDirectory(), 1u);
#endif
}

}  // namespace
