#include <windows.h>

#include <cstdint>

#include "sky/clock.h"

namespace {

// FILETIME counts 100-nanosecond intervals since 1601-01-01 00:00 UTC.
constexpr std::uint64_t FileTimeTicksPerSecond = 10000000;
constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;

}  // namespace

ChartInstant systemClockInstant() {
    SYSTEMTIME systemTime;
    GetSystemTime(&systemTime);
    FILETIME fileTime;
    if (!SystemTimeToFileTime(&systemTime, &fileTime)) return 0;
    const std::uint64_t ticks = (static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
    return static_cast<ChartInstant>(ticks / FileTimeTicksPerSecond) - SecondsFrom1601To1970;
}
