// The next moonrise and moonset after an instant, as almanacs give them.
#pragma once
#include "sky/base/sky_types.h"

// The search looks this far ahead of the instant; an event beyond it counts as none.
inline constexpr std::int64_t MoonEventSearchSeconds = 30 * 86400;

struct MoonEvents {
    bool hasRise = false;
    ChartInstant rise = 0;  // whole seconds, rounded
    bool hasSet = false;
    ChartInstant set = 0;
};

// The first rising and the first setting of the Moon after instant t (strictly) within
// MoonEventSearchSeconds, at a site (degrees, north and east positive): the instants at which the
// Moon's upper limb, seen from the site, stands on the horizon with 34 arcminutes of refraction,
// so its centre's topocentric geometric altitude is minus the refraction and its semidiameter.
// The altitude is sampled hourly; a quadratic through three samples finds both crossings of a
// short appearance or disappearance, and each crossing is refined to a second by bisection.
MoonEvents nextMoonRiseAndSet(ChartInstant t, double latitude, double longitude);

// The Moon's centre's topocentric geometric altitude at instant t less the altitude at which the
// upper limb touches the refracted horizon, degrees: positive while the Moon is up.
double moonAltitudeAboveRisingLine(double jd, double latitude, double longitude);
