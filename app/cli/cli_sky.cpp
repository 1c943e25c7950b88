// orlendis-cli frame INSTANT LAT LON | altaz INSTANT LAT LON RA DEC | body INDEX INSTANT |
//              tonight NOW LAT LON | moon INSTANT LAT LON
// INSTANT and NOW are whole seconds since 1970 UTC; angles are decimal degrees, north and east
// positive. Every number is printed with 12 significant digits (the Moon's with four decimals), so
// that the Windows companion prints the same text as the native one although the maths libraries
// differ in the last bits.
#include <cstdio>
#include <string>

#include "app/state/app_state.h"
#include "app/cli/cli.h"
#include "sky/base/calendar.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "sky/moon.h"
#include "sky/moon_events.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

constexpr int PrintedDigits = 12;

std::string number(double value) { return formatSignificant(value, PrintedDigits); }

void printVectorLine(const char* label, Vector3 v) {
    std::printf("%s %s %s %s\n", label, number(v.x).c_str(), number(v.y).c_str(), number(v.z).c_str());
}

}  // namespace

int runFrameCommand(int argc, char** argv) {
    if (argc != 3) return usageError("usage: orlendis-cli frame INSTANT LAT LON");
    ChartInstant instant;
    ObservingSite site;
    if (!parseInstant(argv[0], instant)) return usageError(InstantError);
    if (!parseSite(argv[1], argv[2], site)) return usageError(SiteError);
    const ObserverFrame frame = computeObserverFrame(julianDate(instant), site.latitude, site.longitude);
    printVectorLine("zenith", frame.zenith);
    printVectorLine("east", frame.east);
    printVectorLine("north", frame.north);
    return 0;
}

int runAltAzCommand(int argc, char** argv) {
    if (argc != 5) return usageError("usage: orlendis-cli altaz INSTANT LAT LON RA DEC");
    ChartInstant instant;
    ObservingSite site;
    Vector3 direction;
    if (!parseInstant(argv[0], instant)) return usageError(InstantError);
    if (!parseSite(argv[1], argv[2], site)) return usageError(SiteError);
    if (!parseRaDec(argv[3], argv[4], direction)) return usageError(RaDecError);
    const ObserverFrame frame = computeObserverFrame(julianDate(instant), site.latitude, site.longitude);
    std::printf("%s %s\n", number(altitudeOf(frame, direction)).c_str(), number(azimuthOf(frame, direction)).c_str());
    return 0;
}

int runBodyCommand(int argc, char** argv) {
    if (argc != 2) return usageError("usage: orlendis-cli body INDEX INSTANT");
    std::int64_t body;
    ChartInstant instant;
    if (!parseInt64(argv[0], body) || body < 0 || body >= BodyCount) {
        return usageError("body index must be a whole number from 0 to 7");
    }
    if (!parseInstant(argv[1], instant)) return usageError(InstantError);
    const Vector3 v = bodyDirection(static_cast<int>(body), julianDate(instant));
    const RaDec position = raDecFromDirection(v);
    std::printf("%s %s %s %s %s\n", number(v.x).c_str(), number(v.y).c_str(), number(v.z).c_str(),
                number(position.ra).c_str(), number(position.dec).c_str());
    return 0;
}

// What a Tonight paint computes when the present instant is NOW: the chart instant, the dark flag
// and the Sun's altitude at that instant.
int runTonightCommand(int argc, char** argv) {
    if (argc != 3) return usageError("usage: orlendis-cli tonight NOW LAT LON");
    ChartInstant now;
    ObservingSite site;
    if (!parseInstant(argv[0], now)) return usageError(InstantError);
    if (!parseSite(argv[1], argv[2], site)) return usageError(SiteError);
    appState.mode = SkyMode::Tonight;
    appState.site = site;
    clearEveningCache();
    fixPresentInstant(now);
    const ChartInstant instant = computeChartInstant();
    releasePresentInstant();
    const double sun = sunAltitude(instant, site.latitude, site.longitude);
    std::printf("%lld %s %s\n", static_cast<long long>(instant), appState.tonightDark ? "dark" : "bright",
                number(sun).c_str());
    return 0;
}

namespace {

std::string eventText(bool has, ChartInstant event) { return has ? std::to_string(event) : "none"; }

}  // namespace

// The Moon as the chart and its card show it: topocentric geometric altitude and azimuth, the lit
// fraction, waxing or waning, and the next rising and setting as whole seconds since 1970 (or
// "none" within 30 days). Only for instants in the planet model's years, as on the chart.
int runMoonCommand(int argc, char** argv) {
    if (argc != 3) return usageError("usage: orlendis-cli moon INSTANT LAT LON");
    ChartInstant instant;
    ObservingSite site;
    if (!parseInstant(argv[0], instant)) return usageError(InstantError);
    if (!parseSite(argv[1], argv[2], site)) return usageError(SiteError);
    if (!planetModelCovers(instant)) {
        std::fprintf(stderr, "orlendis-cli: the Moon is computed for the years 1800 to 2050 only\n");
        return 1;
    }
    const double jd = julianDate(instant);
    const MoonPlace place = moonPlace(jd, site.latitude, site.longitude);
    const ObserverFrame frame = computeObserverFrame(jd, site.latitude, site.longitude);
    const MoonPhase phase = moonPhaseOf(place, jd);
    const MoonEvents events = nextMoonRiseAndSet(instant, site.latitude, site.longitude);
    std::printf("%.4f %.4f %.4f %s %s %s\n", altitudeOf(frame, place.topocentric), azimuthOf(frame, place.topocentric),
                phase.litFraction, phase.waxing ? "waxing" : "waning", eventText(events.hasRise, events.rise).c_str(),
                eventText(events.hasSet, events.set).c_str());
    return 0;
}
