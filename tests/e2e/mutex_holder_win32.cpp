// orlendis-mutex-holder SECONDS: holds the program's single-instance mutex as a process without any
// window, as a stray or stuck process might. Prints "held" (flushed) once the mutex is its own,
// then keeps it for SECONDS seconds and ends with 0; 1 when the mutex could not be made or was
// already there.
#include <windows.h>

#include <cstdio>
#include <cwchar>

#include "app/program_win32.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orlendis-mutex-holder SECONDS\n");
        return 2;
    }
    HANDLE mutex = CreateMutexW(nullptr, TRUE, SingleInstanceMutex);
    if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(static_cast<DWORD>(std::wcstoul(argv[1], nullptr, 10)) * 1000);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
}
