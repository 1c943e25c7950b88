// The notification-area icon, its re-creation after an Explorer restart, and its popup: dialog
// 213 with four command buttons, opened at the pointer and dismissed when it loses activation.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "app/popup_placement.h"
#include "app/win32/program.h"
#include "app/win32/resource_ids.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/tray_menu.h"

namespace {

constexpr int DismissedPopup = IDCANCEL;  // Escape, a click elsewhere or the popup's close

void showAndRaise(HWND window) {
    ShowWindow(window, showCommandAsItWas(window));
    SetForegroundWindow(window);
}

// A modal dialog disables its owner; the owner's last active popup is that dialog.
void raiseModalDialog(HWND owner) {
    if (IsIconic(owner)) ShowWindow(owner, SW_RESTORE);
    SetForegroundWindow(GetLastActivePopup(owner));
}

TrayEvent trayEventOf(LPARAM event) {
    switch (event) {
        case WM_LBUTTONUP: return TrayEvent::Activate;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU: return TrayEvent::MenuRequest;
        default: return TrayEvent::Other;
    }
}

NOTIFYICONDATAW trayIconData(HWND owner) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = owner;
    icon.uID = TrayIconId;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = TrayCallbackMessage;
    icon.hIcon = static_cast<HICON>(appState.smallIcon);
    std::wcsncpy(icon.szTip, ProductName, sizeof icon.szTip / sizeof icon.szTip[0] - 1);
    return icon;
}

void placePopupAtPointer(HWND popup) {
    POINT pointer{};
    GetCursorPos(&pointer);
    RECT rect{};
    GetWindowRect(popup, &rect);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const ScreenPoint corner = popupPosition({pointer.x, pointer.y}, rect.right - rect.left, rect.bottom - rect.top,
                                             {work.left, work.top, work.right, work.bottom});
    SetWindowPos(popup, HWND_TOPMOST, corner.x, corner.y, 0, 0, SWP_NOSIZE);
}

// Ends the popup once: a deactivation that follows a chosen command must not end it again.
bool endPopupOnce(HWND popup, int result) {
    if (GetWindowLongPtrW(popup, DWLP_USER) == 1) return false;
    SetWindowLongPtrW(popup, DWLP_USER, 1);
    EndDialog(popup, result);
    return true;
}

INT_PTR CALLBACK popupProcedure(HWND popup, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            for (const int id : TrayMenuCommands) {
                SetDlgItemTextW(popup, id, commandCaption(id));
                if (isCheckableTrayItem(id)) CheckDlgButton(popup, id, isTrayItemChecked(id) ? BST_CHECKED : BST_UNCHECKED);
            }
            themeDialog(popup);
            placePopupAtPointer(popup);
            return TRUE;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id != DismissedPopup && trayChoice(id) == TrayChoice::Nothing) return FALSE;
            SetWindowLongPtrW(popup, DWLP_USER, 1);
            EndDialog(popup, id);
            return TRUE;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) return FALSE;
            return endPopupOnce(popup, DismissedPopup) ? TRUE : FALSE;
        case WM_CLOSE: return endPopupOnce(popup, DismissedPopup) ? TRUE : FALSE;
        default: return FALSE;
    }
}

void openPopup(HWND owner) {
    SetForegroundWindow(owner);  // also while hidden, so that the popup can take the activation
    const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_TRAY_POPUP), owner, popupProcedure, 0);
    switch (trayChoice(static_cast<int>(result))) {
        case TrayChoice::ShowThenRun:
            showAndRaise(owner);
            runCommand(static_cast<int>(result));
            break;
        case TrayChoice::RunAtOnce: runCommand(static_cast<int>(result)); break;  // Quit, without showing the window
        case TrayChoice::Nothing: break;
    }
}

}  // namespace

bool addTrayIcon(HWND owner) {
    NOTIFYICONDATAW icon = trayIconData(owner);
    return Shell_NotifyIconW(NIM_ADD, &icon) != FALSE;
}

void deleteTrayIcon(HWND owner) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = owner;
    icon.uID = TrayIconId;
    Shell_NotifyIconW(NIM_DELETE, &icon);
}

// An add refused because the shell still knows the icon is not a missing icon: the icon is updated
// in place instead.
void handleTaskbarCreated(HWND owner) {
    NOTIFYICONDATAW icon = trayIconData(owner);
    appState.trayIconPresent = Shell_NotifyIconW(NIM_ADD, &icon) || Shell_NotifyIconW(NIM_MODIFY, &icon);
    if (!appState.trayIconPresent) ShowWindow(owner, showCommandAsItWas(owner));  // never hidden without an icon
}

void handleTrayNotification(HWND owner, LPARAM event) {
    switch (trayResponse(trayEventOf(event), !IsWindowEnabled(owner))) {
        case TrayResponse::ShowWindow: showAndRaise(owner); break;
        case TrayResponse::OpenMenu: openPopup(owner); break;
        case TrayResponse::RaiseDialog: raiseModalDialog(owner); break;
        case TrayResponse::Nothing: break;
    }
}
