// The DrawingSurface realised on a GDI+ Graphics object through the flat API
// (gdiplus_surface_win32.cpp). Windows builds only. Names the Graphics type without including
// windows.h or gdiplus.h.
//
// Given the pixels the Graphics draws into, small dots (anti-aliased by the surface itself, also
// where GDI+ draws shapes without anti-aliasing), clears, rectangles and the gradient ellipse go
// straight into them; without pixels every operation goes through GDI+. Either way the disc clip
// is set only for operations that cross its rim (direct_pixels.h).
//
// Limits: the caller creates and deletes the Graphics object (over an off-screen bitmap or a
// memory device context holding a 32-bpp DIB section: other bitmaps lose anti-aliasing under
// some GDI+ implementations) and starts GDI+ beforehand. The pixels must be the very memory the
// Graphics draws into, premultiplied or opaque 32-bit, and the Graphics must hold no clip.
#pragma once
#include "page/surface/direct_pixels.h"
#include "page/surface/drawing_surface.h"
#include "page/surface/pixel_buffer.h"

namespace Gdiplus {
class GpGraphics;
}

struct GdiplusSurface {
    Gdiplus::GpGraphics* graphics = nullptr;  // not owned
    DirectPixels direct;                      // the pixels, transform and clips not yet undone
};

// Binds the surface record to the graphics, turns on anti-aliased shapes and text, and returns the
// DrawingSurface over it. The record must outlive every use of the returned surface.
// pixels: the memory the Graphics draws into, when the caller can reach it. The main window
// passes its DIB section's bits (from CreateDIBSection) with the client width and height and a
// stride of the width; the off-screen bitmap passes the buffer it gave GdipCreateBitmapFromScan0.
DrawingSurface gdiplusDrawingSurface(GdiplusSurface& surface, Gdiplus::GpGraphics* graphics,
                                     const PixelBuffer& pixels = PixelBuffer{});

// Drops the families kept for the text fallback; call before GdiplusShutdown.
void releaseGdiplusFontFallback();
