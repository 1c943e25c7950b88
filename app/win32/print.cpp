// Printing on Windows: the common print dialog (landscape paper offered first, as the page is wider
// than high), then the page as the window shows it, in the print theme, drawn by GDI+ on the
// printer's device context, fitted to the printable area and centred on it. A print the system
// refuses is told in the message dialog with the system's own words.
#include <windows.h>
#include <commdlg.h>
#include <objidl.h>  // IStream, left out by WIN32_LEAN_AND_MEAN but needed by gdiplus.h
#include <gdiplus.h>

#include <string>

#include "app/message_texts.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "app/win32/program.h"
#include "page/page_painter.h"
#include "page/surface/gdiplus_surface.h"

namespace gp = Gdiplus::DllExports;

namespace {

// The default printer's settings turned to landscape, for the dialog to start from; null when
// there is no printer.
HGLOBAL landscapeDefaults(HWND owner) {
    PRINTDLGW defaults{};
    defaults.lStructSize = sizeof defaults;
    defaults.hwndOwner = owner;
    defaults.Flags = PD_RETURNDEFAULT;
    if (!PrintDlgW(&defaults)) return nullptr;
    if (defaults.hDevNames != nullptr) GlobalFree(defaults.hDevNames);
    if (DEVMODEW* mode = static_cast<DEVMODEW*>(GlobalLock(defaults.hDevMode))) {
        mode->dmOrientation = DMORIENT_LANDSCAPE;
        mode->dmFields |= DM_ORIENTATION;
        GlobalUnlock(defaults.hDevMode);
    }
    return defaults.hDevMode;
}

std::wstring systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = text != nullptr ? text : L"";
    if (text != nullptr) LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) message.pop_back();
    return message.empty() ? L"Windows error " + std::to_wstring(code) : message;
}

// The page on the printer's printable area, whose origin is the device context's.
bool printOn(HDC printer, float pageWidth, float pageHeight) {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = L"Orlendis";
    if (StartDocW(printer, &document) <= 0) return false;
    bool printed = StartPage(printer) > 0;
    if (printed) {
        Gdiplus::GpGraphics* graphics = nullptr;
        if (gp::GdipCreateFromHDC(printer, &graphics) == Gdiplus::Ok) {
            gp::GdipSetPageUnit(graphics, Gdiplus::UnitPixel);
            const PaperFit fit = fitPageToPaper(pageWidth, pageHeight, GetDeviceCaps(printer, HORZRES),
                                                GetDeviceCaps(printer, VERTRES));
            gp::GdipTranslateWorldTransform(graphics, static_cast<float>(fit.offsetX), static_cast<float>(fit.offsetY),
                                            Gdiplus::MatrixOrderPrepend);
            GdiplusSurface surface;
            paintPageForPrint(gdiplusDrawingSurface(surface, graphics), pageWidth, pageHeight, fit.scale);
            gp::GdipDeleteGraphics(graphics);
        }
        printed = EndPage(printer) > 0;
    }
    if (!printed) {
        const DWORD code = GetLastError();
        AbortDoc(printer);
        SetLastError(code);
        return false;
    }
    return EndDoc(printer) > 0;
}

}  // namespace

void printPage() {
    HWND owner = static_cast<HWND>(appState.mainWindow);
    if (owner == nullptr) return;
    RECT client{};
    GetClientRect(owner, &client);
    const float pageWidth = static_cast<float>(client.right) / appState.dpiScale;
    const float pageHeight = static_cast<float>(client.bottom) / appState.dpiScale;
    if (pageWidth <= 0 || pageHeight <= 0) return;

    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.hDevMode = landscapeDefaults(owner);
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    // Without a printer the dialog tells so itself; a cancelled dialog prints nothing.
    const bool chosen = PrintDlgW(&dialog) != FALSE;
    if (chosen && dialog.hDC != nullptr) {
        SetLastError(ERROR_SUCCESS);
        if (!printOn(dialog.hDC, pageWidth, pageHeight)) {
            const DWORD code = GetLastError();
            const std::wstring message = std::wstring(printFailedMessage(appState.spanish)) + L" " +
                                         systemMessage(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE);
            showMessageDialog(owner, message.c_str());
        }
    }
    if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
}
