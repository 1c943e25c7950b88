// What the Cairo and GDI+ realisations share to draw quickly without changing the picture:
//  - the world transform and the ellipse clips in device pixels, so that an operation whose
//    bounds lie wholly inside the clip's ellipse is drawn without the clip (a clipped fill costs
//    the library a mask), one wholly outside it is not drawn at all, and only one that crosses
//    the rim goes through the clip, which is set in the library only then;
//  - drawing straight into the bitmap's pixels, when the realisation can reach them: star dots
//    from the coverage masks of dot_sprites.h (anti-aliased whatever the library does with
//    shapes), clears and solid rectangles, and a picture the library rasterised earlier.
//
// Device space is the library's: device = world * scale + offset. Pixel coordinates, in which
// pixel i spans i to i + 1, are device coordinates plus gridShift (GDI+ centres its pixels on
// whole device coordinates, Cairo on halves).
//
// Limits: only a uniform scale with a translation is followed; under any other transform, or
// without pixels, or while processGlobals.paintShortcutsOff is set, every operation goes to the
// library and clips are set as soon as asked for.
#pragma once
#include <cstdint>
#include <vector>

#include "page/surface/drawing_surface.h"
#include "page/surface/pixel_buffer.h"
#include "page/surface/surface_caches.h"

struct WorldScale {
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    bool operator==(const WorldScale&) const = default;
};

struct DeviceBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};

// One clipToEllipse not yet undone.
struct ClipLevel {
    double cx = 0, cy = 0, rx = 0, ry = 0;  // the ellipse in device space
    bool empty = false;                     // a degenerate ellipse: nothing shows
    bool applied = false;                   // set in the library
    WorldScale transform;                   // the transform at the save, restored with it
    std::uint32_t libraryState = 0;         // the library's handle of the saved state (GDI+)
};

enum class ClipNeed {
    None,    // draw without the clip
    Clip,    // draw with the clip set in the library
    Hidden,  // nothing of it shows
};

struct DirectPixels {
    PixelBuffer pixels;                 // no pixels: only the clip decisions apply
    bool transformKnown = false;        // a uniform scale and translation, held in transform
    WorldScale transform;
    double gridShift = 0.0;
    bool clipByPixelCentres = false;    // the library clips whole pixels by their centres (GDI+)
    BlendRounding solidRounding = BlendRounding::Pixman;  // how the library lays an opaque colour over
    std::vector<ClipLevel> clips;       // innermost last
    // Called before the first pixel write after library drawing, so that it has reached the pixels.
    void (*finishLibraryDrawing)(void* context) = nullptr;
    void* context = nullptr;
    bool libraryDrew = true;            // library drawing may not have reached the pixels yet
    bool pixelsChanged = false;         // pixels written since the library last drew
};

// Whether the shortcuts apply at all: a known transform and the reference mode off.
bool shortcutsApply(const DirectPixels& direct);

// The box in device space, grown by grow world units on every side.
DeviceBox deviceBoxOf(const DirectPixels& direct, float x, float y, float width, float height, float grow);

// How an operation with these device bounds must be drawn under the innermost clip.
ClipNeed clipNeedFor(const DirectPixels& direct, const DeviceBox& bounds);

// Records a clipToEllipse (the library's state already saved, its handle in libraryState);
// true when the clip must be set in the library at once.
bool pushClip(DirectPixels& direct, float x, float y, float width, float height, std::uint32_t libraryState);

// Records a scaleWorld(scale) prepended to the world transform.
void scaleTransform(DirectPixels& direct, float scale);

// Draws the filled ellipse in the box into the pixels when it is a small circle; false when the
// library must draw it. Nothing is drawn for a hidden or degenerate circle.
bool fillDotDirectly(DirectPixels& direct, float x, float y, float width, float height, Argb colour);

// Clears the pixels to the colour outside any clip; false when the library must.
bool clearDirectly(DirectPixels& direct, Argb colour);

// Fills the rectangle into the pixels unless it crosses the clip's rim; false when the library must.
bool fillRectangleDirectly(DirectPixels& direct, float x, float y, float width, float height, Argb colour);

// Fills the polygon into the pixels (fillPolygonPixels) when it lies wholly inside the clip, for a
// library that fills large shapes slowly (GDI+ under Wine takes milliseconds for the Moon's disc in
// the 1-degree field; Cairo is quicker than this). False when the library must fill it.
bool fillPolygonDirectly(DirectPixels& direct, const float* xy, int count, Argb colour);

// Draws the line, penWidth world units wide, into the pixels (drawLinePixels) when it lies wholly
// inside the clip: the library's stroker costs a short line far more than the pixels it covers
// (the chart's constellation figures were a third of a full-sky paint). Nothing is drawn for a
// hidden line; false when the library must draw it.
bool drawLineDirectly(DirectPixels& direct, float x1, float y1, float x2, float y2, Argb colour, float penWidth);

// The bounds of a polygon of count points (x0, y0, x1, y1, ...) in world units; drawable when it
// has at least three points, all finite.
struct PolygonBounds {
    bool drawable = false;
    float left = 0, top = 0, right = 0, bottom = 0;
};
PolygonBounds polygonBounds(const float* xy, int count);

// A gradient ellipse as a surface is asked to fill it, in world units: the ellipse in the box,
// filled with the linear gradient from colour1 at (x1, y1) to colour2 at (x2, y2), tiled beyond.
struct GradientEllipse {
    float x, y, width, height;
    float x1, y1;
    Argb colour1;
    float x2, y2;
    Argb colour2;
};

// Whether it draws anything: a finite box of positive size and finite ends apart (GDI+ refuses a
// gradient whose ends coincide, so both realisations draw nothing then).
bool gradientEllipseDraws(const GradientEllipse& ellipse);

// Draws the ellipse as the library draws it on the page into the premultiplied picture of
// width x height pixels whose top-left pixel is pixel (left, top) of the page, zeroed beforehand;
// false when it could not.
using GradientRasteriser = bool (*)(void* context, const GradientEllipse& ellipse, std::uint32_t* pixels, int left,
                                    int top, int width, int height);

// Lays the ellipse into the pixels from the picture the library rasterised of it once (through
// rasterise, again only when its device geometry or colours change), when it lies wholly inside
// the clip; false when the library must draw it on the page. The picture is the process's one
// kept gradient ellipse (surface_caches.h); one too large to keep is left to the library.
bool fillGradientEllipseDirectly(DirectPixels& direct, const GradientEllipse& ellipse, GradientRasteriser rasterise,
                                 void* context);

// An ellipse stroked as a surface is asked to stroke it, in world units.
struct StrokedEllipse {
    float x, y, width, height;
    Argb colour;
    float penWidth;
};

// Strokes the ellipse as the library strokes it on the page into the premultiplied picture of
// width x height pixels whose top-left pixel is pixel (left, top) of the page, zeroed beforehand;
// false when it could not.
using StrokeRasteriser = bool (*)(void* context, const StrokedEllipse& ellipse, std::uint32_t* pixels, int left,
                                  int top, int width, int height);

// Only ellipses at least this many device pixels across are kept: the chart's rim and altitude
// circles, drawn at the same place on every paint, not the small rings that move with the sky.
inline constexpr double SmallestKeptStroke = 48.0;

// Lays a large stroked ellipse of an opaque colour into the pixels from the picture the library
// rasterised of it once
// (through rasterise, again only when its device geometry, pen or colour change; the last
// KeptStrokedEllipses are kept), when it lies wholly inside the clip; false when the library must
// stroke it on the page. The library's own OVER of the stroke's coverage and the picture's laid
// over the page give the same pixels with the library's rounding for an opaque colour (a
// translucent one GDI+ blends with a rounding of its own, so the library strokes it on the page).
bool strokeEllipseDirectly(DirectPixels& direct, const StrokedEllipse& ellipse, StrokeRasteriser rasterise,
                           void* context);

// Flushes the library's drawing into the pixels if needed and marks them written.
void beginPixelWrites(DirectPixels& direct);
