// The chart instant: the present second (Live sky) or the start of the coming dark evening at the
// observing site (Tonight), with the per-day cache of the evening search in appState.
#pragma once
#include "sky/base/sky_types.h"

// Geometric altitude of the Sun's centre in degrees at instant t for the site (degrees, north and
// east positive); no refraction.
double sunAltitude(ChartInstant t, double latitude, double longitude);

struct EveningResult {
    ChartInstant instant = 0;
    bool dark = false;
};

// Searches the local mean day that starts at the UTC instant midnight, minute by minute from
// 12:00 to 23:59 local mean time, for the first minute at which the Sun is at or below -12 degrees
// after a minute above it (dark). Without such a crossing: 20:00 local mean time when the Sun is
// that low then (continuous darkness, dark), else the minute of the lowest Sun (bright evening,
// dark only if that minute reached -12 degrees). At most 722 Sun altitudes, no allocation.
EveningResult searchEvening(ChartInstant midnight, double latitude, double longitude);

// The instant the chart shows, for appState's mode and site at the present instant. Live sky:
// the present instant, touching nothing. Tonight: the evening of the current local mean day,
// searched once per day key (the decimal text of the day's local mean noon) and kept in
// appState.evening; appState.tonightDark receives the dark flag on every Tonight call.
ChartInstant computeChartInstant();

// Forgets the cached evening, so that the next Tonight call searches again.
void clearEveningCache();
