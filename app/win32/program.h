// The Windows program's own operations, shared by its Win32 files: start-up, the main window, the
// tray icon and its popup, and the message dialog. Windows only.
#pragma once
#include <windows.h>

#include <string>

// Registers the window class and creates the main window; null when that fails.
HWND createMainWindow(HINSTANCE instance);
// A message the loop fetched: a key or a click in the main window shows or hides the buttons'
// focus rectangles.
void noteInput(const MSG& message);

// How to show the main window again as it was: a minimised window is restored, a hidden one shown
// in its last state (SW_RESTORE would also un-maximise a window that was only hidden).
inline int showCommandAsItWas(HWND window) { return IsIconic(window) ? SW_RESTORE : SW_SHOW; }

// The notification-area icon: add returns whether it was added.
bool addTrayIcon(HWND owner);
void deleteTrayIcon(HWND owner);
// The tray notification (message 0x8001) with its lParam.
void handleTrayNotification(HWND owner, LPARAM event);
// The registered "TaskbarCreated" message: the icon comes back, or the window is shown.
void handleTaskbarCreated(HWND owner);

// The chart's keyboard stop: a child window without area, after the buttons in the Tab order.
// While it has the focus the chart draws its focus rim, the arrow keys step the selection and
// Return magnifies around it.
HWND createChartFocus(HWND main);
HWND chartFocusWindow(HWND main);

// The find box (app/win32/find_box.cpp), which Ctrl+F opens through openFindBox: its keys while
// the focus is in it (Up, Down, Return and Escape), taken before the window's dialog-style
// keyboard handling; false for any other message.
bool handleFindBoxKey(const MSG& message);
// The theme changed: an open find box takes its colours.
void recolourFindBox();

// The MSAA objects the program serves for WM_GETOBJECT with OBJID_CLIENT (its wParam passed on):
// the page with its texts and chart, the chart's keyboard stop, a command button, the find box's
// list of matches (its rows as its items), and a message line that is an alert.
enum class ServedObject { Page, Chart, Button, FindList, Alert };
LRESULT serveAccessibleObject(HWND window, ServedObject kind, WPARAM wParam);
// From the main window's creation until the program ends (before CoUninitialize): keeps COM's
// registration of the interfaces screen readers call (under Wine, losing it between two clients'
// calls stopped the program).
void keepAccessibleInterfacesRegistered(HWND main);
void releaseKeptAccessibleInterfaces();
// A control of a standard class answered with one of these objects for its life: the find box's
// list (FindList), a static text whose messages are alerts (Alert: the site dialog's message line,
// the find box's answer; screen readers take an alert event only from an object with that role).
void serveAs(HWND control, ServedObject kind);
inline bool asksForClientObject(LPARAM objectId) {
    return static_cast<LONG>(static_cast<DWORD>(objectId)) == OBJID_CLIENT;
}

// After a paint: tells screen readers which page texts and which parts of the chart's reading
// changed since the last paint (MSAA change events on the main window's client object), and what
// a mode command changed (a description change on the focused button).
void announcePageChanges(HWND main);
// The announcement the button carries as its description, empty for any other; it leaves the
// button with the focus.
std::wstring buttonAnnouncement(HWND button);
void buttonLostFocus(HWND button);

// Modal message dialog 212 with one line of text and a Close button; owner may be null.
void showMessageDialog(HWND owner, const wchar_t* text);

// Every dialog of the program takes the theme through this, called when it opens (WM_INITDIALOG,
// after its texts are set): the dialog and its controls follow the theme for as long as they live.
void themeDialog(HWND dialog);
// A single-line field outside the dialogs (the find box's) takes the theme's field colours, frame,
// text cursor and selection the same way.
void themeField(HWND field);
// The dialogs open on this thread take a new theme.
void rethemeOpenDialogs();
// The title bar and frame in the theme's dialog colours where the system lets a program colour them.
void colourTitleBar(HWND window);

inline constexpr UINT TrayCallbackMessage = 0x8001;
inline constexpr UINT TrayIconId = 1;
inline constexpr wchar_t MainWindowClass[] = L"Orlendis.Chart.1";
inline constexpr wchar_t SingleInstanceMutex[] = L"Local\\Orlendis.Chart.1";
inline constexpr wchar_t ProductName[] = L"Orlendis";
