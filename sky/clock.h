// The present instant. The platform supplies the system clock; tests, benchmarks and the
// command-line companion may fix "now" to a chosen instant instead.
#pragma once
#include "sky/base/sky_types.h"

// The fixed instant while one is set, otherwise the system clock.
ChartInstant presentInstant();

// The system clock in whole seconds since 1970 (UTC, truncated); 0 when the clock cannot be read.
// Realised per platform.
ChartInstant systemClockInstant();

// From now on presentInstant() returns t, until releasePresentInstant().
void fixPresentInstant(ChartInstant t);
void releasePresentInstant();
