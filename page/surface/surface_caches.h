// What the bitmap realisations keep between paints: only what they derive from identical inputs,
// never drawn page content. The dot coverage masks, the last gradient ellipse as the library
// rasterised it for one device geometry and pair of colours, and the last few large stroked
// ellipses (the chart's rim and altitude circles) likewise. Reached through processGlobals and made
// on first use.
#pragma once
#include <cstdint>
#include <vector>

#include "page/surface/dot_sprites.h"
#include "page/surface/drawing_surface.h"
#include "page/surface/pixel_buffer.h"

// The gradient ellipse's inputs in the library's device space, exactly as given.
struct GradientEllipseKey {
    double left = 0, top = 0, width = 0, height = 0;  // the ellipse's box
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;           // the gradient's ends
    Argb colour1 = 0, colour2 = 0;
    bool operator==(const GradientEllipseKey&) const = default;
};

// A stroked ellipse's inputs in the library's device space, exactly as given.
struct StrokedEllipseKey {
    double left = 0, top = 0, width = 0, height = 0;  // the ellipse's box
    double penWidth = 0;
    Argb colour = 0;
    bool operator==(const StrokedEllipseKey&) const = default;
};

// A shape as the library rasterised it onto transparent pixels, and the runs of its ink.
struct KeptPicture {
    int left = 0;  // the picture's top-left pixel in the bitmap
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // premultiplied, width * height
    std::vector<PictureRun> runs;

    PixelPicture picture() const { return {pixels.data(), width, height}; }
};

struct GradientEllipsePicture {
    bool made = false;
    GradientEllipseKey key;
    KeptPicture kept;
};

struct StrokedEllipsePicture {
    bool made = false;
    StrokedEllipseKey key;
    KeptPicture kept;
};

// The full chart strokes three large ellipses (two altitude circles and the rim); one more slot
// holds the rim of the other focus state.
inline constexpr int KeptStrokedEllipses = 4;

struct SurfaceCaches {
    DotSprites dots;
    GradientEllipsePicture gradientEllipse;
    StrokedEllipsePicture strokedEllipses[KeptStrokedEllipses];
    int nextStrokedEllipse = 0;  // the slot a new one replaces
};

// The process's caches, made on first use.
SurfaceCaches& surfaceCaches();
// Drops them (the next use makes them again).
void releaseSurfaceCaches();
