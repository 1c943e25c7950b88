// Dialog 212: one line of text and a Close button; start-up shows it, with no owner, when the
// star catalogue cannot be read.
#include <windows.h>

#include "app/message_texts.h"
#include "app/win32/program.h"
#include "app/win32/resource_ids.h"
#include "app/state/app_state.h"

namespace {

INT_PTR CALLBACK messageProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetDlgItemTextW(dialog, IDC_DIALOG_TEXT, reinterpret_cast<const wchar_t*>(lParam));
            SetDlgItemTextW(dialog, IDOK, closeCaption(appState.spanish));
            themeDialog(dialog);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return FALSE;
            EndDialog(dialog, 0);
            return TRUE;
        case WM_CLOSE: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

void showMessageDialog(HWND owner, const wchar_t* text) {
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MESSAGE), owner, messageProcedure,
                    reinterpret_cast<LPARAM>(text));
}
