// Timing harness for one whole-page paint into a 1030 x 742 off-screen bitmap at 2025-01-01
// 22:00 UTC, built for both realisations (Cairo natively, GDI+ on Windows, where Google Benchmark
// is not available). Cases: the full sky over Greenwich, then every zoom level at the equator
// (fields centred on the zenith at right ascension 100 degrees, in the Milky Way of Monoceros) and
// at the north pole (fields centred on the celestial pole); last, over Greenwich at 2025-01-13
// 22:27 UTC, the full Moon 57 degrees high, at full sky and filling half the 1-degree field
// centred on it. The column "moon" times the Moon's layer alone, drawn once more over the page.
//
// Per case it times, interleaved so that every column sees the same load: the chart painter's
// computation alone (on the recording surface), the chart painter into the bitmap (cleared
// first) and the whole page, each of the last two with the surface's shortcuts off
// (processGlobals.paintShortcutsOff: every operation through the drawing library with the disc
// clip in force, regional settings read on every use) and on. Prints the locale it ran under,
// then per case the hits, the first page paint with empty caches and the median of each column
// in milliseconds, with the fastest page paint after the median.
//   orlendis-page-timing [REPEATS]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/state/app_state.h"
#include "chart/chart_layers.h"
#include "chart/projection.h"
#include "chart/shortlist.h"
#include "chart/sky_chart_painter.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/page_painter.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/palette.h"
#include "page/surface/recording_surface.h"
#include "page/surface/surface_caches.h"
#include "page/text/locale_services.h"
#include "sky/base/process_globals.h"
#include "sky/clock.h"
#include "sky/moon.h"
#include "sky/observer_frame.h"

namespace {

constexpr int PictureWidth = 1030;
constexpr int PictureHeight = 742;
constexpr ChartInstant EveningInstant = 1735768800;  // 2025-01-01 22:00 UTC
constexpr ChartInstant FullMoonInstant = 1736807220; // 2025-01-13 22:27 UTC
constexpr double FieldRightAscension = 100.0;        // of the equatorial fields' centre

struct PageCase {
    const char* name;
    double latitude;
    double longitude;
    ZoomLevel zoom;
    ChartInstant instant = EveningInstant;
    bool onMoon = false;  // the field centred on the Moon, else on the zenith
};

template <typename Paint>
double milliseconds(Paint paint) {
    const auto start = std::chrono::steady_clock::now();
    paint();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double pagePaint(BitmapSurface* bitmap) {
    return milliseconds([bitmap] { paintPage(bitmapDrawingSurface(bitmap), PictureWidth, PictureHeight); });
}

// The chart as the page paints it, without the page around it.
struct ChartScene {
    ObserverFrame frame;
    ChartProjection projection;
    double julianDate;
};

ChartScene chartSceneOf(ChartInstant instant) {
    const double jd = julianDate(instant);
    const ObserverFrame frame = computeObserverFrame(jd, appState.site.latitude, appState.site.longitude);
    const ChartDisc disc = placeChartDisc(PictureWidth, PictureHeight);
    appState.chartCentreX = disc.centreX;
    appState.chartCentreY = disc.centreY;
    appState.chartRadius = disc.radius;
    return {frame,
            setupProjection(frame, appState.viewCentre, disc.centreX, disc.centreY, disc.radius,
                            FieldRadiusTable[appState.zoom]),
            jd};
}

double chartPaint(const DrawingSurface& surface, const ChartScene& scene, bool clear) {
    return milliseconds([&] {
        if (clear) clearSurface(surface, PageBackground);
        Shortlist shortlist;
        paintSkyChart(surface, scene.projection, scene.frame, scene.julianDate, true, shortlist);
    });
}

double moonPaint(const DrawingSurface& surface, const ChartScene& scene) {
    return milliseconds([&] {
        Shortlist shortlist;
        clipToEllipse(surface, appState.chartCentreX - appState.chartRadius, appState.chartCentreY - appState.chartRadius,
                      2 * appState.chartRadius, 2 * appState.chartRadius);
        drawMoon(surface, scene.projection, scene.frame, scene.julianDate, shortlist);
        restoreClip(surface);
    });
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
    std::printf("%d x %d pixels, %d paints per column; medians in ms (page: median / fastest); off = reference\n",
                PictureWidth, PictureHeight, repeats);
    std::printf("%-25s %5s %6s | %7s %7s %7s | %13s %13s | %6s\n", "case", "hits", "cold", "compute", "chart",
                "chart", "page", "page", "moon");
    std::printf("%-25s %5s %6s | %7s %7s %7s | %13s %13s | %6s\n", "", "", "", "", "off", "on", "off", "on", "on");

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
        {"full sky, full Moon", 51.4779, 0.0, 0, FullMoonInstant},
        {"1 deg field, full Moon", 51.4779, 0.0, 3, FullMoonInstant, true},
    };
    BitmapSurface* bitmap = createBitmapSurface(PictureWidth, PictureHeight);
    for (const PageCase& page : cases) {
        appState.site = {page.latitude, page.longitude};
        appState.siteIsExample = page.latitude == 51.4779;
        appState.zoom = page.zoom;
        const double jd = julianDate(page.instant);
        appState.viewCentre = page.onMoon ? moonPlace(jd, page.latitude, page.longitude).topocentric
                                          : computeObserverFrame(jd, page.latitude, page.longitude).zenith;
        fixPresentInstant(page.instant);

        processGlobals.paintShortcutsOff = false;
        releaseSurfaceCaches();
        refreshLocaleSettings();
        const double cold = pagePaint(bitmap);
        const std::size_t hits = appState.hits.size();
        processGlobals.paintShortcutsOff = true;
        pagePaint(bitmap);  // warm-up: fonts
        const ChartScene chart = chartSceneOf(page.instant);
        RecordingSurface recording;
        std::vector<double> compute, chartOff, chartOn, pageOff, pageOn, moon;
        for (int i = 0; i < repeats; ++i) {
            processGlobals.paintShortcutsOff = true;
            pageOff.push_back(pagePaint(bitmap));
            chartOff.push_back(chartPaint(bitmapDrawingSurface(bitmap), chart, true));
            processGlobals.paintShortcutsOff = false;
            pageOn.push_back(pagePaint(bitmap));
            moon.push_back(moonPaint(bitmapDrawingSurface(bitmap), chart));
            chartOn.push_back(chartPaint(bitmapDrawingSurface(bitmap), chart, true));
            recording.operations.clear();
            compute.push_back(chartPaint(recordingSurfaceFor(recording), chart, false));
        }
        const Figures off = figuresOf(pageOff);
        const Figures on = figuresOf(pageOn);
        std::printf("%-25s %5zu %6.1f | %7.2f %7.1f %7.1f | %5.1f / %5.1f %5.1f / %5.1f | %6.2f\n", page.name, hits,
                    cold, figuresOf(compute).median, figuresOf(chartOff).median, figuresOf(chartOn).median, off.median,
                    off.fastest, on.median, on.fastest, figuresOf(moon).median);
    }
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
    return 0;
}
