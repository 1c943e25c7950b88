// The chart's stop in the keyboard order. The dialog-style keyboard handling of the main window
// moves the focus only among child windows, so the chart has one of its own: a tab stop without
// area, created after the buttons, so that it covers nothing of the page and every click still
// reaches the main window's chart handling. It starts a group of its own: the arrow keys keep
// moving among the buttons while one of them has the focus. The page shows the focus by the
// chart's rim.
#include <windows.h>

#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "app/win32/program.h"
#include "chart/chart_keys.h"

namespace {

constexpr wchar_t ChartFocusClass[] = L"Orlendis.ChartFocus.1";
constexpr int ChartFocusId = 16;  // after the command ids 10..15

void setChartFocused(bool focused) {
    if (appState.chartFocused == focused) return;
    appState.chartFocused = focused;
    requestRepaint();
}

// The arrows step through the objects a click could select, down and right to fainter ones, Home
// and End go to the brightest and the faintest; Return magnifies around the selected object as a
// double-click on it does.
bool handleChartKey(WPARAM key) {
    switch (key) {
        case VK_RIGHT:
        case VK_DOWN: stepSelection(+1); return true;
        case VK_LEFT:
        case VK_UP: stepSelection(-1); return true;
        case VK_HOME: selectOrderEnd(OrderEnd::Brightest); return true;
        case VK_END: selectOrderEnd(OrderEnd::Faintest); return true;
        case VK_RETURN: magnifyAroundSelection(); return true;
        default: return false;
    }
}

LRESULT CALLBACK chartFocusProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            // The arrows and Return are the chart's; Tab, Space and Escape stay the window's.
            const MSG* key = reinterpret_cast<const MSG*>(lParam);
            const bool wantsReturn = key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN;
            return DLGC_WANTARROWS | (wantsReturn ? DLGC_WANTMESSAGE : 0);
        }
        case WM_SETFOCUS: setChartFocused(true); return 0;
        case WM_KILLFOCUS: setChartFocused(false); return 0;
        case WM_KEYDOWN:
            if (handleChartKey(wParam)) return 0;
            break;
        case WM_NCHITTEST: return HTTRANSPARENT;
        case WM_GETOBJECT:
            if (asksForClientObject(lParam)) {
                if (const LRESULT served = serveAccessibleObject(window, ServedObject::Chart, wParam)) return served;
            }
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

HWND createChartFocus(HWND main) {
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(main, GWLP_HINSTANCE));
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = chartFocusProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = ChartFocusClass;
    RegisterClassExW(&windowClass);
    return CreateWindowExW(0, ChartFocusClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 0, 0, 0, main,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(ChartFocusId)), instance, nullptr);
}

HWND chartFocusWindow(HWND main) { return GetDlgItem(main, ChartFocusId); }
