// Orlendis.exe: start-up, the message loop and the orderly end of the program.
#include <windows.h>

#include "app/language.h"
#include "app/message_texts.h"
#include "app/win32/program.h"
#include "app/win32/resource_ids.h"
#include "app/site_store.h"
#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/surface/bitmap_surface.h"

namespace {

enum ExitCode : int { NormalEnd = 0, CatalogUnreadable = 1, DrawingLibraryFailed = 2, WindowNotCreated = 3 };

// Another instance runs when the named mutex already exists: its window comes forward (also from
// the tray), with the dialog open over it if there is one, and this process ends. The show is
// asynchronous, so that a hung first instance cannot hold this one. A mutex that cannot be created
// leaves the program unguarded.
bool anotherInstanceRuns(HANDLE mutex) {
    if (mutex == nullptr || GetLastError() != ERROR_ALREADY_EXISTS) return false;
    if (HWND running = FindWindowW(MainWindowClass, nullptr)) {
        ShowWindowAsync(running, showCommandAsItWas(running));
        SetForegroundWindow(GetLastActivePopup(running));
    }
    return true;
}

// Escape while magnified returns to the full sky, whichever child of the window has the focus;
// everything else goes through the dialog-style keyboard handling of the window, then on.
void runMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && appState.zoom != 0) {
            returnToFullSky();
            continue;
        }
        if (IsDialogMessageW(static_cast<HWND>(appState.mainWindow), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    SetProcessDPIAware();
    chooseLanguage();
    loadStoredSite();

    HANDLE mutex = CreateMutexW(nullptr, FALSE, SingleInstanceMutex);
    if (anotherInstanceRuns(mutex)) {
        CloseHandle(mutex);
        return NormalEnd;
    }

    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size)) {
        showMessageDialog(nullptr, catalogUnreadableMessage(appState.spanish));
        if (mutex != nullptr) CloseHandle(mutex);
        return CatalogUnreadable;
    }
    buildBrightHips();

    if (!startDrawingLibrary()) {
        if (mutex != nullptr) CloseHandle(mutex);
        return DrawingLibraryFailed;
    }

    appState.largeIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APPLICATION_ICON));
    appState.smallIcon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_TRAY_ICON), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                    GetSystemMetrics(SM_CYSMICON), LR_SHARED);

    HWND window = createMainWindow(instance);
    if (window == nullptr) {
        stopDrawingLibrary();
        if (mutex != nullptr) CloseHandle(mutex);
        return WindowNotCreated;
    }
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);

    runMessageLoop();

    stopDrawingLibrary();
    if (mutex != nullptr) CloseHandle(mutex);
    return NormalEnd;
}
