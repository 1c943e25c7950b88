// orlendis-mutex-holder RELEASE_FILE: holds the program's single-instance mutex as a process
// without any window, as a stray or stuck process might. Prints "held" (flushed) once the mutex is
// its own, keeps it until the file RELEASE_FILE exists, then releases it and ends with 0; 1 when
// the mutex could not be made or was already there.
#include <windows.h>

#include <cstdio>

#include "app/win32/program.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orlendis-mutex-holder RELEASE_FILE\n");
        return 2;
    }
    HANDLE mutex = CreateMutexW(nullptr, TRUE, SingleInstanceMutex);
    if (mutex == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) return 1;
    std::printf("held\n");
    std::fflush(stdout);
    // The test decides when the holder lets go, however long its checks take.
    while (GetFileAttributesW(argv[1]) == INVALID_FILE_ATTRIBUTES) Sleep(100);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    return 0;
}
