// orlendis-cli frame INSTANT LAT LON | altaz INSTANT LAT LON RA DEC | body INDEX INSTANT |
//              tonight NOW LAT LON
// INSTANT and NOW are whole seconds since 1970 UTC; angles are decimal degrees, north and east
// positive. Every number is printed with 12 significant digits, so that the Windows companion
// prints the same text as the native one although the maths libraries differ in the last bits.
#include <cstdio>
#include <string>

#include "app/state/app_state.h"
#include "app/cli/cli.h"
#include "sky/clock.h"
#include "sky/evening.h"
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
