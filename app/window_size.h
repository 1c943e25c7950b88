// The main window's first size and its smallest size, whichever window system shows it: the
// page's default size scaled to the display, and never larger than the work area of the monitor
// that holds the window.
#pragma once

// The resolution at which one logical pixel is one device pixel; a display's dots an inch over it is
// the scale both programs draw at.
inline constexpr double LogicalDpi = 96.0;

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The window's first outer size: 1030 x 742 logical pixels times scale (double precision,
// truncated toward zero), limited to the work area.
WindowSize firstWindowSize(double scale, WindowSize workArea);

// The smallest size a drag may give the window: 825 x 620 logical pixels times scale (single
// precision, truncated toward zero), limited to the work area, so that a drag never makes the
// window larger than the screen.
WindowSize minimumWindowSize(float scale, WindowSize workArea);
