// orlendis-cli project INSTANT LAT LON ZOOM CENTRE_RA CENTRE_DEC CX CY RADIUS RA DEC
// orlendis-cli render [--mode live|tonight] [--now T | --instant T] [--lat D --lon D]
//                     [--zoom N --centre RA,DEC] [--select bright:I|body:I|catalog:I] [--spanish]
//                     [--size WxH] [--scale S] --out FILE.png
// The picture is the page exactly as the window shows it for that state.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/star_catalog.h"
#include "data/catalog_state.h"
#include "app/state/app_state.h"
#include "app/cli/cli.h"
#include "chart/projection.h"
#include "data/catalog_resource.h"
#include "data/sky_tables.h"
#include "page/surface/bitmap_surface.h"
#include "page/page_painter.h"
#include "sky/clock.h"
#include "sky/evening.h"
#include "sky/observer_frame.h"
#include "sky/planets.h"

namespace {

constexpr int LargestPictureSide = 8192;     // device pixels
constexpr double LargestScale = 8.0;         // device pixels per logical pixel

bool parseZoom(const char* text, ZoomLevel& zoom) {
    std::int64_t value;
    if (!parseInt64(text, value) || value < 0 || value > 3) return false;
    zoom = static_cast<ZoomLevel>(value);
    return true;
}

struct RenderOptions {
    SkyMode mode = SkyMode::LiveSky;
    bool nowFixed = false;
    ChartInstant now = 0;
    ObservingSite site;
    bool siteGiven[2] = {false, false};  // latitude, longitude
    ZoomLevel zoom = 0;
    Vector3 viewCentre{1.0, 0.0, 0.0};
    bool hasSelection = false;
    ObjectRef selection;
    bool spanish = false;
    int width = 1030;   // device pixels
    int height = 742;
    double scale = 1.0;
    const char* out = nullptr;
};

// "bright:I", "body:I" or "catalog:I" with I inside its table.
bool parseSelection(const char* text, ObjectRef& ref) {
    struct Kind {
        const char* prefix;
        ObjectKind kind;
        std::int64_t count;
    };
    const Kind kinds[] = {{"bright:", ObjectKind::Bright, BrightStarCount},
                          {"body:", ObjectKind::Body, BodyCount},
                          {"catalog:", ObjectKind::Catalog, CatalogStarCount}};
    for (const Kind& kind : kinds) {
        const std::size_t length = std::strlen(kind.prefix);
        if (std::strncmp(text, kind.prefix, length) != 0) continue;
        std::int64_t index;
        if (!parseInt64(text + length, index) || index < 0 || index >= kind.count) return false;
        ref = {kind.kind, static_cast<std::int32_t>(index)};
        return true;
    }
    return false;
}

// "RA,DEC" and "WxH" split at their separator into a local copy.
bool splitPair(const char* text, char separator, std::string& first, std::string& second) {
    const char* at = std::strchr(text, separator);
    if (at == nullptr) return false;
    first.assign(text, at);
    second.assign(at + 1);
    return true;
}

// Fills options from the arguments; on a bad one returns false with the error text.
bool parseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error) {
    int i = 0;
    while (i < argc) {
        const char* name = argv[i++];
        if (std::strcmp(name, "--spanish") == 0) {  // the one option without a value
            options.spanish = true;
            continue;
        }
        if (i >= argc) {
            error = std::string("option ") + name + " needs a value";
            return false;
        }
        const char* value = argv[i++];
        std::string first;
        std::string second;
        bool ok = true;
        if (std::strcmp(name, "--mode") == 0) {
            ok = std::strcmp(value, "live") == 0 || std::strcmp(value, "tonight") == 0;
            options.mode = std::strcmp(value, "tonight") == 0 ? SkyMode::Tonight : SkyMode::LiveSky;
            if (!ok) error = "--mode takes live or tonight";
        } else if (std::strcmp(name, "--now") == 0 || std::strcmp(name, "--instant") == 0) {
            // --instant is the Live sky synonym of --now: the present instant is the chart instant.
            ok = parseInstant(value, options.now);
            options.nowFixed = true;
            if (!ok) error = InstantError;
        } else if (std::strcmp(name, "--lat") == 0) {
            ok = parseDouble(value, options.site.latitude) && isValidSite(options.site.latitude, 0.0);
            options.siteGiven[0] = true;
            if (!ok) error = SiteError;
        } else if (std::strcmp(name, "--lon") == 0) {
            ok = parseDouble(value, options.site.longitude) && isValidSite(0.0, options.site.longitude);
            options.siteGiven[1] = true;
            if (!ok) error = SiteError;
        } else if (std::strcmp(name, "--select") == 0) {
            ok = parseSelection(value, options.selection);
            options.hasSelection = true;
            if (!ok) {
                error = "--select takes bright:I (0.." + std::to_string(BrightStarCount - 1) + "), body:I (0.." +
                        std::to_string(BodyCount - 1) + ") or catalog:I (0.." + std::to_string(CatalogStarCount - 1) +
                        ")";
            }
        } else if (std::strcmp(name, "--zoom") == 0) {
            ok = parseZoom(value, options.zoom);
            if (!ok) error = "zoom must be 0, 1, 2 or 3";
        } else if (std::strcmp(name, "--centre") == 0) {
            ok = splitPair(value, ',', first, second) && parseRaDec(first.c_str(), second.c_str(), options.viewCentre);
            if (!ok) error = std::string("--centre takes RA,DEC: ") + RaDecError;
        } else if (std::strcmp(name, "--size") == 0) {
            std::int64_t width = 0;
            std::int64_t height = 0;
            ok = splitPair(value, 'x', first, second) && parseInt64(first.c_str(), width) &&
                 parseInt64(second.c_str(), height) && width >= 1 && height >= 1 && width <= LargestPictureSide &&
                 height <= LargestPictureSide;
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
            if (!ok) error = "--size takes WxH, each from 1 to " + std::to_string(LargestPictureSide) + " pixels";
        } else if (std::strcmp(name, "--scale") == 0) {
            ok = parseDouble(value, options.scale) && options.scale > 0.0 && options.scale <= LargestScale;
            if (!ok) error = "--scale takes device pixels per logical pixel, above 0 and at most 8";
        } else if (std::strcmp(name, "--out") == 0) {
            options.out = value;
            ok = *value != '\0';
            if (!ok) error = "--out needs a file name";
        } else {
            error = std::string("unknown option ") + name;
            ok = false;
        }
        if (!ok) return false;
    }
    if (options.out == nullptr) {
        error = "render needs --out FILE.png";
        return false;
    }
    if (options.siteGiven[0] != options.siteGiven[1]) {
        error = "--lat and --lon go together";
        return false;
    }
    return true;
}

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
    appState.dpiScale = static_cast<float>(options.scale);
    appState.hasSelection = options.hasSelection;
    if (!options.hasSelection) return;
    // A click records the object as drawn at the chart instant; bodies are refreshed by the paint.
    const double jd = julianDate(computeChartInstant());
    SkyObject& selection = appState.selection;
    selection = {options.selection, {}, 0.0};
    switch (options.selection.kind) {
        case ObjectKind::Bright: {
            const BrightStar& star = BrightStarTable[options.selection.index];
            selection.direction = directionFromRaDec(star.ra, star.dec);
            selection.magnitude = star.magnitude;
            break;
        }
        case ObjectKind::Catalog: {
            const StarRecord& star = appState.catalogStars[options.selection.index];
            selection.direction = catalogStarDirection(star, jd);
            selection.magnitude = displayMagnitude(star);
            break;
        }
        case ObjectKind::Body:
            selection.direction = bodyDirection(options.selection.index, jd);
            break;
    }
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
        !std::isfinite(centreX) || !std::isfinite(centreY) || !(radius > 0.0 && std::isfinite(radius))) {
        return usageError("the chart centre must be finite and the radius a positive number of pixels");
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

int runRenderCommand(int argc, char** argv) {
    RenderOptions options;
    std::string error;
    if (!parseRenderOptions(argc, argv, options, error)) return usageError(error);

    const ResourceBytes catalog = findCatalogResource();
    if (!attachCatalog(catalog.data, catalog.size)) return reportFailure("the star catalog could not be read");
    buildBrightHips();
    applyRenderOptions(options);

    if (!startDrawingLibrary()) return reportFailure("the drawing library did not start");
    BitmapSurface* bitmap = createBitmapSurface(options.width, options.height);
    bool saved = false;
    if (bitmap != nullptr) {
        paintPage(bitmapDrawingSurface(bitmap), options.width, options.height);
        saved = saveBitmapPng(bitmap, options.out, error);
    } else {
        error = "no bitmap of " + std::to_string(options.width) + "x" + std::to_string(options.height) + " pixels";
    }
    destroyBitmapSurface(bitmap);
    stopDrawingLibrary();
    if (!saved) return reportFailure(error);
    std::printf("%s\n", options.out);
    return 0;
}
