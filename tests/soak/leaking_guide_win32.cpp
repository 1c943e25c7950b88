// Linked only into a test build of the program: every opening of the guide makes a brush that is
// never deleted, one GDI object more each cycle of the program soak, so that a test can show the
// soak fails on such a leak. A hook on the program's thread sees the guide's WM_INITDIALOG.
#include <windows.h>

#include "app/win32/resource_ids.h"

namespace {

LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_INITDIALOG) {
        // The guide's text is the one multi-line field among the program's dialogs.
        const HWND text = GetDlgItem(call->hwnd, IDC_DIALOG_TEXT);
        if (text != nullptr && (GetWindowLongW(text, GWL_STYLE) & ES_MULTILINE) != 0) CreateSolidBrush(RGB(1, 2, 3));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, afterMessage, nullptr, GetCurrentThreadId());

}  // namespace
