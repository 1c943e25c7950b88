#include "sky/evening.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/state/app_state.h"
#include "sky/clock.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"
#include "sky/base/sky_constants.h"

namespace {

// Nearest integer with halfway cases to even, whatever the floating-point rounding mode.
double roundHalfToEven(double value) {
    if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

// Decimal digits of t with a leading '-' when negative: the key of a local mean day.
constexpr int DayKeyCapacity = 24;  // 19 digits, a sign, room to spare

std::wstring_view formatDayKey(ChartInstant t, wchar_t (&buffer)[DayKeyCapacity]) {
    std::uint64_t magnitude = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
    int start = DayKeyCapacity;
    do {
        buffer[--start] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (t < 0) buffer[--start] = L'-';
    return {buffer + start, static_cast<std::size_t>(DayKeyCapacity - start)};
}

}  // namespace

double sunAltitude(ChartInstant t, double latitude, double longitude) {
    const double jd = julianDate(t);
    const ObserverFrame frame = computeObserverFrame(jd, latitude, longitude);
    return altitudeOf(frame, bodyDirection(SunBody, jd));
}

EveningResult searchEvening(ChartInstant midnight, double latitude, double longitude) {
    const ChartInstant noon = midnight + EveningSearchStart;
    double previous = sunAltitude(noon, latitude, longitude);
    double lowest = LowestAltitudeStart;
    ChartInstant lowestAt = noon;
    for (ChartInstant t = noon; t <= midnight + EveningSearchLastSample; t += EveningSearchStep) {
        const double altitude = sunAltitude(t, latitude, longitude);
        if (altitude <= DarkSunAltitude && previous > DarkSunAltitude) return {t, true};
        if (altitude < lowest) {
            lowest = altitude;
            lowestAt = t;
        }
        previous = altitude;
    }
    const ChartInstant fallback = midnight + EveningFallback;
    if (sunAltitude(fallback, latitude, longitude) <= DarkSunAltitude) return {fallback, true};
    return {lowestAt, lowest <= DarkSunAltitude};
}

ChartInstant computeChartInstant() {
    const ChartInstant now = presentInstant();
    if (appState.mode == SkyMode::LiveSky) return now;

    const double latitude = appState.site.latitude;
    const double longitude = appState.site.longitude;
    const double offset = roundHalfToEven(longitude * LocalMeanSecondsPerDegree);
    const double day = std::floor((static_cast<double>(now) + offset) / SecondsPerDay);
    const ChartInstant midnight = static_cast<ChartInstant>(day) * SecondsPerWholeDay - static_cast<ChartInstant>(offset);
    const ChartInstant noon = midnight + EveningSearchStart;

    wchar_t keyBuffer[DayKeyCapacity];
    const std::wstring_view key = formatDayKey(noon, keyBuffer);
    EveningCache& cache = appState.evening;
    if (cache.dayKey != key) {
        const EveningResult evening = searchEvening(midnight, latitude, longitude);
        cache.instant = evening.instant;
        cache.dark = evening.dark;
        cache.dayKey.assign(key);
    }
    appState.tonightDark = cache.dark;
    return cache.instant;
}

void clearEveningCache() { appState.evening.dayKey.clear(); }
