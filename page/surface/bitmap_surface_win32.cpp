// The off-screen bitmap as a GDI+ bitmap (32-bit premultiplied ARGB) with the GDI+ drawing surface
// over its Graphics object, PNG output through GDI+'s PNG encoder, and GDI+ start-up for programs
// that have no start-up of their own.
//
// Depends on GDI+ (gdiplus.dll), the GDI+ drawing surface (gdiplus_surface_win32.cpp) and the Win32
// file and text-conversion calls.
//
// Limits: a GDI+ bitmap, not a device-dependent one, so that shapes and text stay anti-aliased
// everywhere; its memory is the surface's own, so that the drawing surface can write dots and
// fills into it directly. Sides up to 32767 pixels. Saving needs write access to the real target's folder (after symbolic links) for the
// temporary file. A symbolic link whose target does not exist is refused, as Windows cannot open
// it to learn where it leads (Wine shows such a link to a Windows program as no file at all).
#include <windows.h>
#include <objidl.h>  // PROPID and IStream, left out by WIN32_LEAN_AND_MEAN
#include <gdiplus.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "page/surface/bitmap_surface.h"
#include "page/surface/gdiplus_surface.h"
#include "page/surface/utf8_text.h"
#include "sky/base/process_globals.h"

namespace gp = Gdiplus::DllExports;

namespace {
constexpr int MaxSide = 32767;  // as Cairo's, and the row still fits a 32-bit stride
}

struct BitmapSurface {
    std::vector<std::uint32_t> pixels;  // the bitmap's memory, which the surface also writes directly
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

bool startsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// The file the picture replaces: the path itself when nothing is there yet, else the file its
// symbolic links end at, which must be a regular file on disk. A device (NUL, CON, COM1, \\.\...),
// a pipe or a folder is refused, so that the move at the end never swaps it for a picture. False
// with the reason in failure when refused.
bool resolveTarget(const std::wstring& path, std::wstring& target, std::string& failure) {
    const char* const notRegular = "not a regular file";
    target = path;
    // The reserved device names reach the device namespace whatever folder they are given in.
    wchar_t full[MAX_PATH + 1] = {};
    const DWORD fullLength = GetFullPathNameW(path.c_str(), MAX_PATH + 1, full, nullptr);
    if (fullLength > 0 && fullLength <= MAX_PATH && startsWith(full, L"\\\\.\\")) {
        failure = notRegular;
        return false;
    }
    const HANDLE existing = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (existing == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            failure = "the symbolic link leads to no file: " + systemMessage(code);
            return false;
        }
        return true;  // a new file, or one the save itself will report on
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool regular = GetFileType(existing) == FILE_TYPE_DISK && GetFileInformationByHandle(existing, &information) &&
                         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    wchar_t finalPath[32768];
    const DWORD finalLength = GetFinalPathNameByHandleW(existing, finalPath, 32768, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    CloseHandle(existing);
    if (!regular) {
        failure = notRegular;
        return false;
    }
    if (finalLength > 0 && finalLength < 32768) {
        target.assign(finalPath, finalLength);
        // "\\?\C:\..." back to "C:\...", the form every file call takes.
        if (target.size() >= 7 && startsWith(target, L"\\\\?\\") && target[5] == L':') target.erase(0, 4);
    }
    return true;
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
    if (widthPx > MaxSide || heightPx > MaxSide) return nullptr;
    BitmapSurface* bitmap = new BitmapSurface;
    // The pixels are the surface's own, zeroed: the bitmap starts transparent.
    bitmap->pixels.assign(static_cast<std::size_t>(widthPx) * heightPx, 0);
    Gdiplus::GpBitmap* image = nullptr;
    Gdiplus::GpGraphics* graphics = nullptr;
    if (gp::GdipCreateBitmapFromScan0(widthPx, heightPx, widthPx * 4, PixelFormat32bppPARGB,
                                      reinterpret_cast<BYTE*>(bitmap->pixels.data()), &image) != Gdiplus::Ok ||
        gp::GdipGetImageGraphicsContext(image, &graphics) != Gdiplus::Ok) {
        if (image != nullptr) gp::GdipDisposeImage(image);
        delete bitmap;
        return nullptr;
    }
    bitmap->bitmap = image;
    bitmap->graphics = graphics;
    bitmap->width = widthPx;
    bitmap->height = heightPx;
    bitmap->surface =
        gdiplusDrawingSurface(bitmap->drawing, graphics, PixelBuffer{bitmap->pixels.data(), widthPx, heightPx, widthPx});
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
    std::wstring requested;
    if (!wideFromUtf8(path, requested)) {
        error = std::string("cannot write ") + path + ": the path is not valid UTF-8";
        return false;
    }
    CLSID encoder;
    if (!findPngEncoder(encoder)) {
        error = std::string("cannot write ") + path + ": GDI+ has no PNG encoder";
        return false;
    }
    std::wstring target;
    std::string refusal;
    if (!resolveTarget(requested, target, refusal)) {
        error = std::string("cannot write ") + path + ": " + refusal;
        return false;
    }
    gp::GdipFlush(bitmap->graphics, Gdiplus::FlushIntentionSync);
    // A name of this process beside the real target, so that the move replaces it in one step.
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
