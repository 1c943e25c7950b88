// The off-screen bitmap on a Cairo image surface (32-bit ARGB) with the Cairo drawing surface over
// it, and PNG output through Cairo's encoder.
//
// Depends on Cairo, the Cairo drawing surface (cairo_surface_native.cpp) and the replacing file
// (replacing_file_native.cpp).
//
// Limits: Cairo limits a side to 32767 pixels. Saving needs write access to the directory of the
// real target (after symbolic links) for the temporary file.
#include <cairo.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "page/surface/bitmap_surface.h"
#include "page/surface/cairo_surface.h"
#include "page/surface/replacing_file.h"

struct BitmapSurface {
    void* mapping = nullptr;  // the pixels' own mapping, given back when the bitmap goes
    std::size_t mappingSize = 0;
    cairo_surface_t* image = nullptr;
    cairo_t* cairo = nullptr;
    CairoSurface drawing;
    DrawingSurface surface;
};

// Nothing to start: Cairo and Pango need no global set-up.
bool startDrawingLibrary() { return true; }
void stopDrawingLibrary() {}

namespace {

constexpr std::size_t HugePage = 2u << 20;

// The pixels in a mapping of their own, in whole huge pages where the system offers them: a page
// image is written whole at every paint, and 2 huge pages fault far faster than 750 small ones.
// The mapping is zero-filled, as a new bitmap must be, and goes back to the system with the bitmap.
unsigned char* mapPixels(std::size_t size, void*& mapping, std::size_t& mappingSize) {
    mappingSize = (size + HugePage - 1) / HugePage * HugePage + HugePage;  // room to align the start
    mapping = mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        mapping = nullptr;
        return nullptr;
    }
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapping);
    unsigned char* pixels = reinterpret_cast<unsigned char*>((start + HugePage - 1) / HugePage * HugePage);
    madvise(pixels, (size + HugePage - 1) / HugePage * HugePage, MADV_HUGEPAGE);  // a hint: failure is harmless
    return pixels;
}

}  // namespace

BitmapSurface* createBitmapSurface(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return nullptr;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, widthPx);
    if (stride <= 0) return nullptr;
    BitmapSurface* bitmap = new BitmapSurface;
    unsigned char* pixels = mapPixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(heightPx),
                                      bitmap->mapping, bitmap->mappingSize);
    if (pixels != nullptr) {
        bitmap->image = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, widthPx, heightPx, stride);
        bitmap->cairo = cairo_create(bitmap->image);
    }
    if (pixels == nullptr || cairo_surface_status(bitmap->image) != CAIRO_STATUS_SUCCESS ||
        cairo_status(bitmap->cairo) != CAIRO_STATUS_SUCCESS) {
        destroyBitmapSurface(bitmap);
        return nullptr;
    }
    bitmap->surface = cairoDrawingSurface(bitmap->drawing, bitmap->cairo);
    return bitmap;
}

void destroyBitmapSurface(BitmapSurface* bitmap) {
    if (bitmap == nullptr) return;
    if (bitmap->cairo != nullptr) cairo_destroy(bitmap->cairo);
    if (bitmap->image != nullptr) cairo_surface_destroy(bitmap->image);
    if (bitmap->mapping != nullptr) munmap(bitmap->mapping, bitmap->mappingSize);
    delete bitmap;
}

DrawingSurface bitmapDrawingSurface(BitmapSurface* bitmap) { return bitmap->surface; }

cairo_surface_t* bitmapCairoImage(BitmapSurface* bitmap) { return bitmap->image; }

Argb bitmapPixel(const BitmapSurface* bitmap, int x, int y) {
    cairo_surface_t* image = bitmap->image;
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(image) || y >= cairo_image_surface_get_height(image))
        return 0;
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    Argb stored = 0;
    std::memcpy(&stored, row + 4 * x, sizeof stored);  // native-endian ARGB, colour premultiplied
    const Argb alpha = stored >> 24;
    if (alpha == 0) return 0;
    auto unpremultiply = [alpha](Argb c) { return (c * 255 + alpha / 2) / alpha; };
    return (alpha << 24) | (unpremultiply((stored >> 16) & 0xFF) << 16) | (unpremultiply((stored >> 8) & 0xFF) << 8) |
           unpremultiply(stored & 0xFF);
}

namespace {

cairo_status_t writePngBytes(void* closure, const unsigned char* data, unsigned int length) {
    return writeReplacingFile(*static_cast<ReplacingFile*>(closure), data, length) ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool saveBitmapPng(BitmapSurface* bitmap, const char* path, std::string& error) {
    ReplacingFile file;
    if (!openReplacingFile(path, file, error)) return false;
    cairo_surface_flush(bitmap->image);
    if (bitmap->drawing.direct.pixelsChanged) {  // written behind Cairo's back
        cairo_surface_mark_dirty(bitmap->image);
        bitmap->drawing.direct.pixelsChanged = false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(bitmap->image, writePngBytes, &file);
    return commitReplacingFile(file, status == CAIRO_STATUS_SUCCESS ? "" : cairo_status_to_string(status), error);
}
