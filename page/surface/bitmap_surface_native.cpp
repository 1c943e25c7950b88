// The off-screen bitmap on a Cairo image surface (32-bit ARGB) with the Cairo drawing surface over
// it, and PNG output through Cairo's encoder.
//
// Depends on Cairo, the Cairo drawing surface (cairo_surface_native.cpp) and POSIX file calls.
//
// Limits: Cairo limits a side to 32767 pixels. Saving needs write access to the directory of the
// real target (after symbolic links) for the temporary file.
#include <cairo.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "page/surface/bitmap_surface.h"
#include "page/surface/cairo_surface.h"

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

constexpr int LinkHopLimit = 40;  // as many links as Linux follows in one path

struct PngOutput {
    int fd;
    int error;  // errno of the first failed write, 0 while all went well
};

cairo_status_t writePngBytes(void* closure, const unsigned char* data, unsigned int length) {
    PngOutput& out = *static_cast<PngOutput*>(closure);
    while (length > 0) {
        const ssize_t written = write(out.fd, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            out.error = errno;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

// Follows the symbolic links of path to the file they end at, which need not exist yet (a link to
// a new file). Each link's text counts from the directory that holds the link, as the system reads
// it. False with errno set when a link cannot be read or the chain does not end.
bool followSymbolicLinks(const std::string& path, std::string& real) {
    real = path;
    for (int hops = 0; hops <= LinkHopLimit; ++hops) {
        struct stat status;
        if (lstat(real.c_str(), &status) != 0) return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) return true;
        std::vector<char> link(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : PATH_MAX) + 1);
        const ssize_t length = readlink(real.c_str(), link.data(), link.size());
        if (length < 0) return false;
        if (static_cast<std::size_t>(length) >= link.size()) {  // the link changed while it was read
            errno = ENAMETOOLONG;
            return false;
        }
        const std::string text(link.data(), static_cast<std::size_t>(length));
        const std::size_t slash = real.rfind('/');
        real = (!text.empty() && text[0] == '/') || slash == std::string::npos ? text : real.substr(0, slash + 1) + text;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

bool saveBitmapPng(BitmapSurface* bitmap, const char* path, std::string& error) {
    // A symbolic link is followed, so that its target gets the picture and the link stays; and only
    // a regular file is replaced: renaming onto a device, fifo or folder would swap it for a file.
    std::string target;
    if (!followSymbolicLinks(path, target)) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat existing;
    if (stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        error = std::string("cannot write ") + path + ": not a regular file";
        return false;
    }
    // The temporary name shares the real target's directory so that rename replaces it at once.
    std::vector<char> temporary(target.begin(), target.end());
    for (const char c : std::string(".tmp-XXXXXX")) temporary.push_back(c);
    temporary.push_back('\0');
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = std::string("cannot write ") + path + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give the picture the permissions a new file normally gets.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);

    PngOutput out{fd, 0};
    cairo_surface_flush(bitmap->image);
    if (bitmap->drawing.direct.pixelsChanged) {  // written behind Cairo's back
        cairo_surface_mark_dirty(bitmap->image);
        bitmap->drawing.direct.pixelsChanged = false;
    }
    const cairo_status_t status = cairo_surface_write_to_png_stream(bitmap->image, writePngBytes, &out);
    std::string failure;
    if (status != CAIRO_STATUS_SUCCESS)
        failure = out.error != 0 ? std::strerror(out.error) : cairo_status_to_string(status);
    else if (fsync(fd) != 0)
        failure = std::strerror(errno);
    if (close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (failure.empty() && std::rename(temporary.data(), target.c_str()) != 0) failure = std::strerror(errno);
    if (!failure.empty()) {
        unlink(temporary.data());
        error = std::string("cannot write ") + path + ": " + failure;
        return false;
    }
    return true;
}
