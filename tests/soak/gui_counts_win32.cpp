// orlendis-gui-counts PROCESS [READINGS]: the GDI and USER objects a running process holds, in one
// line, for the soak of the program; with READINGS, the least of that many readings 100 ms apart:
//   gdi-api N user-api N gdi-table N windows N
// PROCESS is a process id or the file name of its executable (the one process of that name).
//   gdi-api, user-api  GetGuiResources' counts of GDI and USER objects (Wine 8 answers 0: there
//                      the call is a stub)
//   gdi-table          the process's live GDI objects, stock objects left out, counted in the GDI
//                      handle table its process environment block points to (Windows keeps one
//                      table for all processes with each entry's owner; Wine one per process)
//   windows            its windows, top-level and child, hidden ones included: the USER objects
//                      another process can count under Wine
// Exit code 1 when the process cannot be found or opened.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

// One entry of the GDI handle table, as Windows lays it out in a 64-bit process.
struct GdiHandleEntry {
    std::uint64_t object;
    std::uint32_t owner;
    std::uint16_t unique;  // bit 7: stock object
    std::uint8_t type;     // 0: a free entry
    std::uint8_t flags;
    std::uint64_t userPointer;
};
static_assert(sizeof(GdiHandleEntry) == 24);
constexpr std::size_t GdiHandleCount = 0x10000;
constexpr std::size_t PebGdiTableOffset = 0xF8;  // GdiSharedHandleTable in a 64-bit PEB
constexpr std::uint16_t StockFlag = 0x80;

DWORD processIdOf(const wchar_t* name) {
    bool digits = *name != L'\0';
    for (const wchar_t* c = name; *c != L'\0'; ++c) digits = digits && std::iswdigit(*c);
    if (digits) return static_cast<DWORD>(std::wcstoul(name, nullptr, 10));
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    int matches = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (_wcsicmp(entry.szExeFile, name) == 0) {
            found = entry.th32ProcessID;
            ++matches;
        }
    }
    CloseHandle(snapshot);
    return matches == 1 ? found : 0;
}

long gdiTableCount(HANDLE process) {
    PROCESS_BASIC_INFORMATION basic{};
    ULONG size = 0;
    if (NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof basic, &size) != 0) return -1;
    std::uint64_t table = 0;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, reinterpret_cast<const char*>(basic.PebBaseAddress) + PebGdiTableOffset, &table,
                           sizeof table, &read) ||
        table == 0) {
        return -1;
    }
    std::vector<GdiHandleEntry> entries(GdiHandleCount);
    if (!ReadProcessMemory(process, reinterpret_cast<const void*>(table), entries.data(),
                           entries.size() * sizeof(GdiHandleEntry), &read)) {
        return -1;
    }
    // Windows keeps every process's objects in one table, the low word of the owner being the
    // process id; Wine's table is the process's own and leaves the owner 0.
    const DWORD id = GetProcessId(process);
    bool shared = false;
    for (const GdiHandleEntry& entry : entries) shared = shared || (entry.type != 0 && entry.owner != 0);
    long count = 0;
    for (const GdiHandleEntry& entry : entries) {
        const bool owned = !shared || (entry.owner & 0xFFFF) == (id & 0xFFFF) || (entry.owner & 0xFFFF) == ((id >> 2) & 0xFFFF);
        if (entry.type != 0 && (entry.unique & StockFlag) == 0 && owned) ++count;
    }
    return count;
}

struct WindowCount {
    DWORD process;
    long windows;
};

BOOL CALLBACK countChild(HWND, LPARAM data) {
    ++reinterpret_cast<WindowCount*>(data)->windows;
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM data) {
    auto* count = reinterpret_cast<WindowCount*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == count->process) {
        ++count->windows;
        EnumChildWindows(window, countChild, data);
    }
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: orlendis-gui-counts PROCESS-ID|EXECUTABLE [READINGS]\n");
        return 2;
    }
    const DWORD id = processIdOf(argv[1]);
    HANDLE process = id != 0 ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id) : nullptr;
    if (process == nullptr) {
        std::fprintf(stderr, "orlendis-gui-counts: no process %ls\n", argv[1]);
        return 1;
    }
    // The least of the readings, 100 ms apart: what a paint holds only while it runs is left out.
    const long readings = argc == 3 ? std::wcstol(argv[2], nullptr, 10) : 1;
    long gdiTable = -1;
    long windowCount = -1;
    for (long i = 0; i < readings; ++i) {
        if (i > 0) Sleep(100);
        WindowCount windows{id, 0};
        EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&windows));
        const long table = gdiTableCount(process);
        if (gdiTable < 0 || (table >= 0 && table < gdiTable)) gdiTable = table;
        if (windowCount < 0 || windows.windows < windowCount) windowCount = windows.windows;
    }
    std::printf("gdi-api %lu user-api %lu gdi-table %ld windows %ld\n", GetGuiResources(process, GR_GDIOBJECTS),
                GetGuiResources(process, GR_USEROBJECTS), gdiTable, windowCount);
    CloseHandle(process);
    return 0;
}
