// What the window does when time moves under it: the refresh period ends (a resume from suspend
// ends it at once, the refresh counting suspended time), or the wall clock is set.
#pragma once

enum class ClockEvent {
    RefreshTick,   // the refresh period ended, or the computer woke up after it did
    WallClockSet,  // the system clock was set, forwards or back
};

struct ClockResponse {
    bool clearEveningCache = false;  // tonight's darkness was found for another clock
    bool readLocaleAgain = false;    // the time zone and regional settings may have changed too
    bool repaint = false;
};

ClockResponse respondToClock(ClockEvent event, bool windowShown);
