// Where the tray popup opens: its bottom-left corner at the pointer, pushed back inside the work
// area of the monitor nearest the pointer; a popup larger than the work area sits at the work
// area's top-left corner.
#pragma once

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The popup's top-left corner for a popup of width x height at the pointer.
ScreenPoint popupPosition(ScreenPoint pointer, int width, int height, ScreenRect work);
