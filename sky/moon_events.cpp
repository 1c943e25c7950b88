#include "sky/moon_events.h"

#include <cmath>

#include "sky/base/sky_constants.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"

namespace {

constexpr double SampleSeconds = 3600.0;       // one hour between samples
constexpr double ResolutionSeconds = 0.5;      // the bisection stops below this bracket

// The search's function, at seconds after the start instant.
struct AltitudeSearch {
    ChartInstant start;
    double latitude;
    double longitude;

    double at(double seconds) const {
        return moonAltitudeAboveRisingLine(julianDate(start) + seconds / SecondsPerDay, latitude, longitude);
    }
};

// The crossing of zero between a and b (seconds) whose values have opposite signs.
double bisect(const AltitudeSearch& search, double a, double fa, double b) {
    while (b - a > ResolutionSeconds) {
        const double middle = 0.5 * (a + b);
        const double fm = search.at(middle);
        if ((fm > 0.0) == (fa > 0.0)) {
            a = middle;
            fa = fm;
        } else {
            b = middle;
        }
    }
    return 0.5 * (a + b);
}

void record(MoonEvents& events, const AltitudeSearch& search, double seconds, bool rising) {
    if (seconds <= 0.0 || seconds > static_cast<double>(MoonEventSearchSeconds)) return;
    const ChartInstant instant = search.start + static_cast<ChartInstant>(std::llround(seconds));
    if (instant <= search.start) return;
    if (rising && !events.hasRise) {
        events.hasRise = true;
        events.rise = instant;
    } else if (!rising && !events.hasSet) {
        events.hasSet = true;
        events.set = instant;
    }
}

// The crossings in [left, right] (seconds, two sample steps apart) with the values fl, fm and fr at
// its ends and middle, in time order.
void findCrossings(MoonEvents& events, const AltitudeSearch& search, double left, double fl, double fm, double fr) {
    const double right = left + 2 * SampleSeconds;
    const double middle = left + SampleSeconds;
    if ((fl > 0.0) != (fr > 0.0)) {
        // One crossing; the middle sample says in which half.
        const bool firstHalf = (fl > 0.0) != (fm > 0.0);
        const double at = firstHalf ? bisect(search, left, fl, middle) : bisect(search, middle, fm, right);
        record(events, search, at, fr > 0.0);
        return;
    }
    // The same sign at both ends: the parabola through the three samples tells whether the
    // altitude turns across the line in between (a short appearance or disappearance).
    const double a = 0.5 * (fr + fl) - fm;
    const double b = 0.5 * (fr - fl);
    if (a == 0.0) return;
    const double xExtreme = -b / (2 * a);  // in sample steps from the middle
    if (xExtreme <= -1.0 || xExtreme >= 1.0) return;
    const double extremeSeconds = middle + xExtreme * SampleSeconds;
    const double fe = search.at(extremeSeconds);
    if ((fe > 0.0) == (fl > 0.0)) return;
    const double first = bisect(search, left, fl, extremeSeconds);
    const double second = bisect(search, extremeSeconds, fe, right);
    record(events, search, first, fe > 0.0);
    record(events, search, second, fr > 0.0);
}

}  // namespace

double moonAltitudeAboveRisingLine(double jd, double latitude, double longitude) {
    const MoonPlace moon = moonPlace(jd, latitude, longitude);
    const ObserverFrame frame = computeObserverFrame(jd, latitude, longitude);
    const double risingLine = -(HorizonRefractionDegrees + moonSemidiameterDegrees(moon.topocentricDistanceKm));
    return altitudeOf(frame, moon.topocentric) - risingLine;
}

MoonEvents nextMoonRiseAndSet(ChartInstant t, double latitude, double longitude) {
    const AltitudeSearch search{t, latitude, longitude};
    MoonEvents events;
    double left = 0.0;
    double fl = search.at(left);
    while (left < static_cast<double>(MoonEventSearchSeconds) && !(events.hasRise && events.hasSet)) {
        const double fm = search.at(left + SampleSeconds);
        const double fr = search.at(left + 2 * SampleSeconds);
        findCrossings(events, search, left, fl, fm, fr);
        left += 2 * SampleSeconds;
        fl = fr;
    }
    return events;
}
