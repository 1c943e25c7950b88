/*
 * Reads the standard library's system clock, dropping fractions of a second.
 */
#include <chrono>

#include "sky/clock.h"

ChartInstant systemClockInstant() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}
