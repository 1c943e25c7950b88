// Clicks on the chart: a press selects the nearest drawn object, a double-click magnifies the
// sky around the point.
#pragma once

// x and y are the mouse position in device pixels of the client area; isDouble is true for the
// double-click message. The click is tested against the disc of the last paint and ignored
// (no state change, no repaint) outside it or before the first paint.
//  - Press: selects the entry of the last paint's hits nearest to the point, if one lies strictly
//    within 9 logical pixels (the first drawn wins a tie), a point on the Moon's disc counting as
//    no distance from it; otherwise clears the selection.
//  - Double-click: the point under the pointer in the last paint's projection becomes the view
//    centre, the zoom level rises by one up to 3 and the selection is cleared.
// Either way the buttons follow the zoom level and a repaint is requested.
void handleChartClick(int x, int y, bool isDouble);
