// Orlendis.exe: the platform calls of the shared start (app/program_start.h), the message loop and
// the orderly end of the program.
#include <windows.h>
#include <objbase.h>

#include "app/program_start.h"
#include "app/shortcuts.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "app/win32/program.h"
#include "app/win32/resource_ids.h"

namespace {

HINSTANCE programInstance = nullptr;
// Held for the whole run, so that a second start finds it; null when it could not be created.
HANDLE singleInstanceMutex = nullptr;

// Another instance runs when the named mutex already exists: its window comes forward (also from
// the tray), with the dialog open over it if there is one, and this process ends. The show is
// asynchronous, so that a hung first instance cannot hold this one. A mutex that cannot be created
// leaves the program unguarded.
bool handOverToRunningInstance() {
    singleInstanceMutex = CreateMutexW(nullptr, FALSE, SingleInstanceMutex);
    if (singleInstanceMutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (HWND running = FindWindowW(MainWindowClass, nullptr)) {
        ShowWindowAsync(running, showCommandAsItWas(running));
        SetForegroundWindow(GetLastActivePopup(running));
    }
    return true;
}

void showStartupMessage(const wchar_t* text) { showMessageDialog(nullptr, text); }

// The command of the window's shortcut table that a key pressed in the main window runs, or 0.
// Letter keys have the virtual-key codes of their Latin letters in every keyboard layout.
int shortcutOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return 0;
    HWND main = static_cast<HWND>(appState.mainWindow);
    if (message.hwnd != main && !IsChild(main, message.hwnd)) return 0;
    if (message.wParam < 'A' || message.wParam > 'Z') return 0;
    const unsigned modifiers = (GetKeyState(VK_CONTROL) < 0 ? ControlKey : 0) |
                               (GetKeyState(VK_SHIFT) < 0 ? ShiftKey : 0) | (GetKeyState(VK_MENU) < 0 ? AltKey : 0);
    return shortcutCommand(static_cast<char32_t>(message.wParam), modifiers);
}

// The window's shortcuts first, whichever child of the window has the focus; then the find box's
// own keys; Escape elsewhere leaves a magnified field or ends a constellation's highlight; everything
// else goes through the dialog-style keyboard handling of the window, then on.
void runMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        noteInput(message);
        if (const int command = shortcutOf(message)) {
            runCommand(command);
            continue;
        }
        if (handleFindBoxKey(message)) continue;
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && escapeFromView()) continue;
        if (IsDialogMessageW(static_cast<HWND>(appState.mainWindow), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

int runWindow() {
    appState.largeIcon = LoadIconW(programInstance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    appState.smallIcon = LoadImageW(programInstance, MAKEINTRESOURCEW(IDI_TRAY_ICON), IMAGE_ICON,
                                    GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED);
    HWND window = createMainWindow(programInstance);
    if (window == nullptr) return WindowNotCreated;
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    runMessageLoop();
    return NormalEnd;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetProcessDPIAware();
    programInstance = instance;
    // The window's accessible objects are handed to other processes through COM, which the
    // thread must have joined (a single-threaded apartment: every request arrives through the
    // message loop, on the thread that owns the state).
    const bool comStarted = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    const int exitCode = runProgram({handOverToRunningInstance, showStartupMessage, runWindow});
    releaseKeptAccessibleInterfaces();
    if (comStarted) CoUninitialize();
    if (singleInstanceMutex != nullptr) CloseHandle(singleInstanceMutex);
    return exitCode;
}
