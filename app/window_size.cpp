/*
 * Scales each logical size, cuts it to whole pixels and caps width and height separately, so the
 * proportions may change: at scale 1.5 on a 1920 x 1040 work area the first window is 1545 x 1040,
 * not 1545 x 1113.
 */
#include "app/window_size.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int FirstWidth = 1030;  // logical pixels
constexpr int FirstHeight = 742;
constexpr float MinimumWidth = 825.0f;
constexpr float MinimumHeight = 620.0f;

}  // namespace

WindowSize firstWindowSize(double scale, WindowSize workArea) {
    return {std::min(workArea.width, static_cast<int>(std::trunc(scale * FirstWidth))),
            std::min(workArea.height, static_cast<int>(std::trunc(scale * FirstHeight)))};
}

WindowSize minimumWindowSize(float scale, WindowSize workArea) {
    return {std::min(workArea.width, static_cast<int>(scale * MinimumWidth)),
            std::min(workArea.height, static_cast<int>(scale * MinimumHeight))};
}
