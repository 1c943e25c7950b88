// The keyboard filter as a window subclass: it asks the portable rule what to do with each typed
// character and applies the answer.
#include <windows.h>
#include <commctrl.h>

#include "app/edit_filter.h"
#include "app/win32/edit_filter.h"

namespace {

// Each WM_CHAR gets here before the control's own procedure: a fresh snapshot of the control goes
// to the rule, and the answer either passes the message on through DefSubclassProc or ends it with
// 0.
constexpr UINT_PTR EditFilterId = 1;

EditControlState controlState(HWND edit) {
    EditControlState state;
    // Read on every character, because EM_SETREADONLY can switch this style while the control
    // lives.
    state.readOnly = (GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY) != 0;
    state.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
    DWORD start = 0;
    DWORD end = 0;
    // The positions come through the pointers because the packed return value has only 16 bits for
    // each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    state.selectionStart = static_cast<int>(start);
    state.selectionEnd = static_cast<int>(end);
    state.textLength = GetWindowTextLengthW(edit);
    state.limit = static_cast<int>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0));
    return state;
}

LRESULT CALLBACK editFilterProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY) {
        // Procedure and id together name the subclass, so both must match the installation; the
        // message still travels on below.
        RemoveWindowSubclass(edit, editFilterProc, id);
    } else if (message == WM_CHAR) {
        switch (editKeyAction(static_cast<unsigned>(wParam), controlState(edit))) {
        case EditKeyAction::Pass:
            break;
        case EditKeyAction::SelectAllAndDrop:
            // 0 to -1 selects the whole text.
            SendMessageW(edit, EM_SETSEL, 0, -1);
            return 0;
        case EditKeyAction::Drop:
            return 0;
        }
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

// A repeated call with the same procedure and id adds no second filter. Call it on the thread that
// owns the control.
bool installEditFilter(HWND edit) { return SetWindowSubclass(edit, editFilterProc, EditFilterId, 0) != FALSE; }
