#include "app/clock_events.h"

ClockResponse respondToClock(ClockEvent event, bool windowShown) {
    ClockResponse response;
    // The cache is cleared even while the window is hidden: the next showing must not use it.
    response.clearEveningCache = event == ClockEvent::WallClockSet;
    // The time zone may have changed with the clock; a hidden window reads it again when shown.
    response.readLocaleAgain = event == ClockEvent::WallClockSet || windowShown;
    response.repaint = windowShown;
    return response;
}
