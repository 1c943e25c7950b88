// The page painted again and again as the window paints it over days in the tray: the present
// instant moves on 30 seconds per paint, and between paints come what a user and the system do —
// clicks and double-clicks on the chart, Escape, Full sky, Live sky and Tonight, window sizes and
// dpi scales, a settings change, a saved site, the interface language. The heap in use must not
// grow once every kind of state has been painted; under the sanitizer build LeakSanitizer also
// checks at exit that nothing was lost.
//
//   orlendis-page-soak [RECORDING_PAINTS [CAIRO_PAINTS]]
//   (default: ORLENDIS_SOAK_PAINTS, "RECORDING CAIRO", else 3000 and 60)
// Paints on the recording surface first, then into Cairo bitmaps of the window's size, one bitmap
// per paint as the window makes them. Prints one line per surface; exit code 1 when the heap grew
// beyond the allowance.
#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/state/app_state.h"
#include "app/state/commands.h"
#include "chart/chart_click.h"
#include "data/catalog_resource.h"
#include "data/catalog_state.h"
#include "page/page_painter.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/recording_surface.h"
#include "page/surface/surface_caches.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "sky/observer_frame.h"
#include "tests/support/window_recorder.h"

// Present under the sanitizers: their count of the bytes the program holds.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

constexpr ChartInstant SoakStart = 1735768800;  // 2025-01-01 22:00 UTC
constexpr int SecondsPerPaint = 30;             // the window's timer
// Once every kind of state has been painted, only a leak makes the heap grow by more than this:
// nothing at all on the recording surface, and on Cairo what the drawing library still adds to its
// font and glyph caches for texts it meets for the first time.
constexpr long long RecordingAllowance = 64 * 1024;
constexpr long long CairoAllowance = 512 * 1024;

// The bitmap realisations keep pictures of the few large ellipses the last window sizes needed
// (megabytes at 1920 x 1080), in a fixed number of slots: which sizes they hold at a reading says
// nothing of a leak, so they are dropped first, and the next paint makes them again.
std::size_t heapInUse() {
    releaseSurfaceCaches();
    if (__sanitizer_get_current_allocated_bytes != nullptr) return __sanitizer_get_current_allocated_bytes();
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;  // small blocks and the large ones the allocator maps apart
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

struct WindowSize {
    int width;
    int height;
    float dpiScale;
};

// The sizes a user gives the window: the default at 96 and 144 dpi, small, wide and tall.
constexpr WindowSize Sizes[] = {{1030, 742, 1.0f}, {1545, 1113, 1.5f}, {640, 480, 1.0f},
                                {1920, 1080, 1.0f}, {700, 1150, 1.25f}};

// A small fixed generator, so that every run sees the same sequence of events.
struct Events {
    std::uint64_t state = 0x2545F4914F6CDD1Dull;
    unsigned next(unsigned bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<unsigned>(state % bound);
    }
};

// One user or system event between paints.
void happen(Events& events, WindowSize& size) {
    const int centreX = static_cast<int>(appState.chartCentreX * appState.dpiScale);
    const int centreY = static_cast<int>(appState.chartCentreY * appState.dpiScale);
    const int reach = static_cast<int>(appState.chartRadius * appState.dpiScale) + 20;
    const int x = centreX - reach + static_cast<int>(events.next(2 * static_cast<unsigned>(reach) + 1));
    const int y = centreY - reach + static_cast<int>(events.next(2 * static_cast<unsigned>(reach) + 1));
    switch (events.next(16)) {
        case 0: case 1: case 2: case 3: handleChartClick(x, y, false); break;
        case 4: case 5: handleChartClick(x, y, false); handleChartClick(x, y, true); break;
        case 6: if (appState.zoom != 0) returnToFullSky(); break;  // Escape
        case 7: runCommand(FullSkyCommand); break;
        case 8: runCommand(LiveSkyCommand); break;
        case 9: runCommand(TonightCommand); break;
        case 10: size = Sizes[events.next(sizeof Sizes / sizeof Sizes[0])]; break;
        case 11: clearEveningCache(); break;  // a settings or time change
        case 12:  // Save in the site dialog
            appState.site = {static_cast<double>(events.next(18001)) / 100.0 - 90.0,
                             static_cast<double>(events.next(36001)) / 100.0 - 180.0};
            appState.siteIsExample = false;
            clearEveningCache();
            returnToFullSky();
            break;
        case 13: appState.spanish = !appState.spanish; break;
        default: break;  // the timer alone
    }
    appState.dpiScale = size.dpiScale;
    windowServiceRecord.clientWidth = size.width;
}

struct SoakResult {
    std::size_t heapAfterWarmUp = 0;
    std::size_t heapAtEnd = 0;
    long rssAfterWarmUp = 0;
    long rssAtEnd = 0;
};

// Every window size with both languages, both modes and every zoom level, painted once before
// anything is measured: the drawing library keeps fonts and glyphs for each pixel size it meets.
template <typename Paint>
void tourOfStates(Paint& paint) {
    for (const WindowSize& size : Sizes) {
        appState.dpiScale = size.dpiScale;
        windowServiceRecord.clientWidth = size.width;
        for (const bool spanish : {false, true}) {
            appState.spanish = spanish;
            for (const int command : {LiveSkyCommand, TonightCommand}) {
                runCommand(command);
                paint(size);
                for (int zoom = 1; zoom <= 3; ++zoom) {
                    handleChartClick(static_cast<int>(appState.chartCentreX * size.dpiScale),
                                     static_cast<int>(appState.chartCentreY * size.dpiScale), true);
                    paint(size);
                    // The card of a selected object, with its own fonts.
                    for (const ObjectKind kind : {ObjectKind::Bright, ObjectKind::Body, ObjectKind::Catalog}) {
                        for (const HitEntry& hit : appState.hits) {
                            if (hit.object.ref.kind != kind) continue;
                            handleChartClick(static_cast<int>(hit.x * size.dpiScale),
                                             static_cast<int>(hit.y * size.dpiScale), false);
                            paint(size);
                            break;
                        }
                    }
                }
            }
        }
    }
    // The densest fields of the catalogue, each magnified at the zenith of a site below it: the
    // most stars a paint draws and records.
    struct Field {
        double ra;
        double dec;
    };
    constexpr Field DenseFields[] = {{266.4, -28.9}, {305.0, 40.0}, {161.0, -59.7}, {83.8, -5.4}};
    const double noMeridian = meanSiderealAngle(julianDate(presentInstant()), 0.0);
    for (const Field& field : DenseFields) {
        appState.site = {field.dec, std::remainder(field.ra - noMeridian, 360.0)};
        appState.viewCentre = directionFromRaDec(field.ra, field.dec);
        for (int zoom = 1; zoom <= 3; ++zoom) {
            appState.zoom = zoom;
            paint(Sizes[1]);
        }
    }
    appState.site = ObservingSite{};
    runCommand(LiveSkyCommand);
    appState.spanish = false;
}

template <typename Paint>
SoakResult soak(int paints, Paint paint) {
    Events events;
    WindowSize size = Sizes[0];
    ChartInstant now = SoakStart;
    SoakResult result;
    fixPresentInstant(now);
    tourOfStates(paint);
    // Sites, selections and fields the tour did not meet still widen a vector or two early on.
    const int warmUp = paints / 5;
    result.heapAfterWarmUp = heapInUse();
    result.rssAfterWarmUp = residentKilobytes();
    for (int i = 0; i < paints; ++i) {
        if (i == warmUp) {
            result.heapAfterWarmUp = heapInUse();
            result.rssAfterWarmUp = residentKilobytes();
        }
        fixPresentInstant(now);
        paint(size);
        happen(events, size);
        now += SecondsPerPaint;
    }
    result.heapAtEnd = heapInUse();
    result.rssAtEnd = residentKilobytes();
    return result;
}

bool report(const char* surface, int paints, const SoakResult& result, long long allowance) {
    const long long growth =
        static_cast<long long>(result.heapAtEnd) - static_cast<long long>(result.heapAfterWarmUp);
    std::printf("%s: %d paints over %.1f days of the clock; heap in use after a tour of every state and a fifth of the paints %zu bytes, at the end "
                "%zu bytes (%+lld); resident %ld kB -> %ld kB\n",
                surface, paints, paints * double{SecondsPerPaint} / 86400.0, result.heapAfterWarmUp,
                result.heapAtEnd, growth, result.rssAfterWarmUp, result.rssAtEnd);
    if (growth > allowance) {
        std::printf("%s: the heap grew by more than %lld bytes\n", surface, allowance);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int recordingPaints = 3000;
    int cairoPaints = 60;
    if (const char* counts = std::getenv("ORLENDIS_SOAK_PAINTS")) std::sscanf(counts, "%d %d", &recordingPaints, &cairoPaints);
    if (argc > 1) recordingPaints = std::atoi(argv[1]);
    if (argc > 2) cairoPaints = std::atoi(argv[2]);

    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size) || !startDrawingLibrary()) {
        std::fprintf(stderr, "orlendis-page-soak: no catalogue or no drawing library\n");
        return 1;
    }
    buildBrightHips();
    bool ok = true;

    RecordingSurface recording;
    const DrawingSurface recorder = recordingSurfaceFor(recording);
    const SoakResult onRecording = soak(recordingPaints, [&](const WindowSize& size) {
        recording.operations.clear();
        paintPage(recorder, size.width, size.height);
    });
    ok = report("recording surface", recordingPaints, onRecording, RecordingAllowance) && ok;

    const SoakResult onCairo = soak(cairoPaints, [](const WindowSize& size) {
        BitmapSurface* bitmap = createBitmapSurface(size.width, size.height);
        paintPage(bitmapDrawingSurface(bitmap), size.width, size.height);
        destroyBitmapSurface(bitmap);
    });
    ok = report("Cairo bitmaps", cairoPaints, onCairo, CairoAllowance) && ok;

    releasePresentInstant();
    stopDrawingLibrary();
    return ok ? 0 : 1;
}
