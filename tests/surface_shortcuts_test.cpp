// The drawing surface's shortcuts (direct_pixels.h): which operations need the disc clip, and
// that pictures drawn with the shortcuts equal those drawn with every operation through the
// drawing library (processGlobals.paintShortcutsOff), apart from the dots and rectangle edges the
// surface rasterises itself. Runs against the build's realisation: Cairo natively, GDI+ on
// Windows, where the main window's way of painting (a GDI+ Graphics on a DIB section, with the
// section's bits) is also compared with the off-screen bitmap's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include "page/surface/gdiplus_surface.h"
#endif

#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/page_painter.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/direct_pixels.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "page/text/locale_services.h"
#include "sky/base/process_globals.h"
#include "sky/clock.h"
#include "tests/support/app_state_scope.h"

namespace {

constexpr double Infinite = std::numeric_limits<double>::infinity();

TEST(SurfaceShortcuts, TheClipIsNeededOnlyByOperationsAcrossItsRim) {
    DirectPixels direct;
    direct.transformKnown = true;
    direct.transform = {2.0, 10.0, 0.0};
    EXPECT_EQ(clipNeedFor(direct, deviceBoxOf(direct, 0, 0, 5, 5, 0)), ClipNeed::None) << "no clip";
    EXPECT_FALSE(pushClip(direct, 0, 0, 100, 100, 0));  // device: centre (110, 100), radius 100
    const ClipLevel& clip = direct.clips.back();
    EXPECT_DOUBLE_EQ(clip.cx, 110);
    EXPECT_DOUBLE_EQ(clip.cy, 100);
    EXPECT_DOUBLE_EQ(clip.rx, 100);
    EXPECT_FALSE(clip.applied);

    struct Case {
        const char* label;
        DeviceBox box;
        ClipNeed need;
    };
    const Case cases[] = {
        {"around the centre", {100, 90, 120, 110}, ClipNeed::None},
        {"inside, a pixel and a half from the rim", {109.5, 1.5, 110.5, 3}, ClipNeed::None},
        {"inside, but anti-aliasing may reach the rim", {109.5, 0.5, 110.5, 3}, ClipNeed::Clip},
        {"across the rim", {200, 95, 215, 105}, ClipNeed::Clip},
        {"in the corner of the ellipse's box, outside it", {10, 0, 20, 10}, ClipNeed::Hidden},
        {"outside, less than a pixel off", {210.5, 95, 220, 105}, ClipNeed::Clip},
        {"far outside", {400, 400, 410, 410}, ClipNeed::Hidden},
        {"no finite bounds", {-Infinite, -Infinite, Infinite, Infinite}, ClipNeed::Clip},
    };
    for (const Case& c : cases) EXPECT_EQ(clipNeedFor(direct, c.box), c.need) << c.label;

    // The reference mode and an unknown transform set the clip at once and draw through it.
    processGlobals.paintShortcutsOff = true;
    EXPECT_EQ(clipNeedFor(direct, cases[0].box), ClipNeed::Clip);
    EXPECT_TRUE(pushClip(direct, 0, 0, 100, 100, 0));
    processGlobals.paintShortcutsOff = false;
    direct.transformKnown = false;
    EXPECT_EQ(clipNeedFor(direct, cases[0].box), ClipNeed::Clip);
    // An empty ellipse hides everything.
    direct.transformKnown = true;
    EXPECT_FALSE(pushClip(direct, 5, 5, 0, 10, 0));
    EXPECT_EQ(clipNeedFor(direct, cases[0].box), ClipNeed::Hidden);
    EXPECT_EQ(clipNeedFor(direct, {-Infinite, -Infinite, Infinite, Infinite}), ClipNeed::Hidden);
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;
    Argb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

using Scene = std::function<void(const DrawingSurface&)>;

Picture paintBitmap(int width, int height, bool shortcuts, const Scene& scene) {
    processGlobals.paintShortcutsOff = !shortcuts;
    BitmapSurface* bitmap = createBitmapSurface(width, height);
    Picture picture{width, height, {}};
    if (bitmap != nullptr) {
        scene(bitmapDrawingSurface(bitmap));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture.pixels.push_back(bitmapPixel(bitmap, x, y));
    }
    destroyBitmapSurface(bitmap);
    processGlobals.paintShortcutsOff = false;
    return picture;
}

int channelDifference(Argb a, Argb b) {
    int largest = 0;
    for (const int shift : {0, 8, 16, 24})
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return largest;
}

// Where the surface rasterises shapes itself: around every dot, along rectangle edges (GDI+
// under Wine fills rectangles without anti-aliasing, the surface with it), and along lines.
struct OwnShapes {
    std::vector<bool> nearDot;
    std::vector<bool> nearRectangleEdge;
    std::vector<bool> nearLine;
};

OwnShapes ownShapesOf(const Scene& scene, int width, int height, float scale) {
    RecordingSurface recording;
    scene(recordingSurfaceFor(recording));
    OwnShapes own{std::vector<bool>(static_cast<std::size_t>(width) * height),
                  std::vector<bool>(static_cast<std::size_t>(width) * height),
                  std::vector<bool>(static_cast<std::size_t>(width) * height)};
    auto mark = [&](std::vector<bool>& where, double left, double top, double right, double bottom) {
        for (int y = std::max(0, static_cast<int>(top)); y < std::min(height, static_cast<int>(bottom) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(left)); x < std::min(width, static_cast<int>(right) + 1); ++x)
                where[static_cast<std::size_t>(y) * width + x] = true;
    };
    constexpr double Margin = 2.0;
    // The pixels whose centres lie within reach of the segment.
    auto markAlong = [&](double x1, double y1, double x2, double y2, double reach) {
        const double dx = x2 - x1, dy = y2 - y1, lengthSquared = dx * dx + dy * dy;
        for (int y = std::max(0, static_cast<int>(std::min(y1, y2) - reach)); y < std::min(height, static_cast<int>(std::max(y1, y2) + reach) + 1); ++y)
            for (int x = std::max(0, static_cast<int>(std::min(x1, x2) - reach)); x < std::min(width, static_cast<int>(std::max(x1, x2) + reach) + 1); ++x) {
                const double t = lengthSquared > 0 ? std::clamp(((x + 0.5 - x1) * dx + (y + 0.5 - y1) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
                if (std::hypot(x + 0.5 - x1 - t * dx, y + 0.5 - y1 - t * dy) <= reach)
                    own.nearLine[static_cast<std::size_t>(y) * width + x] = true;
            }
    };
    for (const RecordedOperation& op : recording.operations) {
        if (op.kind == DrawingKind::Line) {
            markAlong(op.x1 * scale, op.y1 * scale, op.x2 * scale, op.y2 * scale, op.penWidth * scale / 2 + Margin);
            continue;
        }
        const double left = op.x * scale;
        const double top = op.y * scale;
        const double right = (op.x + op.width) * scale;
        const double bottom = (op.y + op.height) * scale;
        if (op.kind == DrawingKind::FillEllipse && op.width == op.height) {
            mark(own.nearDot, left - Margin, top - Margin, right + Margin, bottom + Margin);
        } else if (op.kind == DrawingKind::FillRectangle) {
            mark(own.nearRectangleEdge, left - Margin, top - Margin, left + Margin, bottom + Margin);
            mark(own.nearRectangleEdge, right - Margin, top - Margin, right + Margin, bottom + Margin);
            mark(own.nearRectangleEdge, left - Margin, top - Margin, right + Margin, top + Margin);
            mark(own.nearRectangleEdge, left - Margin, bottom - Margin, right + Margin, bottom + Margin);
        }
    }
    return own;
}

struct Differences {
    int elsewhere = 0;     // largest channel difference away from the surface's own shapes
    std::size_t where = 0; // its pixel
    long elsewherePixels = 0;  // pixels away from them that differ at all
    int nearDots = 0;
    long dotPixels = 0;    // pixels near dots that differ at all
    int nearLines = 0;
};

Differences compare(const Picture& reference, const Picture& shortcuts, const OwnShapes& own) {
    Differences d;
    for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
        const int difference = channelDifference(reference.pixels[i], shortcuts.pixels[i]);
        if (own.nearDot[i]) {
            d.nearDots = std::max(d.nearDots, difference);
            d.dotPixels += difference != 0;
        } else if (own.nearLine[i]) {
            d.nearLines = std::max(d.nearLines, difference);
        } else if (!own.nearRectangleEdge[i]) {
            d.elsewherePixels += difference != 0;
            if (difference > d.elsewhere) {
                d.elsewhere = difference;
                d.where = i;
            }
        }
    }
    return d;
}

#ifdef _WIN32
// Away from the dots the libraries draw both pictures; GDI+ rounds its blends a level apart when
// the clip is set. Its own dots are aliased under Wine, so near them nothing is compared.
constexpr int ElsewhereTolerance = 3;
constexpr int DotTolerance = 255;
constexpr int LineTolerance = 255;  // its lines too
#else
// Cairo's dots are polygons within a tenth of a pixel of the circle; the masks are exact
// circles whose centres and radii are kept to a sixteenth and a sixty-fourth of a pixel.
constexpr int ElsewhereTolerance = 3;
constexpr int DotTolerance = 40;
// Cairo's stroke is sampled on 15 sub-rows; the surface's line takes each column's band exactly.
constexpr int LineTolerance = 24;
#endif

void expectSamePicture(const Scene& scene, int width, int height, float scale) {
    const Picture reference = paintBitmap(width, height, false, scene);
    const Picture shortcuts = paintBitmap(width, height, true, scene);
    ASSERT_EQ(reference.pixels.size(), static_cast<std::size_t>(width) * height);
    ASSERT_EQ(shortcuts.pixels.size(), reference.pixels.size());
    const Differences d = compare(reference, shortcuts, ownShapesOf(scene, width, height, scale));
    EXPECT_LE(d.elsewhere, ElsewhereTolerance)
        << "at " << d.where % width << "," << d.where / width << "; " << d.elsewherePixels << " pixels differ";
    EXPECT_LE(d.nearDots, DotTolerance) << d.dotPixels << " pixels near dots differ";
    EXPECT_LE(d.nearLines, LineTolerance);
}

// Shapes inside the disc, across its rim and outside it, before, under and after the clip; two
// gradient ellipses of different places and sizes, so that a kept picture of the first cannot
// stand in for the second.
void clippedScene(const DrawingSurface& s, float scale) {
    scaleWorld(s, scale);
    clearSurface(s, PageBackground);
    fillRectangle(s, 150, 10, 50, 110, PanelFill);
    fillGradientEllipse(s, 10, 10, 100, 100, 10, 10, 0xFF122431, 110, 110, 0xFF1C373B);
    clipToEllipse(s, 10, 10, 100, 100);
    drawLine(s, 40, 60, 80, 60, 0xFF487B7E, 1.15f);    // inside
    drawLine(s, 0, 30, 120, 40, 0xFF487B7E, 1.15f);    // across
    strokeEllipse(s, 50, 50, 18, 18, Accent, 1.6f);     // inside
    fillRectangle(s, 100, 50, 30, 10, PlanetColour);    // across
    fillRectangle(s, 0, 0, 8, 8, PlanetColour);         // outside
    for (int i = 0; i < 12; ++i) fillDot(s, 25.3f + 6.1f * i, 75.7f, 0.6f + 0.25f * i, TextBright);
    fillDot(s, 60, 10.5f, 3.0f, TextBright);            // across: cut at the rim
    fillDot(s, 40, 40, 5.6f, 0x32A1D8D2);               // a halo
    drawTextBox(s, L"Cassiopeia", 30, 20, 60, 18, TextStyle{11, TextMuted, false, false, true});
    drawTextBox(s, L"Eridanus", 80, 90, 60, 18, TextStyle{11, TextMuted, false, false, false});  // across
    restoreClip(s);
    strokeEllipse(s, 10, 10, 100, 100, Accent, 1.2f);
    fillGradientEllipse(s, 120, 70, 60, 40, 120, 70, 0xFF122431, 180, 110, 0xFF1C373B);
    fillDot(s, 135.5f, 90.25f, 2.2f, Accent);
}

TEST(SurfaceShortcuts, ClippedScenesLookAsWithoutShortcuts) {
    ASSERT_TRUE(startDrawingLibrary());
    for (const float scale : {1.0f, 1.5f, 2.25f}) {
        SCOPED_TRACE(scale);
        const int width = static_cast<int>(210 * scale);
        const int height = static_cast<int>(130 * scale);
        expectSamePicture([scale](const DrawingSurface& s) { clippedScene(s, scale); }, width, height, scale);
    }
    stopDrawingLibrary();
}

// The large rings the surface keeps as the library rasterised them (the chart's rim and altitude
// circles) come out pixel for pixel as the library strokes them on the page: thin and heavy, at
// several scales, drawn a second time from what was kept; a translucent one, which is not kept,
// too.
TEST(SurfaceShortcuts, KeptRingsAreTheLibrarysPixelForPixel) {
    ASSERT_TRUE(startDrawingLibrary());
    for (const float scale : {1.0f, 1.5f, 2.25f}) {
        SCOPED_TRACE(scale);
        const int width = static_cast<int>(230 * scale);
        const int height = static_cast<int>(160 * scale);
        const auto scene = [scale](const DrawingSurface& s) {
            scaleWorld(s, scale);
            clearSurface(s, PageBackground);
            for (int pass = 0; pass < 2; ++pass) {
                strokeEllipse(s, 10.3f, 10.3f, 140, 140, Accent, 1.2f);
                strokeEllipse(s, 33.6f, 33.6f, 93.4f, 93.4f, GridLine, 1.0f);
                strokeEllipse(s, 10, 10, 140, 140, TextBright, 3.0f);
                strokeEllipse(s, 160, 20, 60, 120, 0x8089D6C1, 2.0f);
            }
        };
        const Picture reference = paintBitmap(width, height, false, scene);
        const Picture shortcuts = paintBitmap(width, height, true, scene);
        ASSERT_EQ(shortcuts.pixels.size(), reference.pixels.size());
        long differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < reference.pixels.size(); ++i) {
            if (reference.pixels[i] != shortcuts.pixels[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0) << "first at " << first % width << "," << first / width << ": " << std::hex
                                << reference.pixels[first] << " drawn by the library, " << shortcuts.pixels[first];
    }
    stopDrawingLibrary();
}

// A dot across the rim is cut there: nothing of it reaches past the ellipse.
TEST(SurfaceShortcuts, DotsAcrossTheRimStayInsideTheClip) {
    ASSERT_TRUE(startDrawingLibrary());
    BitmapSurface* bitmap = createBitmapSurface(60, 60);
    ASSERT_NE(bitmap, nullptr);
    const DrawingSurface s = bitmapDrawingSurface(bitmap);
    clearSurface(s, 0xFF000000);
    clipToEllipse(s, 10, 10, 40, 40);  // centre (30, 30), radius 20
    fillDot(s, 30, 10, 3.5f, 0xFFFFFFFF);
    fillDot(s, 10, 30, 3.5f, 0xFFFFFFFF);
    restoreClip(s);
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const double distance = std::hypot(x + 0.5 - 30, y + 0.5 - 30);
            const bool lit = (bitmapPixel(bitmap, x, y) & 0xFF) != 0;
            if (distance > 21.5) {
                EXPECT_FALSE(lit) << x << "," << y;
            }
            inked += lit;
        }
    EXPECT_GT(inked, 2 * 8);  // each dot keeps about half its 38 pixels
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
}

// Dots and gradient ellipses far off the bitmap, on either side, leave it as it was.
TEST(SurfaceShortcuts, ShapesFarOffTheBitmapDrawNothing) {
    ASSERT_TRUE(startDrawingLibrary());
    BitmapSurface* bitmap = createBitmapSurface(40, 30);
    ASSERT_NE(bitmap, nullptr);
    const DrawingSurface s = bitmapDrawingSurface(bitmap);
    clearSurface(s, 0xFF000000);
    for (const float away : {-3e9f, -41.0f, 45.0f, 3e9f, 1e30f}) {
        fillDot(s, away, 15, 3.0f, 0xFFFFFFFF);
        fillDot(s, 20, away, 3.0f, 0xFFFFFFFF);
        fillGradientEllipse(s, away, away, 30, 30, away, away, 0xFFFFFFFF, away + 30, away + 30, 0xFF808080);
    }
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(bitmapPixel(bitmap, x, y), 0xFF000000u) << x << "," << y;
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
}

class PageShortcuts : public ::testing::Test {
protected:
    void SetUp() override {
        const ResourceBytes resource = findCatalogResource();
        ASSERT_TRUE(attachCatalog(resource.data, resource.size));
        buildBrightHips();
        fixPresentInstant(1735768800);  // 2025-01-01 22:00 UTC
        supplyLocale(SuppliedLocale{L"HH:mm", L"1", L".", 0});
        ASSERT_TRUE(startDrawingLibrary());
    }
    void TearDown() override {
        stopDrawingLibrary();
        releaseSuppliedLocale();
        releasePresentInstant();
    }
    AppStateScope stateScope;
};

// The whole page at full sky and in a magnified field, at two display scales.
TEST_F(PageShortcuts, PagesLookAsWithoutShortcuts) {
    struct Case {
        float scale;
        ZoomLevel zoom;
        int width, height;
    };
    const Case cases[] = {{1.0f, 0, 800, 560}, {1.5f, 1, 1200, 840}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        appState.dpiScale = c.scale;
        appState.zoom = c.zoom;
        appState.viewCentre = directionFromRaDec(56.75, 24.12);  // the Pleiades
        const Scene page = [&c](const DrawingSurface& s) { paintPage(s, c.width, c.height); };
        expectSamePicture(page, c.width, c.height, c.scale);
    }
}

#ifdef _WIN32
// The main window paints through a GDI+ Graphics on a memory device context holding a top-down
// 32-bpp DIB section, and passes the section's bits: its page must be the off-screen bitmap's.
TEST_F(PageShortcuts, TheWindowsBufferPaintsTheBitmapsPage) {
    constexpr int Width = 700;
    constexpr int Height = 520;
    const Scene page = [](const DrawingSurface& s) { paintPage(s, Width, Height); };
    const Picture bitmap = paintBitmap(Width, Height, true, page);

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = Width;
    format.bmiHeader.biHeight = -Height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP section = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(section, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(memory, section);
    Gdiplus::GpGraphics* graphics = nullptr;
    ASSERT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(memory, &graphics), Gdiplus::Ok);
    GdiplusSurface record;
    paintPage(gdiplusDrawingSurface(record, graphics, PixelBuffer{static_cast<std::uint32_t*>(bits), Width, Height, Width}),
              Width, Height);
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    GdiFlush();

    const auto* window = static_cast<const std::uint32_t*>(bits);
    int largest = 0;
    for (int i = 0; i < Width * Height; ++i) {
        // The section's alpha byte is not the page's: GDI ignores it.
        largest = std::max(largest, channelDifference(window[i] | 0xFF000000u, bitmap.pixels[i] | 0xFF000000u));
    }
    // GDI+ rounds its blends into a device context a level or two apart from those into a bitmap.
    EXPECT_LE(largest, 2);
    SelectObject(memory, previous);
    DeleteObject(section);
    DeleteDC(memory);
}
#endif

}  // namespace
