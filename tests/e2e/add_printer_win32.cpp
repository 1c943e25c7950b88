// add-printer NAME PORT PPD: makes a PostScript printer of Wine's driver whose port is a file (a Unix
// path: Wine's spooler writes each job there), with the test's own PPD, the default printer of
// the prefix. A printer of that name is replaced. Exit 0 when it is there.
#include <windows.h>
#include <winspool.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: add-printer NAME PORT PPD\n");
        return 2;
    }
    wchar_t driverName[] = L"Wine PostScript Driver";
    wchar_t driverFile[] = L"wineps.drv";
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pDriverPath = driverFile;
    driver.pDataFile = argv[3];
    driver.pConfigFile = driverFile;
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_ALL_FILES | APD_COPY_FROM_DIRECTORY)) {
        std::fprintf(stderr, "add-printer: the driver: error %lu\n", GetLastError());
        return 1;
    }
    HANDLE existing = nullptr;
    if (OpenPrinterW(argv[1], &existing, nullptr)) {
        DeletePrinter(existing);
        ClosePrinter(existing);
    }
    wchar_t processor[] = L"WinPrint";
    wchar_t datatype[] = L"RAW";
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = argv[1];
    printer.pPortName = argv[2];
    printer.pDriverName = driverName;
    printer.pPrintProcessor = processor;
    printer.pDatatype = datatype;
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
    if (added == nullptr) {
        std::fprintf(stderr, "add-printer: the printer: error %lu\n", GetLastError());
        return 1;
    }
    ClosePrinter(added);
    if (!SetDefaultPrinterW(argv[1])) {
        std::fprintf(stderr, "add-printer: the default printer: error %lu\n", GetLastError());
        return 1;
    }
    return 0;
}
