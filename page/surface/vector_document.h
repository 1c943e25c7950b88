// A page drawn as a vector document, SVG or PDF, through Cairo's SVG and PDF surfaces: the same
// drawing operations as on a bitmap, every shape a path (star dots as circles of their sizes), text
// as text where the format keeps it (PDF; Cairo's SVG keeps glyphs as outlines). One point of the
// document is one device pixel of the same page as a bitmap, so that it renders back at 72 dpi to
// the bitmap's size. The Windows build has no Cairo and makes no vector documents.
#pragma once
#include <string>

#include "page/surface/drawing_surface.h"

enum class VectorFormat { Svg, Pdf };

// The format an output name asks for: .svg or .pdf at its end, in any case; false for any other.
bool vectorFormatOf(const char* path, VectorFormat& format);

// False where the build makes no vector documents (Windows).
bool vectorDocumentsAvailable();

struct VectorDocument;

// A document of width x height points written to path (UTF-8) when it is finished, through a
// temporary file beside the target as the bitmap's PNG is (bitmap_surface.h: links followed, only
// a regular file replaced). Null with error set when it cannot be begun.
VectorDocument* beginVectorDocument(VectorFormat format, int width, int height, const char* path, std::string& error);

// The surface drawing into the document; valid until it is finished.
DrawingSurface vectorDrawingSurface(VectorDocument* document);

// Ends the page, writes the document and replaces the target; releases the document either way.
// False with error set to a message naming the path when anything failed, and then no file is left
// behind.
bool finishVectorDocument(VectorDocument* document, std::string& error);
