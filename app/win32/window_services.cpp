#include <windows.h>

#include "app/command_buttons.h"
#include "app/state/commands.h"
#include "app/state/window_services.h"
#include "app/win32/program.h"

namespace {

HWND mainWindowHandle() { return static_cast<HWND>(appState.mainWindow); }

HWND buttonHandle(int slot) {
    if (slot < 0 || slot >= ButtonCount) return nullptr;
    return static_cast<HWND>(appState.buttons[slot]);
}

}  // namespace

void requestRepaint() {
    // A null window would make InvalidateRect repaint every window of the desktop.
    if (mainWindowHandle() == nullptr) return;
    InvalidateRect(mainWindowHandle(), nullptr, FALSE);
}

void placeButton(int slot, ButtonRect rect) {
    MoveWindow(buttonHandle(slot), rect.x, rect.y, rect.width, rect.height, TRUE);
}

void showButton(int slot, bool shown) { ShowWindow(buttonHandle(slot), shown ? SW_SHOW : SW_HIDE); }

// The mode buttons are drawn again when the mode changes: their pressed state, which screen
// readers read, changes with it.
void redrawButton(int slot) {
    HWND button = buttonHandle(slot);
    if (button == nullptr) return;
    InvalidateRect(button, nullptr, FALSE);
    if (isModeButton(FirstButtonCommand + slot)) {
        NotifyWinEvent(EVENT_OBJECT_STATECHANGE, button, OBJID_CLIENT, CHILDID_SELF);
    }
}

FocusStop focusedStop() {
    HWND focus = GetFocus();
    if (focus == nullptr || mainWindowHandle() == nullptr) return FocusStop::None;
    if (focus == chartFocusWindow(mainWindowHandle())) return FocusStop::Chart;
    for (int slot = 0; slot < ButtonCount; ++slot) {
        if (focus == buttonHandle(slot)) return buttonStop(slot);
    }
    return FocusStop::None;
}

// After a dialog the window is active again, and its focus goes to the stop itself rather than to
// the bare window. Whether the stop shows its focus is the window's keyboard-cue state: not for a
// mouse user.
void moveFocusTo(FocusStop stop) {
    if (mainWindowHandle() == nullptr || stop == FocusStop::None) return;
    HWND target = stop == FocusStop::Chart ? chartFocusWindow(mainWindowHandle()) : buttonHandle(static_cast<int>(stop));
    if (target != nullptr && IsWindowVisible(target)) SetFocus(target);
}

int mainClientWidth() {
    RECT client{};
    if (!GetClientRect(mainWindowHandle(), &client)) return 0;
    return client.right - client.left;
}

void destroyMainWindow() { DestroyWindow(mainWindowHandle()); }
