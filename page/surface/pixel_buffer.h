// The pixels of a 32-bit off-screen bitmap as the surface writes them directly: premultiplied
// ARGB in native byte order (Cairo's ARGB32, GDI+'s 32bppPARGB, a 32-bpp DIB section), rows top
// down. And the few blends done on them: a colour through a coverage mask, rectangles, and a
// premultiplied picture laid over them.
//
// The arithmetic is pixman's (the OVER operator with 8-bit rounding of every product), so that a
// coverage equal to the library's gives the library's pixel.
//
// fillRectanglePixels and blendPictureRuns cut what they draw to the buffer; blendPixel is handed a
// pixel its caller has found inside it.
#pragma once
#include <cstdint>
#include <vector>

#include "page/surface/drawing_surface.h"

struct PixelBuffer {
    std::uint32_t* pixels = nullptr;  // first pixel of the top row; nullptr: no direct access
    int width = 0;
    int height = 0;
    int stride = 0;                   // pixels from one row to the next
};

// A premultiplied picture owned by its user, for laying over a buffer.
struct PixelPicture {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

// The premultiplied form of a colour as Cairo makes it (through 16-bit channels).
std::uint32_t premultipliedColour(Argb colour);

// x * a / 255 for each of the four 8-bit channels of x, rounded as pixman rounds.
inline std::uint32_t scaleChannels(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & 0x00FF00FFu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// The same with Cairo's rounding for opaque colours (its spans compositor's lerp, which adds 0x7f
// before the division by 255 where pixman adds 0x80).
inline std::uint32_t scaleChannelsAsCairoLerps(std::uint32_t x, std::uint32_t a) {
    std::uint32_t rb = (x & 0x00FF00FFu) * a + 0x007F007Fu;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    std::uint32_t ag = ((x >> 8) & 0x00FF00FFu) * a + 0x007F007Fu;
    ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ag;
}

// The premultiplied colour source laid over the pixel with the given coverage (0..255).
inline void blendPixel(std::uint32_t& pixel, std::uint32_t source, std::uint32_t coverage) {
    const std::uint32_t s = coverage == 255 ? source : scaleChannels(source, coverage);
    const std::uint32_t alpha = s >> 24;
    pixel = alpha == 255 ? s : s + scaleChannels(pixel, 255 - alpha);
}

// Every pixel set to the premultiplied colour.
void fillAllPixels(const PixelBuffer& buffer, std::uint32_t source);

// The rectangle [left, right) x [top, bottom) in pixel coordinates (pixel i spans i to i + 1),
// covered by the colour with each pixel's covered area, cut to the buffer.
void fillRectanglePixels(const PixelBuffer& buffer, double left, double top, double right, double bottom,
                         Argb colour);

// The polygon through count points (xy holding x0, y0, x1, y1, ... in pixel coordinates, where pixel
// i spans i to i + 1) filled with the colour by the even-odd rule, anti-aliased: each pixel covered
// by its share of the polygon, measured exactly across and on 16 sub-rows down; cut to the buffer.
void fillPolygonPixels(const PixelBuffer& buffer, const double* xy, int count, Argb colour);

// A straight line from (x1, y1) to (x2, y2) in pixel coordinates, width pixels across, anti-aliased:
// along its major axis each column (or row) of pixels it passes is covered by the band the line
// sweeps there, its ends cut square to that axis; cut to the buffer. For the thin lines of a chart
// (a pixel or two wide) this is what the line covers to within a few levels, at a fraction of a
// general polygon's cost.
void drawLinePixels(const PixelBuffer& buffer, double x1, double y1, double x2, double y2, double width, Argb colour);

// A run of a picture's row that is not fully transparent: pixels [x0, x1) of row y, opaque when
// every one of them is.
struct PictureRun {
    int y = 0;
    int x0 = 0;
    int x1 = 0;
    bool opaque = false;
};

// The picture's runs, row by row, so that laying the picture over a buffer costs its ink only.
std::vector<PictureRun> pictureRuns(const PixelPicture& picture);

// How the library rounds when it lays a shape over the page: pixman's OVER, or Cairo's lerp of an
// opaque colour (scaleChannelsAsCairoLerps). A picture of the shape on transparent pixels, laid
// over the page with the same rounding, gives the library's pixels.
enum class BlendRounding { Pixman, CairoLerp };

// The runs of the picture laid over the buffer with the picture's top-left pixel at (left, top):
// opaque runs copied, the others blended, cut to the buffer.
void blendPictureRuns(const PixelBuffer& buffer, const PixelPicture& picture, const std::vector<PictureRun>& runs,
                      int left, int top, BlendRounding rounding = BlendRounding::Pixman);
