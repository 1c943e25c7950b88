#include "sky/evening.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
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

// The search's minutes from 12:00 to 23:59 local mean time.
constexpr int SampleCount = static_cast<int>((EveningSearchLastSample - EveningSearchStart) / EveningSearchStep) + 1;

// The most the Sun's altitude can change from one sample to the next, in degrees. Altitude is
// 90 degrees less the arc from the zenith to the Sun, so it changes no faster than that arc: the
// zenith runs along its diurnal circle at the sidereal rate times cos(latitude), and the Sun
// moves along the ecliptic by at most 1.02 degrees a day (at perihelion; mean 0.9856, Meeus,
// Astronomical Algorithms, ch. 25); precession of the frame adds less than 1e-7 degrees a minute.
// Rounded up to 0.002 degrees a minute for the Sun and 5 % over all, which also covers rounding.
double altitudeStepBound(double latitude) {
    const double minutes = EveningSearchStep / 60.0;
    const double zenithRate = SiderealDegreesPerDay / 1440.0 * std::fabs(std::cos(latitude * DegreesToRadians));
    return 1.05 * (zenithRate + 0.002) * minutes;
}

// The Sun's altitude at each sample of one search, each computed at most once.
struct EveningSamples {
    ChartInstant noon;
    double latitude;
    double longitude;
    double stepBound;
    double values[SampleCount];
    bool known[SampleCount];

    ChartInstant instantOf(int k) const { return noon + k * EveningSearchStep; }
    double at(int k) {
        if (!known[k]) {
            values[k] = sunAltitude(instantOf(k), latitude, longitude);
            known[k] = true;
        }
        return values[k];
    }
};

// How many samples after one of this altitude are sure to stay on its side of the dark altitude
// (above it, or at and below it).
int sameSideRun(double stepBound, double value) {
    const double margin = value > DarkSunAltitude ? value - DarkSunAltitude : DarkSunAltitude - value;
    const double run = std::floor(margin / stepBound) - 1;  // one fewer: the bound need not be reached exactly
    return run <= 0 ? 0 : static_cast<int>(std::min(run, 1.0 * SampleCount));
}

// The first sample of the lowest altitude, as a scan of every sample finds it. Samples every
// LowestStride are taken first; then the stretches between known samples are filled in, the most
// promising first, unless the altitude bound keeps every sample of a stretch above the lowest
// altitude known: such a sample can neither be nor equal the lowest.
constexpr int LowestStride = 16;

int lowestSample(EveningSamples& samples) {
    double lowest = samples.at(0);
    for (int k = 0; k < SampleCount; k += LowestStride) lowest = std::min(lowest, samples.at(k));
    lowest = std::min(lowest, samples.at(SampleCount - 1));
    for (int k = 0; k < SampleCount; ++k)
        if (samples.known[k]) lowest = std::min(lowest, samples.values[k]);
    // The least altitude a stretch between two known samples may reach.
    const auto floorBetween = [&samples](int left, int right) {
        double least = std::numeric_limits<double>::infinity();
        for (int j = left + 1; j < right; ++j)
            least = std::min(least, std::max(samples.values[left] - samples.stepBound * (j - left),
                                             samples.values[right] - samples.stepBound * (right - j)));
        return least;
    };
    for (;;) {
        int bestLeft = -1;
        int bestRight = -1;
        double bestFloor = 0;
        for (int left = 0; left < SampleCount - 1;) {
            int right = left + 1;
            while (!samples.known[right]) ++right;
            if (right > left + 1) {
                const double least = floorBetween(left, right);
                if (least <= lowest && (bestLeft < 0 || least < bestFloor)) {
                    bestLeft = left;
                    bestRight = right;
                    bestFloor = least;
                }
            }
            left = right;
        }
        if (bestLeft < 0) break;
        for (int j = bestLeft + 1; j < bestRight; ++j) lowest = std::min(lowest, samples.at(j));
    }
    int first = 0;
    for (int k = 1; k < SampleCount; ++k)
        if (samples.known[k] && samples.values[k] < samples.values[first]) first = k;
    return first;
}

}  // namespace

double sunAltitude(ChartInstant t, double latitude, double longitude) {
    const double jd = julianDate(t);
    const ObserverFrame frame = computeObserverFrame(jd, latitude, longitude);
    return altitudeOf(frame, bodyDirection(SunBody, jd));
}

EveningResult searchEvening(ChartInstant midnight, double latitude, double longitude) {
    const ChartInstant noon = midnight + EveningSearchStart;
    EveningSamples samples{noon, latitude, longitude, altitudeStepBound(latitude), {}, {}};
    // The first minute at or below the dark altitude after one above it. Runs of minutes that the
    // altitude bound keeps on one side of it are passed over whole: none of them can hold the
    // crossing, and the minute after such a run is known to have followed a minute on that side.
    int k = 0;
    double value = samples.at(0);
    while (k + 1 < SampleCount) {
        const bool above = value > DarkSunAltitude;
        const int next = std::min(k + 1 + sameSideRun(samples.stepBound, value), SampleCount - 1);
        const double nextValue = samples.at(next);
        if (above && nextValue <= DarkSunAltitude) return {samples.instantOf(next), true};
        k = next;
        value = nextValue;
    }
    const ChartInstant fallback = midnight + EveningFallback;
    const int fallbackSample = static_cast<int>((EveningFallback - EveningSearchStart) / EveningSearchStep);
    if (samples.at(fallbackSample) <= DarkSunAltitude) return {fallback, true};
    const int lowest = lowestSample(samples);
    return {samples.instantOf(lowest), samples.at(lowest) <= DarkSunAltitude};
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
