/*
 * Reads the Windows clock through its calendar form and converts the ticks to seconds since 1970.
 */
#include <windows.h>

#include <cstdint>

#include "sky/base/calendar.h"
#include "sky/clock.h"

ChartInstant systemClockInstant() {
    SYSTEMTIME systemTime;
    GetSystemTime(&systemTime);
    FILETIME fileTime;
    if (!SystemTimeToFileTime(&systemTime, &fileTime)) return 0;
    // Widened before shifting, since dwHighDateTime has 32 bits.
    return instantOfFileTimeTicks((static_cast<std::uint64_t>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime);
}
