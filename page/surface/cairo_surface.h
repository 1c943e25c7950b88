// The DrawingSurface realised on a Cairo context, with Pango for text (cairo_surface_native.cpp).
// Native builds only. Declares the Cairo context type itself so that users need not include cairo.h.
//
// Limits: the operations use the context's current transformation and clip; everything else
// (colour, pen, font) is set per call. A context in an error state draws nothing.
#pragma once
#include "page/surface/drawing_surface.h"

typedef struct _cairo cairo_t;

struct CairoSurface {
    cairo_t* cairo = nullptr;  // not owned
    int savedClips = 0;        // clipToEllipse calls not yet undone by restoreClip
};

// Binds the surface record to the context (anti-aliased drawing) and returns the DrawingSurface
// over it. The record must outlive every use of the returned surface.
DrawingSurface cairoDrawingSurface(CairoSurface& surface, cairo_t* cairo);
