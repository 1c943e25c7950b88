// orlendis-foreground-window END_FILE: a small window of the test's own, titled "Foreground
// window", that takes the foreground from whatever had it (the program's open dialog). Prints
// "foreground" (flushed) once the system names it the foreground window, and "not foreground" and
// ends with 1 when it could not take it within 10 seconds. It stays until the file END_FILE exists,
// then ends with 0.
#include <windows.h>

#include <cstdio>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(window, message, wParam, lParam);
}

// Runs the messages that are waiting, so that the window answers the system while it waits.
void pumpMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orlendis-foreground-window END_FILE\n");
        return 2;
    }
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = L"OrlendisTest.ForegroundWindow";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Foreground window",
                                  WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 40, 40, 240, 120, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) return 1;
    ShowWindow(window, SW_SHOWNORMAL);

    // A window shown by a process that has not had input may be refused the foreground at first.
    const DWORD deadline = GetTickCount() + 10000;
    while (GetForegroundWindow() != window) {
        if (static_cast<LONG>(GetTickCount() - deadline) >= 0) {
            std::printf("not foreground\n");
            return 1;
        }
        SetForegroundWindow(window);
        pumpMessages();
        Sleep(50);
    }
    std::printf("foreground\n");
    std::fflush(stdout);

    // The test decides when the window goes, however long its checks take.
    while (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES) {
        pumpMessages();
        Sleep(50);
    }
    DestroyWindow(window);
    return 0;
}
