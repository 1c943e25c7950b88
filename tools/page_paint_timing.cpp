// Timing harness for one whole-page paint into a 1030 x 742 off-screen bitmap, built for both
// realisations (Cairo natively, GDI+ on Windows, where Google Benchmark is not available).
// Prints the median and the fastest of the repeated paints for each case, in milliseconds.
//   orlendis-page-timing [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "data/catalog_resource.h"
#include "page/surface/bitmap_surface.h"
#include "page/page_painter.h"
#include "sky/clock.h"

namespace {

constexpr int PictureWidth = 1030;
constexpr int PictureHeight = 742;
constexpr ChartInstant EveningInstant = 1735768800;  // 2025-01-01 22:00 UTC

struct PageCase {
    const char* name;
    double latitude;
    ZoomLevel zoom;
    Vector3 viewCentre;
};

double paintMilliseconds(BitmapSurface* bitmap) {
    const auto start = std::chrono::steady_clock::now();
    paintPage(bitmapDrawingSurface(bitmap), PictureWidth, PictureHeight);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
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
    const PageCase cases[] = {
        {"full sky, 51.5 N", 51.4779, 0, {1.0, 0.0, 0.0}},
        {"4-degree field at the north celestial pole, 89 N", 89.0, 2, {0.0, 0.0, 1.0}},
    };
    BitmapSurface* bitmap = createBitmapSurface(PictureWidth, PictureHeight);
    for (const PageCase& page : cases) {
        appState.site.latitude = page.latitude;
        appState.zoom = page.zoom;
        appState.viewCentre = page.viewCentre;
        std::vector<double> times;
        paintMilliseconds(bitmap);  // warm-up: fonts, caches
        for (int i = 0; i < repeats; ++i) times.push_back(paintMilliseconds(bitmap));
        std::sort(times.begin(), times.end());
        std::printf("%s: median %.1f ms, fastest %.1f ms over %d paints (%zu hits)\n", page.name,
                    times[times.size() / 2], times.front(), repeats, appState.hits.size());
    }
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
    return 0;
}
