// Timing harness for one whole-page paint into a 1030 x 742 off-screen bitmap at 2025-01-01
// 22:00 UTC, built for both realisations (Cairo natively, GDI+ on Windows, where Google Benchmark
// is not available). Cases: the full sky over Greenwich, then every zoom level at the equator
// (fields centred on the zenith at right ascension 100 degrees, in the Milky Way of Monoceros) and
// at the north pole (fields centred on the celestial pole).
//
// Each case is painted alternately with the surface's shortcuts off (processGlobals.
// paintShortcutsOff: every operation through the drawing library with the disc clip in force,
// regional settings read on every use) and on, so that both columns come from the same run under
// the same load. Prints the locale it ran under, then per case the hits, the first paint with
// empty caches, and the median and fastest paint of each column in milliseconds.
//   orlendis-page-timing [REPEATS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/page_painter.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/surface_caches.h"
#include "page/text/locale_services.h"
#include "sky/base/process_globals.h"
#include "sky/clock.h"
#include "sky/observer_frame.h"

namespace {

constexpr int PictureWidth = 1030;
constexpr int PictureHeight = 742;
constexpr ChartInstant EveningInstant = 1735768800;  // 2025-01-01 22:00 UTC
constexpr double FieldRightAscension = 100.0;        // of the equatorial fields' centre

struct PageCase {
    const char* name;
    double latitude;
    double longitude;
    ZoomLevel zoom;
};

double paintMilliseconds(BitmapSurface* bitmap) {
    const auto start = std::chrono::steady_clock::now();
    paintPage(bitmapDrawingSurface(bitmap), PictureWidth, PictureHeight);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Figures {
    double median;
    double fastest;
};

Figures figuresOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.front()};
}

std::string narrow(const std::wstring& text) {
    std::string out;
    for (const wchar_t c : text) out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    return out;
}

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "(unset)";
}

}  // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size) || !startDrawingLibrary()) {
        std::fprintf(stderr, "orlendis-page-timing: no catalogue or no drawing library\n");
        return 1;
    }
    buildBrightHips();
    fixPresentInstant(EveningInstant);

    std::printf("locale: LANG=%s LC_ALL=%s TZ=%s; decimal separator \"%s\", short time \"%s\"\n",
                environment("LANG"), environment("LC_ALL"), environment("TZ"), narrow(userDecimalSeparator()).c_str(),
                narrow(userShortTimeFormat()).c_str());
    std::printf("%d x %d pixels, %d paints per column; times in ms, reference = shortcuts off\n", PictureWidth,
                PictureHeight, repeats);
    std::printf("%-26s %5s %7s   %-17s %-17s\n", "page", "hits", "cold", "reference med/min", "shortcuts med/min");

    // The zenith at right ascension 100 degrees: the site's longitude is that minus the sidereal
    // angle at Greenwich.
    const double equatorLongitude =
        std::remainder(FieldRightAscension - meanSiderealAngle(julianDate(EveningInstant), 0.0), 360.0);
    const PageCase cases[] = {
        {"full sky, Greenwich", 51.4779, 0.0, 0},   {"full sky, equator", 0.0, equatorLongitude, 0},
        {"16 deg field, equator", 0.0, equatorLongitude, 1}, {"4 deg field, equator", 0.0, equatorLongitude, 2},
        {"1 deg field, equator", 0.0, equatorLongitude, 3},  {"full sky, north pole", 90.0, 0.0, 0},
        {"16 deg field, north pole", 90.0, 0.0, 1},           {"4 deg field, north pole", 90.0, 0.0, 2},
        {"1 deg field, north pole", 90.0, 0.0, 3},
    };
    BitmapSurface* bitmap = createBitmapSurface(PictureWidth, PictureHeight);
    for (const PageCase& page : cases) {
        appState.site = {page.latitude, page.longitude};
        appState.siteIsExample = page.latitude == 51.4779;
        appState.zoom = page.zoom;
        appState.viewCentre = computeObserverFrame(julianDate(EveningInstant), page.latitude, page.longitude).zenith;

        processGlobals.paintShortcutsOff = false;
        releaseSurfaceCaches();
        refreshLocaleSettings();
        const double cold = paintMilliseconds(bitmap);
        processGlobals.paintShortcutsOff = true;
        paintMilliseconds(bitmap);  // warm-up: fonts
        std::vector<double> reference;
        std::vector<double> shortcuts;
        for (int i = 0; i < repeats; ++i) {
            processGlobals.paintShortcutsOff = true;
            reference.push_back(paintMilliseconds(bitmap));
            processGlobals.paintShortcutsOff = false;
            shortcuts.push_back(paintMilliseconds(bitmap));
        }
        const Figures off = figuresOf(reference);
        const Figures on = figuresOf(shortcuts);
        std::printf("%-26s %5zu %7.1f   %6.1f / %-8.1f %6.1f / %-8.1f\n", page.name, appState.hits.size(), cold,
                    off.median, off.fastest, on.median, on.fastest);
    }
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
    return 0;
}
