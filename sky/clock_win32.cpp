#include <windows.h>

#include <cstdint>

#include "sky/clock.h"
#include "sky/sky_constants.h"

ChartInstant systemClockInstant() {
    SYSTEMTIME systemTime;
    GetSystemTime(&systemTime);
    FILETIME fileTime;
    if (!SystemTimeToFileTime(&systemTime, &fileTime)) return 0;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    return static_cast<ChartInstant>(ticks / static_cast<std::uint64_t>(FileTimeTicksPerSecond)) - SecondsFrom1601To1970;
}
