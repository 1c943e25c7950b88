// An off-screen bitmap the painters draw into through a DrawingSurface, saved as PNG. It serves the
// command-line companion and the tests; the main window draws into its own off-screen bitmap.
//
// Realised with Cairo and Pango natively (bitmap_surface_native.cpp) and with GDI+ on Windows
// (bitmap_surface_win32.cpp). Portable: includes no platform header.
//
// Limits: 32-bit ARGB only; the bitmap starts fully transparent, so painters clear it first; one
// thread at a time.
#pragma once
#include <string>

#include "page/surface/drawing_surface.h"

struct BitmapSurface;

// Starts and stops the drawing library (GDI+ with version 1 and its background thread on Windows;
// nothing natively). Calls nest: the library stops with the last matching stop. Bitmaps and
// surfaces must be destroyed before the last stop.
bool startDrawingLibrary();
void stopDrawingLibrary();

// A transparent bitmap of the given size in device pixels, or nullptr when the size is not
// positive or the bitmap cannot be made.
BitmapSurface* createBitmapSurface(int widthPx, int heightPx);
// Releases the bitmap; nullptr is allowed.
void destroyBitmapSurface(BitmapSurface* bitmap);

// The surface drawing into the bitmap: one unit is one pixel until scaleWorld, anti-aliased.
// Valid as long as the bitmap.
DrawingSurface bitmapDrawingSurface(BitmapSurface* bitmap);

// The colour of one pixel, alpha not premultiplied; 0 outside the bitmap.
Argb bitmapPixel(const BitmapSurface* bitmap, int x, int y);

// Writes the bitmap as PNG to the path (UTF-8). It goes to a temporary file beside the target,
// which then replaces the target, so a failure never leaves a partial file behind. A symbolic link
// is followed: the file it leads to is the target, and the link stays. An existing target that is
// not a regular file (a device such as /dev/full or NUL, a folder, a fifo or pipe) is refused and
// left as it was. On failure returns false and sets error to a message naming the path.
bool saveBitmapPng(BitmapSurface* bitmap, const char* path, std::string& error);
