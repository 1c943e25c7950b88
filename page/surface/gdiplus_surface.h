// The DrawingSurface realised on a GDI+ Graphics object through the flat API
// (gdiplus_surface_win32.cpp). Windows builds only. Names the Graphics type without including
// windows.h or gdiplus.h.
//
// Limits: the caller creates and deletes the Graphics object (over an off-screen bitmap or a
// memory device context holding a 32-bpp DIB section: other bitmaps lose anti-aliasing under
// some GDI+ implementations) and starts GDI+ beforehand.
#pragma once
#include <vector>

#include "page/surface/drawing_surface.h"

namespace Gdiplus {
class GpGraphics;
}

struct GdiplusSurface {
    Gdiplus::GpGraphics* graphics = nullptr;  // not owned
    std::vector<unsigned> savedStates;        // GraphicsState values of clipToEllipse, innermost last
};

// Binds the surface record to the graphics, turns on anti-aliased shapes and text, and returns the
// DrawingSurface over it. The record must outlive every use of the returned surface.
DrawingSurface gdiplusDrawingSurface(GdiplusSurface& surface, Gdiplus::GpGraphics* graphics);

// Drops the generic sans-serif family kept for the text fallback; call before GdiplusShutdown.
void releaseGdiplusFontFallback();
