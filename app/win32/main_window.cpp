// The main window: its class and first size, the five owner-drawn command buttons and the chart's
// keyboard stop, the double-buffered paint of the page and the screen readers' view of it, the
// refresh timer, clicks on the chart, close to tray, and the reactions to setting, time and
// taskbar changes.
#include <windows.h>
#include <commctrl.h>
#include <objidl.h>  // IStream, left out by WIN32_LEAN_AND_MEAN but needed by gdiplus.h
#include <gdiplus.h>

#include <climits>
#include <cstdint>

#include "app/command_buttons.h"
#include "app/language.h"
#include "app/win32/program.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/state/theme_choice.h"
#include "app/system_contrast.h"
#include "app/window_size.h"
#include "chart/chart_click.h"
#include "page/page_painter.h"
#include "page/surface/gdiplus_surface.h"
#include "page/surface/pixel_buffer.h"
#include "page/text/locale_services.h"
#include "sky/evening.h"

namespace {

constexpr UINT_PTR RefreshTimer = 1;
constexpr UINT RefreshPeriodMs = 30000;
COLORREF gdiColour(Argb colour) { return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

// A negative height asks for the character height in device pixels. Night vision anti-aliases in
// grey: ClearType would fringe the letters with green and blue.
HFONT createButtonFont() {
    const DWORD quality = appState.theme == ThemeKind::NightVision ? ANTIALIASED_QUALITY : CLEARTYPE_QUALITY;
    return CreateFontW(static_cast<int>(appState.dpiScale * -ButtonFontHeight), 0, 0, 0, ButtonFontWeight, FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, quality, 0, ButtonFontFamily);
}

// The system's high-contrast setting and its colours: read at the start and at each change.
void readSystemContrast() {
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof setting;
    if (!SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof setting, &setting, 0)) setting.dwFlags = 0;
    const SystemContrast contrast = windowsContrast(setting.dwFlags, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOWTEXT));
    followSystemContrast(contrast.on, contrast.colours);
}

// ---- keyboard cues: a button's focus rectangle shows while the keyboard is in use, and not for a
// mouse user, whose click gives a button the focus too (and a dialog it opened gives it back).
// The window's UI state says so to Windows' own controls; Wine keeps no UI state for a window that
// is not a dialog, so the buttons follow the program's own record of it.
bool focusCuesShown = false;

void applyFocusCues(HWND window) {
    SendMessageW(window, WM_CHANGEUISTATE, MAKEWPARAM(focusCuesShown ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS), 0);
    for (const WindowHandle button : appState.buttons) {
        if (button != nullptr) InvalidateRect(static_cast<HWND>(button), nullptr, FALSE);
    }
}

void showFocusCues(HWND window, bool shown) {
    if (focusCuesShown == shown) return;
    focusCuesShown = shown;
    applyFocusCues(window);
}

constexpr UINT_PTR ButtonObjectSubclass = 1;

// The buttons answer screen readers with their own object: the standard one, plus the pressed
// state of the current mode's button and a default action that does not run inside the request.
// To the dialog-style keyboard handling they are push buttons, the focused one the default, so
// that Return presses it as Space does; an owner-drawn button would report neither, and Return
// would become a command for the window's default button, which it has not. The dialog manager's
// change of the default button's style is kept away: it would end the owner drawing.
LRESULT CALLBACK buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    switch (message) {
        case WM_NCDESTROY: RemoveWindowSubclass(button, buttonProcedure, id); break;
        case WM_GETOBJECT:
            if (asksForClientObject(lParam)) {
                if (const LRESULT served = serveAccessibleObject(button, ServedObject::Button, wParam)) return served;
            }
            break;
        case WM_GETDLGCODE:
            return DLGC_BUTTON | (GetFocus() == button ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BM_SETSTYLE: return 0;
        case WM_KILLFOCUS: buttonLostFocus(button); break;
        default: break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

void createButtons(HWND window) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    for (int slot = 0; slot < ButtonCount; ++slot) {
        const int id = FirstButtonCommand + slot;
        HWND button =
            CreateWindowExW(0, L"BUTTON", commandCaption(id), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 0,
                            0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SetWindowSubclass(button, buttonProcedure, ButtonObjectSubclass, 0);
        appState.buttons[slot] = button;
    }
}

void onCreate(HWND window) {
    appState.mainWindow = window;
    appState.dpiScale = static_cast<float>(GetDpiForWindow(window) / LogicalDpi);
    readSystemContrast();
    colourTitleBar(window);
    appState.buttonFont = createButtonFont();
    createButtons(window);
    createChartFocus(window);
    keepAccessibleInterfacesRegistered(window);
    appState.taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    // An elevated program receives no registered message from Explorer's lower integrity level
    // unless it lets this one through.
    ChangeWindowMessageFilterEx(window, appState.taskbarCreatedMessage, MSGFLT_ALLOW, nullptr);
    appState.trayIconPresent = addTrayIcon(window);
    SetTimer(window, RefreshTimer, RefreshPeriodMs, nullptr);
    // Until the first key or click, as the system's setting has them.
    BOOL alwaysShown = FALSE;
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &alwaysShown, 0);
    focusCuesShown = alwaysShown != FALSE;
    applyFocusCues(window);
}

void onDestroy(HWND window) {
    deleteTrayIcon(window);
    KillTimer(window, RefreshTimer);
    DeleteObject(static_cast<HFONT>(appState.buttonFont));
    appState.buttonFont = nullptr;
    PostQuitMessage(0);
}

// The last message of the window: a message still queued for it must find no dead handle.
void onFinalDestroy() {
    appState.mainWindow = nullptr;
    for (WindowHandle& button : appState.buttons) button = nullptr;
}

// The off-screen buffer: a 32-bpp top-down DIB section, whose pixels the surface can also blend
// star dots into directly. Wine's GDI+ draws text and lines into it as into the companion's
// off-screen bitmap, and less well into a compatible bitmap; Windows treats both alike.
HBITMAP createPageBuffer(HDC target, int width, int height, void*& pixels) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;  // top-down
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return CreateDIBSection(target, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
}

// The whole page is rendered off-screen and copied in one transfer, whatever the update region.
void onPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    HDC memory = CreateCompatibleDC(target);
    void* pixels = nullptr;
    HBITMAP bitmap = createPageBuffer(target, width, height, pixels);
    HGDIOBJ previous = SelectObject(memory, bitmap);

    Gdiplus::GpGraphics* graphics = nullptr;
    if (Gdiplus::DllExports::GdipCreateFromHDC(memory, &graphics) == Gdiplus::Ok) {
        GdiplusSurface record;
        const PixelBuffer buffer{static_cast<std::uint32_t*>(pixels), width, height, width};
        paintPage(gdiplusDrawingSurface(record, graphics, buffer), width, height);
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    }
    BitBlt(target, 0, 0, width, height, memory, 0, 0, SRCCOPY);

    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
    announcePageChanges(window);
}

void onSettingChange(HWND window) {
    readSystemContrast();
    chooseLanguage();
    refreshLocaleSettings();
    clearEveningCache();
    for (int slot = 0; slot < ButtonCount; ++slot) {
        if (HWND button = static_cast<HWND>(appState.buttons[slot])) {
            SetWindowTextW(button, commandCaption(GetDlgCtrlID(button)));
            redrawButton(slot);
        }
    }
    InvalidateRect(window, nullptr, FALSE);
}

void onTimer(HWND window) {
    if (IsWindowVisible(window)) requestRepaint();
}

void drawButton(const DRAWITEMSTRUCT& item) {
    const int id = static_cast<int>(item.CtlID);
    const ButtonColours colours = buttonColours(id, appState.mode, (item.itemState & ODS_SELECTED) != 0);
    RECT rect = item.rcItem;
    HBRUSH fill = CreateSolidBrush(gdiColour(colours.fill));
    FillRect(item.hDC, &rect, fill);
    DeleteObject(fill);

    HGDIOBJ previousFont = SelectObject(item.hDC, static_cast<HFONT>(appState.buttonFont));
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, gdiColour(colours.text));
    DrawTextW(item.hDC, commandCaption(id), -1, &rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    SelectObject(item.hDC, previousFont);

    if (const Argb border = buttonBorderColour()) {
        HBRUSH frame = CreateSolidBrush(gdiColour(border));
        FrameRect(item.hDC, &item.rcItem, frame);
        DeleteObject(frame);
    }
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT) && focusCuesShown) {
        InflateRect(&rect, -ButtonFocusInset, -ButtonFocusInset);
        if (const Argb focus = buttonFocusColour()) {  // the inverting rectangle would leave the theme's colours
            HBRUSH frame = CreateSolidBrush(gdiColour(focus));
            FrameRect(item.hDC, &rect, frame);
            DeleteObject(frame);
        } else {
            DrawFocusRect(item.hDC, &rect);
        }
    }
}

WindowSize workAreaSize(const RECT& work) { return {work.right - work.left, work.bottom - work.top}; }

// The minimum never exceeds the work area of the window's monitor: at 120 dpi on a 1366 x 768
// screen it would otherwise make the first drag push the window past the screen's bottom.
void onMinMaxInfo(HWND window, MINMAXINFO& info) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    RECT work{0, 0, LONG_MAX, LONG_MAX};
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) work = monitor.rcWork;
    const WindowSize minimum = minimumWindowSize(appState.dpiScale, workAreaSize(work));
    info.ptMinTrackSize.x = minimum.width;
    info.ptMinTrackSize.y = minimum.height;
}

// Client coordinates may be negative (a captured mouse left of the window): sign-extend the words.
int signedLowWord(LPARAM value) { return static_cast<short>(LOWORD(value)); }
int signedHighWord(LPARAM value) { return static_cast<short>(HIWORD(value)); }

LRESULT CALLBACK mainWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (appState.taskbarCreatedMessage != 0 && message == appState.taskbarCreatedMessage) {
        handleTaskbarCreated(window);
        return 0;
    }
    switch (message) {
        case WM_CREATE: onCreate(window); return 0;
        case WM_DESTROY: onDestroy(window); return 0;
        case WM_NCDESTROY:
            onFinalDestroy();
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                layoutButtons();
                requestRepaint();
            }
            return 0;
        case WM_PAINT: onPaint(window); return 0;
        case WM_GETOBJECT:
            if (asksForClientObject(lParam)) {
                if (const LRESULT served = serveAccessibleObject(window, ServedObject::Page, wParam)) return served;
            }
            return DefWindowProcW(window, message, wParam, lParam);
        case WM_CLOSE:
            if (appState.trayIconPresent) {
                ShowWindow(window, SW_HIDE);
            } else {
                DestroyWindow(window);
            }
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_SETTINGCHANGE: onSettingChange(window); return 0;
        case WM_SYSCOLORCHANGE: readSystemContrast(); return 0;  // a contrast theme's colours
        case WM_TIMECHANGE:
            refreshLocaleSettings();  // the time zone may have changed too
            clearEveningCache();
            onTimer(window);
            return 0;
        case WM_TIMER: onTimer(window); return 0;
        case WM_GETMINMAXINFO: onMinMaxInfo(window, *reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
        case WM_DRAWITEM: drawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)); return 1;
        // While a modal dialog covers the window it is disabled: a press posted before the dialog
        // opened (an accessible action) finds it so and is dropped, as a click would not reach it.
        case WM_COMMAND:
            if (HIWORD(wParam) == 0 && LOWORD(wParam) >= LiveSkyCommand && LOWORD(wParam) <= PrintCommand &&
                IsWindowEnabled(window)) {
                runCommand(LOWORD(wParam));
            }
            return 0;
        case WM_LBUTTONDOWN: handleChartClick(signedLowWord(lParam), signedHighWord(lParam), false); return 0;
        case WM_LBUTTONDBLCLK: handleChartClick(signedLowWord(lParam), signedHighWord(lParam), true); return 0;
        case TrayCallbackMessage: handleTrayNotification(window, lParam); return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

void noteInput(const MSG& message) {
    HWND main = static_cast<HWND>(appState.mainWindow);
    if (main == nullptr || (message.hwnd != main && !IsChild(main, message.hwnd))) return;
    switch (message.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: showFocusCues(main, true); break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN: showFocusCues(main, false); break;
        default: break;
    }
}

// The buttons' font follows night vision's anti-aliasing, and they are drawn again in the theme's
// colours; the open dialogs and the title bar follow.
void themeChanged() {
    HWND window = static_cast<HWND>(appState.mainWindow);
    if (window == nullptr) return;
    HFONT previous = static_cast<HFONT>(appState.buttonFont);
    appState.buttonFont = createButtonFont();
    if (previous != nullptr) DeleteObject(previous);
    for (int slot = 0; slot < ButtonCount; ++slot) redrawButton(slot);
    colourTitleBar(window);
    rethemeOpenDialogs();
    recolourFindBox();
}

HWND createMainWindow(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = mainWindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(appState.largeIcon);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = MainWindowClass;
    RegisterClassExW(&windowClass);

    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const WindowSize size = firstWindowSize(GetDpiForSystem() / LogicalDpi, workAreaSize(work));
    return CreateWindowExW(0, MainWindowClass, ProductName, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                           CW_USEDEFAULT, size.width, size.height, nullptr, nullptr, instance, nullptr);
}
