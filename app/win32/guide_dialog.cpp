// The guide (resource 211): the program's own description followed by the attribution text, in a
// read-only field that lets only copy and select-all through.
#include <windows.h>

#include <string>

#include "app/win32/edit_filter.h"
#include "app/win32/program.h"
#include "app/guide_text.h"
#include "app/message_texts.h"
#include "app/win32/resource_ids.h"
#include "app/state/app_state.h"
#include "app/state/window_services.h"
#include "data/catalog_resource.h"

namespace {

// The guide text with the attribution resource of the program's module, when it can be read. The
// edit control breaks lines only at CR LF: each line feed gets its carriage return.
std::wstring guideWithAttribution() {
    const ResourceBytes attribution = findAttributionResource();
    const std::wstring text = guideText(DesktopSystem::Windows, appState.spanish, attribution.data, attribution.size);
    std::wstring shown;
    shown.reserve(text.size() + text.size() / 16);
    for (const wchar_t c : text) {
        if (c == L'\n') shown += L'\r';
        shown += c;
    }
    return shown;
}

void openGuide(HWND dialog) {
    const HWND field = GetDlgItem(dialog, IDC_DIALOG_TEXT);
    installEditFilter(field);
    SetWindowTextW(field, guideWithAttribution().c_str());
    SetDlgItemTextW(dialog, IDOK, closeCaption(appState.spanish));
    SendMessageW(field, EM_SETSEL, 0, 0);
    themeDialog(dialog);
}

INT_PTR CALLBACK guideDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        openGuide(dialog);
        // The focus goes to the text, its first tab stop. Left to the dialog manager, focusing it
        // would select the whole text and scroll to its end, so it is given here and the empty
        // selection at the start stays.
        SetFocus(GetDlgItem(dialog, IDC_DIALOG_TEXT));
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, GuideClosed);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        EndDialog(dialog, GuideClosed);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int runGuideDialog() {
    DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_GUIDE), static_cast<HWND>(appState.mainWindow),
                    guideDialogProc, 0);
    return GuideClosed;
}
