// The DrawingSurface realised on a Cairo context, with Pango for text (cairo_surface_native.cpp).
// Native builds only. Declares the Cairo context type itself so that users need not include cairo.h.
//
// When the context draws into a 32-bit ARGB image surface under a uniform scale, small dots,
// clears, rectangles and the gradient ellipse go straight into the image's pixels, and the disc
// clip is set only for operations that cross its rim (direct_pixels.h); the picture stays Cairo's
// but for the dots' own rasterisation.
//
// Limits: the operations use the context's current transformation; a clip the context holds
// before binding turns the direct pixel writes off. Everything else (colour, pen, font) is set
// per call. A context in an error state draws nothing.
#pragma once
#include "page/surface/direct_pixels.h"
#include "page/surface/drawing_surface.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
struct BitmapSurface;

struct CairoSurface {
    cairo_t* cairo = nullptr;  // not owned
    DirectPixels direct;       // the target's pixels, transform and clips not yet undone
};

// Binds the surface record to the context (anti-aliased drawing) and returns the DrawingSurface
// over it. The record must outlive every use of the returned surface.
DrawingSurface cairoDrawingSurface(CairoSurface& surface, cairo_t* cairo);

// The 32-bit ARGB image under an off-screen bitmap (bitmap_surface.h), for a window to copy.
cairo_surface_t* bitmapCairoImage(BitmapSurface* bitmap);
