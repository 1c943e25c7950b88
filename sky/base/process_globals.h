// Every mutable process-wide value that is not part of AppState, gathered in one record:
//  - overrides that tests, tools and the command-line companion set in place of the platform's
//    answers (a fixed present instant, fixed locale values); the Windows program never sets them;
//  - caches that a platform realisation fills once and keeps for the life of the process.
// Like AppState it is one static record, read and written directly on the one thread.
#pragma once
#include <cstdint>
#include <string>

#include "sky/base/sky_types.h"

// Fixed locale values used in place of the platform's while supplied. An empty text stands for a
// read that fails.
struct SuppliedLocale {
    std::wstring shortTimeFormat;       // a Windows time pattern such as L"HH:mm"
    std::wstring timeMode;              // L"1" for a 24-hour clock, L"0" for 12 hours
    std::wstring decimalSeparator;
    std::int32_t utcOffsetMinutes = 0;  // local time = UTC + offset, the whole year
};

// The user's regional settings as the formatting last read them; empty until the first read.
struct UserLocaleCache {
    bool filled = false;
    std::wstring shortTimeFormat;
    std::wstring timeMode;
    std::wstring decimalSeparator;
};

struct SurfaceCaches;     // page/surface/surface_caches.h
struct TimeZoneCache;     // the Windows realisation's current time zone (locale_services_win32.cpp)

struct ProcessGlobals {
    // Overrides.
    bool presentIsFixed = false;        // presentInstant() returns fixedPresent
    ChartInstant fixedPresent = 0;
    bool localeIsSupplied = false;      // the locale services answer from suppliedLocale
    SuppliedLocale suppliedLocale;
    // The reference the paint's shortcuts are measured and checked against: the bitmap
    // realisations draw every operation through the drawing library with the disc clip in force,
    // and the formatting reads the regional settings and time zone on every use.
    bool paintShortcutsOff = false;

    // Platform caches.
    std::uintptr_t drawingLibraryToken = 0;  // GDI+ start-up token
    int drawingLibraryStarts = 0;            // GDI+ is started while positive
    void* fallbackFontFamily = nullptr;      // GDI+'s generic sans-serif family, fetched once
    // The families of the faces GDI maps the sans-serif and serif names to, looked up once.
    void* mappedFontFamilies[2] = {};
    bool mappedFontFamiliesLooked[2] = {};
    unsigned temporaryFileCount = 0;         // makes the names of temporary picture files unique
    UserLocaleCache userLocale;              // read once, again after refreshLocaleSettings
    TimeZoneCache* timeZone = nullptr;       // likewise
    SurfaceCaches* surfaceCaches = nullptr;  // dot masks and the rasterised disc, made on first use
};

extern ProcessGlobals processGlobals;
