// The portable raster pieces of the drawing surface: the coverage of a circle in each pixel, the
// cached dot masks and their quantisation, and the pixel arithmetic of blends, rectangles and
// pictures, each against an independent reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "page/surface/dot_sprites.h"
#include "page/surface/pixel_buffer.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The area of the pixel inside the circle by brute force: n x n samples.
double sampledCoverage(double radius, double cx, double cy, int px, int py, int n = 400) {
    int inside = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const double x = px + (i + 0.5) / n - cx;
            const double y = py + (j + 0.5) / n - cy;
            if (x * x + y * y <= radius * radius) ++inside;
        }
    return static_cast<double>(inside) / (n * n);
}

struct Circle {
    double radius, cx, cy;
};

// Radii from the faintest catalogue dot at scale 1 to a planet at scale 2, centres on and off
// the pixel grid.
const Circle Circles[] = {
    {0.54, 10.5, 10.5}, {0.65, 10.0, 10.0}, {1.45, 10.3, 10.8}, {2.85, 10.25, 10.75}, {3.6, 10.0, 10.5},
    {5.6, 10.9, 10.1},  {7.8, 10.5, 10.0},
};

TEST(DotSprites, CoverageIsTheCirclesAreaInEachPixel) {
    for (const Circle& c : Circles) {
        SCOPED_TRACE(c.radius);
        double total = 0;
        double worst = 0;
        for (int py = 0; py < 21; ++py)
            for (int px = 0; px < 21; ++px) {
                const double coverage = circleCoverage(c.radius, c.cx, c.cy, px, py);
                total += coverage;
                if (std::hypot(px + 0.5 - c.cx, py + 0.5 - c.cy) < c.radius + 1.5)
                    worst = std::max(worst, std::fabs(coverage - sampledCoverage(c.radius, c.cx, c.cy, px, py)));
            }
        EXPECT_NEAR(total, Pi * c.radius * c.radius, 2e-3 * Pi * c.radius * c.radius);
        EXPECT_LT(worst, 1.5 / 255) << "a pixel off by more than a level and a half";
    }
}

TEST(DotSprites, MasksFollowRadiusAndPositionToTheirSteps) {
    DotSprites sprites;
    for (const Circle& c : Circles) {
        SCOPED_TRACE(c.radius);
        int pixelX = 0;
        int pixelY = 0;
        const DotSprite sprite = dotSprite(sprites, c.radius, c.cx, c.cy, pixelX, pixelY);
        double total = 0;
        double worst = 0;
        for (int row = 0; row < sprite.height; ++row)
            for (int column = 0; column < sprite.width; ++column) {
                const int px = pixelX + sprite.left + column;
                const int py = pixelY + sprite.top + row;
                const double mask = sprite.coverage[row * sprite.width + column] / 255.0;
                total += mask;
                worst = std::max(worst, std::fabs(mask - circleCoverage(c.radius, c.cx, c.cy, px, py)));
            }
        // The mask covers the whole circle: its sum is the area, to the radius step.
        EXPECT_NEAR(total, Pi * c.radius * c.radius, 2 * Pi * c.radius / SpriteRadiusSteps + 0.02);
        // Centres move by at most half a phase step and radii by half a radius step; a pixel
        // changes by at most the distance the rim moves through it.
        EXPECT_LE(worst, 0.5 / SpritePhaseSteps * std::sqrt(2.0) + 0.5 / SpriteRadiusSteps + 1.0 / 255);
    }
}

TEST(DotSprites, OneMaskServesEveryCentreWithinItsStep) {
    DotSprites sprites;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    const std::uint8_t* first = dotSprite(sprites, 2.0, 40.5, 17.25, x1, y1).coverage;
    const std::size_t made = sprites.made.size();
    // The same phase in another pixel, and a centre within a fortieth of a pixel of the first.
    const DotSprite moved = dotSprite(sprites, 2.0, 3.5, 90.25, x2, y2);
    const DotSprite near = dotSprite(sprites, 2.0 + 0.2 / SpriteRadiusSteps, 40.5 + 0.025, 17.25 - 0.025, x3, y3);
    EXPECT_EQ(sprites.made.size(), made);
    EXPECT_EQ(moved.coverage, first);
    EXPECT_EQ(near.coverage, first);
    EXPECT_EQ(x2 - x1, 3 - 40);
    EXPECT_EQ(y2 - y1, 90 - 17);
    EXPECT_EQ(x3, x1);
    // A centre one phase step away, or a radius one radius step larger, is a new mask.
    dotSprite(sprites, 2.0, 40.5 + 1.0 / SpritePhaseSteps, 17.25, x2, y2);
    dotSprite(sprites, 2.0 + 1.0 / SpriteRadiusSteps, 40.5, 17.25, x2, y2);
    EXPECT_EQ(sprites.made.size(), made + 2);
    // A centre rounding up to the next whole pixel uses that pixel's phase 0.
    const DotSprite carried = dotSprite(sprites, 2.0, 40.999, 17.0, x2, y2);
    EXPECT_EQ(x2, 41);
    EXPECT_EQ(carried.coverage, dotSprite(sprites, 2.0, 41.0, 17.0, x3, y3).coverage);
}

std::uint32_t channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

TEST(PixelBlend, ColourOverPixelWithinTheRoundingOfExactCompositing) {
    const Argb colours[] = {0xFFEDF2E2, 0x32A1D8D2, 0x80FF0000, 0x01010203};
    const std::uint32_t pixels[] = {0xFF101F26, 0xFF1C373B, 0x00000000, 0x80402010};
    for (const Argb colour : colours)
        for (const std::uint32_t under : pixels)
            for (std::uint32_t coverage = 0; coverage <= 255; ++coverage) {
                const std::uint32_t source = premultipliedColour(colour);
                std::uint32_t pixel = under;
                blendPixel(pixel, source, coverage);
                const double share = coverage / 255.0;
                const double alpha = channel(source, 24) / 255.0 * share;
                for (const int shift : {0, 8, 16, 24}) {
                    const double exact = channel(source, shift) * share + channel(under, shift) * (1 - alpha);
                    // Two 8-bit roundings: the scaled source and the share of the pixel kept.
                    ASSERT_NEAR(channel(pixel, shift), exact, 1.5)
                        << std::hex << colour << " over " << under << " at " << std::dec << coverage;
                }
            }
}

TEST(PixelBlend, RectanglesCoverTheAreaOfEachPixel) {
    struct Case {
        double left, top, right, bottom;
        int x, y;
        double covered;  // share of pixel (x, y)
    };
    const Case cases[] = {
        {1, 1, 3, 3, 1, 1, 1.0},         {1, 1, 3, 3, 3, 1, 0.0},         {1.25, 0.5, 3.5, 2, 1, 0, 0.375},
        {1.25, 0.5, 3.5, 2, 3, 1, 0.5},  {1.25, 0.5, 3.5, 2, 2, 1, 1.0},  {2.2, 2.2, 2.7, 2.6, 2, 2, 0.2},
        {-5, -5, 0.5, 0.5, 0, 0, 0.25},  {3.5, 3.5, 9, 9, 3, 3, 0.25},    {0, 0, 4, 4, 3, 3, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> memory(16, 0xFF000000);
        fillRectanglePixels(PixelBuffer{memory.data(), 4, 4, 4}, c.left, c.top, c.right, c.bottom, 0xFFFFFFFF);
        EXPECT_NEAR(channel(memory[c.y * 4 + c.x], 8), 255 * c.covered, 1.0)
            << c.left << "," << c.top << " - " << c.right << "," << c.bottom << " at " << c.x << "," << c.y;
        EXPECT_EQ(memory[c.y * 4 + c.x] >> 24, 0xFFu);
    }
}

TEST(PixelBlend, PicturesAreLaidOverAndCutToTheBuffer) {
    std::vector<std::uint32_t> memory(5 * 4, 0xFF102030);
    const std::uint32_t opaque = 0xFFC08040;
    const std::uint32_t half = 0x80402010;  // premultiplied
    const std::vector<std::uint32_t> picture = {opaque, half, 0, opaque, opaque, half};  // 3 x 2
    const PixelPicture laid{picture.data(), 3, 2};
    // Its runs: the ink of each row, opaque and translucent apart, transparent pixels left out.
    const std::vector<PictureRun> runs = pictureRuns(laid);
    ASSERT_EQ(runs.size(), 4u);
    const PictureRun expected[] = {{0, 0, 1, true}, {0, 1, 2, false}, {1, 0, 2, true}, {1, 2, 3, false}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(runs[i].y, expected[i].y) << i;
        EXPECT_EQ(runs[i].x0, expected[i].x0) << i;
        EXPECT_EQ(runs[i].x1, expected[i].x1) << i;
        EXPECT_EQ(runs[i].opaque, expected[i].opaque) << i;
    }
    // Placed with its left column outside the buffer and a row of gap above it.
    blendPictureRuns(PixelBuffer{memory.data(), 5, 4, 5}, laid, runs, -1, 3);
    EXPECT_EQ(memory[3 * 5 + 0], half + scaleChannels(0xFF102030, 0xFF - 0x80)) << "translucent blends";
    EXPECT_EQ(memory[3 * 5 + 1], 0xFF102030u) << "transparent leaves the pixel";
    EXPECT_EQ(memory[2 * 5 + 0], 0xFF102030u) << "above the picture";
    EXPECT_EQ(memory[3 * 5 + 2], 0xFF102030u) << "right of the picture";
    // Its second row fell below the buffer; nothing else changed.
    int changed = 0;
    for (const std::uint32_t pixel : memory) changed += pixel != 0xFF102030u;
    EXPECT_EQ(changed, 1);
}

// Cairo lays an opaque colour with coverage a over a pixel d as lerp8x4 (cairo-image-compositor.c):
// each channel s * a and d * (255 - a), both rounded with 0x7f, added. Its picture on transparent
// pixels, laid over d with the same rounding, gives exactly that, for every coverage.
TEST(PixelBlend, AKeptPictureOfAnOpaqueColourLaysOverAsCairoLerps) {
    // Cairo's mul8x2_8 on each channel: (c * a + 0x7f) / 255, rounded as (t + (t >> 8)) >> 8.
    const auto mul = [](std::uint32_t c, std::uint32_t a) {
        const std::uint32_t t = c * a + 0x7f;
        return ((t + (t >> 8)) >> 8) & 0xFF;
    };
    const auto lerp = [&mul](std::uint32_t s, std::uint32_t a, std::uint32_t d) {
        std::uint32_t out = 0;
        for (const int shift : {0, 8, 16, 24}) {
            out |= (mul((s >> shift) & 0xFF, a) + mul((d >> shift) & 0xFF, 255 - a)) << shift;
        }
        return out;
    };
    for (const std::uint32_t source : {0xFF89D6C1u, 0xFF355657u, 0xFFEDF2E2u, 0xFFFFFFFFu}) {
        for (const std::uint32_t d : {0xFF122431u, 0xFF1C373Bu, 0xFF000000u, 0xFFFFFFFFu, 0xFF487B7Eu}) {
            for (std::uint32_t a = 0; a <= 255; ++a) {
                std::uint32_t pixel = d;
                const std::uint32_t kept = lerp(source, a, 0);
                const std::vector<std::uint32_t> picture = {kept};
                const PixelPicture laid{picture.data(), 1, 1};
                blendPictureRuns(PixelBuffer{&pixel, 1, 1, 1}, laid, pictureRuns(laid), 0, 0, BlendRounding::CairoLerp);
                ASSERT_EQ(pixel, lerp(source, a, d)) << std::hex << source << " over " << d << " at " << std::dec << a;
            }
        }
    }
}

// The surface's own polygon fill covers each pixel by its share of the polygon: exactly across,
// on sixteen sub-rows down. A square on half pixels, and a triangle's diagonal edge.
TEST(PixelBlend, PolygonsCoverEachPixelByItsShare) {
    std::vector<std::uint32_t> memory(6 * 5, 0xFF000000);
    const PixelBuffer buffer{memory.data(), 6, 5, 6};
    const double square[] = {1.5, 1.0, 3.5, 1.0, 3.5, 3.0, 1.5, 3.0};
    fillPolygonPixels(buffer, square, 4, 0xFFFFFFFF);
    const auto level = [&](int x, int y) { return static_cast<int>((memory[y * 6 + x] >> 8) & 0xFF); };
    EXPECT_NEAR(level(1, 1), 128, 1);
    EXPECT_EQ(level(2, 1), 255);
    EXPECT_NEAR(level(3, 2), 128, 1);
    EXPECT_EQ(level(2, 3), 0);
    EXPECT_EQ(level(0, 2), 0);
    std::fill(memory.begin(), memory.end(), 0xFF000000);
    const double triangle[] = {0.0, 0.0, 4.0, 0.0, 0.0, 4.0};  // the diagonal halves pixels (i, 3 - i)
    fillPolygonPixels(buffer, triangle, 3, 0xFFFFFFFF);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(level(i, 3 - i), 128, 1) << i;
    EXPECT_EQ(level(0, 0), 255);
    EXPECT_EQ(level(3, 3), 0);
}

// A line covers the pixels it passes by the band it sweeps there: a horizontal one on half pixels
// fills its row and halves the rows beside it; a slanted or steep one, wholly inside the picture,
// lays down its length times its width in all; one beyond the edge is cut there.
TEST(PixelBlend, LinesCoverTheBandTheySweep) {
    std::vector<std::uint32_t> memory(20 * 20, 0xFF000000);
    const PixelBuffer buffer{memory.data(), 20, 20, 20};
    const auto level = [&](int x, int y) { return static_cast<int>((memory[y * 20 + x] >> 8) & 0xFF); };
    const auto clear = [&] { std::fill(memory.begin(), memory.end(), 0xFF000000); };
    drawLinePixels(buffer, 2.0, 5.0, 12.0, 5.0, 2.0, 0xFFFFFFFF);  // rows 4 and 5, columns 2 to 11
    EXPECT_EQ(level(2, 4), 255);
    EXPECT_EQ(level(11, 5), 255);
    EXPECT_EQ(level(12, 5), 0);
    EXPECT_EQ(level(5, 3), 0);
    EXPECT_EQ(level(5, 6), 0);
    clear();
    drawLinePixels(buffer, 2.0, 5.5, 12.0, 5.5, 1.0, 0xFFFFFFFF);  // row 5 exactly
    EXPECT_EQ(level(6, 5), 255);
    EXPECT_EQ(level(6, 4), 0);
    struct Line {
        double x1, y1, x2, y2, width;
    };
    for (const Line& line : {Line{3.2, 4.1, 15.7, 9.3, 1.15}, Line{8.4, 2.2, 10.1, 17.6, 1.0}, Line{16.5, 3.5, 3.5, 16.5, 2.0}}) {
        clear();
        drawLinePixels(buffer, line.x1, line.y1, line.x2, line.y2, line.width, 0xFFFFFFFF);
        double covered = 0;
        for (int i = 0; i < 20 * 20; ++i) covered += level(i % 20, i / 20) / 255.0;
        EXPECT_NEAR(covered, std::hypot(line.x2 - line.x1, line.y2 - line.y1) * line.width, 0.15 * line.width)
            << line.x1 << "," << line.y1;
    }
    clear();
    drawLinePixels(buffer, -5.0, 10.5, 25.0, 10.5, 1.0, 0xFFFFFFFF);
    EXPECT_EQ(level(0, 10), 255);
    EXPECT_EQ(level(19, 10), 255);
}

TEST(PixelBlend, PremultipliedColoursRoundAsCairoDoes) {
    EXPECT_EQ(premultipliedColour(0xFFEDF2E2), 0xFFEDF2E2u);
    EXPECT_EQ(premultipliedColour(0x00FFFFFF), 0x00000000u);
    // 0x32 alpha: each channel c * 50 / 255 through 16 bits, truncated to its top byte.
    EXPECT_EQ(premultipliedColour(0x32A1D8D2), 0x321F2A29u);
}

}  // namespace
