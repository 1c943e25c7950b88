#include "app/popup_placement.h"

#include <algorithm>

namespace {

// lo when v < lo, else hi when hi < v, else v: the low bound wins when the range is empty.
int clampLowFirst(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (hi < v) return hi;
    return v;
}

}  // namespace

ScreenPoint popupPosition(ScreenPoint pointer, int width, int height, ScreenRect work) {
    return {clampLowFirst(pointer.x, work.left, std::max(work.left, work.right - width)),
            clampLowFirst(pointer.y - height, work.top, std::max(work.top, work.bottom - height))};
}
