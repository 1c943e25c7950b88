// orlendis-cli project INSTANT LAT LON ZOOM CENTRE_RA CENTRE_DEC CX CY RADIUS RA DEC
// orlendis-cli render [--mode live|tonight] [--now T | --instant T] [--lat D --lon D]
//                     [--zoom N --centre RA,DEC] [--select bright:I|body:I|catalog:I|constellation:I|moon]
//                     [--spanish] [--chart-focus] [--size WxH] [--scale S] [--theme NAME] --out FILE.png|.svg|.pdf
// The picture is the page exactly as the window shows it for that state.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "app/cli/cli.h"
#include "app/cli/cli_render_options.h"
#include "chart/object_at_instant.h"
#include "chart/projection.h"
#include "data/catalog_resource.h"
#include "data/sky_tables.h"
#include "page/surface/bitmap_surface.h"
#include "page/surface/vector_document.h"
#include "page/page_painter.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "sky/observer_frame.h"

namespace {

// The window keeps the disc in single precision, which holds every whole pixel up to 2^24; there a
// projected point also stays far inside the range of a float.
constexpr double LargestDiscPixels = 16777216.0;

int reportFailure(const std::string& message) {
    std::fprintf(stderr, "orlendis-cli: %s\n", message.c_str());
    return 1;
}

// Sets the state the window would hold for these options, then the selection at the chart instant.
void applyRenderOptions(const RenderOptions& options) {
    if (options.nowFixed) fixPresentInstant(options.now);
    appState.mode = options.mode;
    appState.site = options.site;
    appState.siteIsExample = !options.siteGiven[0];
    appState.zoom = options.zoom;
    appState.viewCentre = options.viewCentre;
    appState.spanish = options.spanish;
    appState.chartFocused = options.chartFocused;
    appState.dpiScale = static_cast<float>(options.scale);
    appState.theme = options.theme;
    appState.contrastColours = options.contrast;
    appState.hasSelection = options.hasSelection;
    if (!options.hasSelection) return;
    // A click records the object as drawn at the chart instant; bodies are refreshed by the paint.
    appState.selection = skyObjectAt(options.selection, julianDate(computeChartInstant()));
}

}  // namespace

int runProjectCommand(int argc, char** argv) {
    if (argc != 11) {
        return usageError("usage: orlendis-cli project INSTANT LAT LON ZOOM CENTRE_RA CENTRE_DEC CX CY RADIUS RA DEC");
    }
    ChartInstant instant;
    ObservingSite site;
    ZoomLevel zoom;
    Vector3 viewCentre;
    Vector3 direction;
    double centreX;
    double centreY;
    double radius;
    if (!parseInstant(argv[0], instant)) return usageError(InstantError);
    if (!parseSite(argv[1], argv[2], site)) return usageError(SiteError);
    if (!parseZoom(argv[3], zoom)) return usageError("zoom must be 0, 1, 2 or 3");
    if (!parseRaDec(argv[4], argv[5], viewCentre) || !parseRaDec(argv[9], argv[10], direction)) {
        return usageError(RaDecError);
    }
    if (!parseDouble(argv[6], centreX) || !parseDouble(argv[7], centreY) || !parseDouble(argv[8], radius) ||
        !(std::fabs(centreX) <= LargestDiscPixels) || !(std::fabs(centreY) <= LargestDiscPixels) ||
        !(radius <= LargestDiscPixels && static_cast<float>(radius) > 0.0f)) {
        return usageError("the chart centre must lie within -16777216..16777216 pixels and the radius be above 0 and at "
                          "most 16777216 pixels in single precision");
    }
    const ObserverFrame frame = computeObserverFrame(julianDate(instant), site.latitude, site.longitude);
    // The window keeps the disc in single precision; the projection widens those values.
    const ChartProjection projection =
        setupProjection(frame, viewCentre, static_cast<float>(centreX), static_cast<float>(centreY),
                        static_cast<float>(radius), FieldRadiusTable[zoom]);
    const ChartPoint point = projectToChart(projection, direction);
    if (point.visible) {
        std::printf("visible %s %s\n", formatShortest(point.x).c_str(), formatShortest(point.y).c_str());
    } else {
        std::printf("hidden\n");
    }
    return 0;
}

namespace {

// The page as a PNG picture of the options' size.
bool renderBitmap(const RenderOptions& options, std::string& error) {
    BitmapSurface* bitmap = createBitmapSurface(options.width, options.height);
    if (bitmap == nullptr) {
        error = "no bitmap of " + std::to_string(options.width) + "x" + std::to_string(options.height) + " pixels";
        return false;
    }
    paintPage(bitmapDrawingSurface(bitmap), options.width, options.height);
    const bool saved = saveBitmapPng(bitmap, options.out, error);
    destroyBitmapSurface(bitmap);
    return saved;
}

// The same page as a vector document, one point for each pixel.
bool renderVector(const RenderOptions& options, VectorFormat format, std::string& error) {
    VectorDocument* document = beginVectorDocument(format, options.width, options.height, options.out, error);
    if (document == nullptr) return false;
    paintPage(vectorDrawingSurface(document), options.width, options.height);
    return finishVectorDocument(document, error);
}

}  // namespace

int runRenderCommand(int argc, char** argv) {
    RenderOptions options;
    std::string error;
    if (!parseRenderOptions(argc, argv, options, error)) return usageError(error);
    VectorFormat format;
    const bool vector = vectorFormatOf(options.out, format);
    if (vector && !vectorDocumentsAvailable()) {
        return usageError(std::string("this build writes PNG only, not ") + (format == VectorFormat::Svg ? "SVG" : "PDF") +
                          ": " + options.out);
    }

    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size)) return reportFailure("the star catalog could not be read");
    buildBrightHips();
    applyRenderOptions(options);

    if (!startDrawingLibrary()) return reportFailure("the drawing library did not start");
    const bool saved = vector ? renderVector(options, format, error) : renderBitmap(options, error);
    stopDrawingLibrary();
    if (!saved) return reportFailure(error);
    std::printf("%s\n", options.out);
    return 0;
}
