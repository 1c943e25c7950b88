// The objects standing at least 10 degrees high that the page may list beside the chart: filled
// by the chart layers during one paint (bright stars first, then planets), ranked and shown by the
// page. Created empty for each paint and discarded after it.
#pragma once
#include <vector>

#include "app/state/app_state.h"

using Shortlist = std::vector<SkyObject>;

// Lowest altitude, in degrees, of an object put on the shortlist.
inline constexpr double ShortlistMinimumAltitude = 10.0;
