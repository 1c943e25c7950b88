// The off-screen bitmap as a GDI+ bitmap (32-bit premultiplied ARGB) with the GDI+ drawing surface
// over its Graphics object, PNG output through GDI+'s PNG encoder, and GDI+ start-up for programs
// that have no start-up of their own.
//
// Depends on GDI+ (gdiplus.dll), the GDI+ drawing surface (gdiplus_surface_win32.cpp) and the Win32
// file and text-conversion calls.
//
// Limits: a GDI+ bitmap, not a device-dependent one, so that shapes and text stay anti-aliased
// everywhere. Saving needs write access to the target's folder for the temporary file.
#include <windows.h>
#include <objidl.h>  // PROPID and IStream, left out by WIN32_LEAN_AND_MEAN
#include <gdiplus.h>

#include <cwchar>
#include <string>
#include <vector>

#include "page/surface/bitmap_surface.h"
#include "page/surface/gdiplus_surface.h"
#include "page/surface/utf8_text.h"
#include "sky/base/process_globals.h"

namespace gp = Gdiplus::DllExports;

struct BitmapSurface {
    Gdiplus::GpBitmap* bitmap = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    int width = 0;
    int height = 0;
    GdiplusSurface drawing;
    DrawingSurface surface;
};

namespace {

// The Windows message for a Win32 error code, in UTF-8 and without the final line break.
std::string systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? utf8FromWide(text) : "Windows error " + std::to_string(code);
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

bool wideFromUtf8(const char* text, std::wstring& wide) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (length <= 0) return false;
    wide.assign(static_cast<std::size_t>(length), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, wide.data(), length) != length) return false;
    wide.pop_back();  // the terminating zero
    return true;
}

bool findPngEncoder(CLSID& encoder) {
    UINT count = 0;
    UINT bytes = 0;
    if (gp::GdipGetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || count == 0) return false;
    // The codec records are followed by the strings they point to, all in one block.
    std::vector<Gdiplus::ImageCodecInfo> block(bytes / sizeof(Gdiplus::ImageCodecInfo) + 1);
    if (gp::GdipGetImageEncoders(count, bytes, block.data()) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        if (block[i].MimeType != nullptr && std::wcscmp(block[i].MimeType, L"image/png") == 0) {
            encoder = block[i].Clsid;
            return true;
        }
    }
    return false;
}

}  // namespace

bool startDrawingLibrary() {
    if (processGlobals.drawingLibraryStarts == 0) {
        const Gdiplus::GdiplusStartupInput input;
        ULONG_PTR token = 0;
        if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return false;
        processGlobals.drawingLibraryToken = token;
    }
    ++processGlobals.drawingLibraryStarts;
    return true;
}

void stopDrawingLibrary() {
    if (processGlobals.drawingLibraryStarts == 0 || --processGlobals.drawingLibraryStarts > 0) return;
    releaseGdiplusFontFallback();
    Gdiplus::GdiplusShutdown(static_cast<ULONG_PTR>(processGlobals.drawingLibraryToken));
}

BitmapSurface* createBitmapSurface(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0) return nullptr;
    Gdiplus::GpBitmap* image = nullptr;
    // GDI+ allocates and zeroes the pixels itself: the bitmap starts transparent.
    if (gp::GdipCreateBitmapFromScan0(widthPx, heightPx, 0, PixelFormat32bppPARGB, nullptr, &image) != Gdiplus::Ok)
        return nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gp::GdipGetImageGraphicsContext(image, &graphics) != Gdiplus::Ok) {
        gp::GdipDisposeImage(image);
        return nullptr;
    }
    BitmapSurface* bitmap = new BitmapSurface;
    bitmap->bitmap = image;
    bitmap->graphics = graphics;
    bitmap->width = widthPx;
    bitmap->height = heightPx;
    bitmap->surface = gdiplusDrawingSurface(bitmap->drawing, graphics);
    return bitmap;
}

void destroyBitmapSurface(BitmapSurface* bitmap) {
    if (bitmap == nullptr) return;
    gp::GdipDeleteGraphics(bitmap->graphics);
    gp::GdipDisposeImage(bitmap->bitmap);
    delete bitmap;
}

DrawingSurface bitmapDrawingSurface(BitmapSurface* bitmap) { return bitmap->surface; }

Argb bitmapPixel(const BitmapSurface* bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return 0;
    Gdiplus::ARGB colour = 0;
    if (gp::GdipBitmapGetPixel(bitmap->bitmap, x, y, &colour) != Gdiplus::Ok) return 0;
    return colour;
}

bool saveBitmapPng(BitmapSurface* bitmap, const char* path, std::string& error) {
    std::wstring target;
    if (!wideFromUtf8(path, target)) {
        error = std::string("cannot write ") + path + ": the path is not valid UTF-8";
        return false;
    }
    CLSID encoder;
    if (!findPngEncoder(encoder)) {
        error = std::string("cannot write ") + path + ": GDI+ has no PNG encoder";
        return false;
    }
    gp::GdipFlush(bitmap->graphics, Gdiplus::FlushIntentionSync);
    // A name of this process beside the target, so that the move replaces the target in one step.
    const std::wstring temporary =
        target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++processGlobals.temporaryFileCount);
    SetLastError(ERROR_SUCCESS);
    const Gdiplus::GpStatus status = gp::GdipSaveImageToFile(bitmap->bitmap, temporary.c_str(), &encoder, nullptr);
    if (status != Gdiplus::Ok) {
        const DWORD code = GetLastError();
        DeleteFileW(temporary.c_str());
        error = std::string("cannot write ") + path + ": " +
                (code != ERROR_SUCCESS ? systemMessage(code) : "GDI+ status " + std::to_string(status));
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        DeleteFileW(temporary.c_str());
        error = std::string("cannot write ") + path + ": " + systemMessage(code);
        return false;
    }
    return true;
}
