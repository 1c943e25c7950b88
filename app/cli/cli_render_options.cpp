/*
 * Turns the arguments of a render command into a RenderOptions, and converts object references
 * between their text and ObjectRef. parseRenderOptions walks the arguments once, checks each value
 * as it is read, and leaves what depends on the whole line until after the last one. The first bad
 * value ends the walk with an error text and leaves options partly filled. parseSelection and
 * selectionReference share one table of prefixes, so a reference printed by orlendis-cli find can
 * be given back to --select.
 */
#include "app/cli/cli_render_options.h"

#include <cstdint>
#include <cstring>

#include "app/cli/cli.h"
#include "data/sky_tables.h"
#include "data/star_catalog.h"
#include "page/surface/theme.h"

namespace {

constexpr int LargestPictureSide = 8192;     // device pixels
constexpr double LargestScale = 8.0;         // device pixels per logical pixel

constexpr char MoonReference[] = "moon";

// The prefixes of the references with an index, by kind, and the size of each table.
struct ReferenceKind {
    const char* prefix;
    ObjectKind kind;
    std::int64_t count;
};
const ReferenceKind ReferenceKinds[] = {{"bright:", ObjectKind::Bright, BrightStarCount},
                                        {"body:", ObjectKind::Body, BodyCount},
                                        {"catalog:", ObjectKind::Catalog, CatalogStarCount},
                                        {"constellation:", ObjectKind::Constellation, ConstellationLabelCount}};

// A theme's name: contrast is GTK's HighContrast (dark text on light), contrast-inverse its
// inverse.
bool parseTheme(const char* text, RenderOptions& options) {
    struct Name {
        const char* name;
        ThemeKind theme;
        ContrastColours contrast;
    };
    const Name names[] = {{"normal", ThemeKind::Normal, {}},
                          {"night", ThemeKind::NightVision, {}},
                          {"contrast", ThemeKind::HighContrast, DarkOnLight},
                          {"contrast-inverse", ThemeKind::HighContrast, LightOnDark},
                          {"print", ThemeKind::Print, {}}};
    for (const Name& name : names) {
        if (std::strcmp(text, name.name) != 0) continue;
        // Both fields are written for every name, so a later --theme replaces an earlier one
        // completely, contrast colours included.
        options.theme = name.theme;
        options.contrast = name.contrast;
        return true;
    }
    return false;
}

// "RA,DEC" and "WxH" split at their separator into a local copy.
bool splitPair(const char* text, char separator, std::string& first, std::string& second) {
    // Splits at the first separator only: "1,2,3" gives "1" and "2,3", and the second half then
    // fails the caller's whole-text number conversion. An empty half is refused there too.
    const char* at = std::strchr(text, separator);
    if (at == nullptr) return false;
    first.assign(text, at);
    second.assign(at + 1);
    return true;
}

}  // namespace

bool parseSelection(const char* text, ObjectRef& ref) {
    if (std::strcmp(text, MoonReference) == 0) {
        ref = {ObjectKind::Moon, 0};
        return true;
    }
    for (const ReferenceKind& kind : ReferenceKinds) {
        const std::size_t length = std::strlen(kind.prefix);
        // The prefix includes its colon and none begins another, so at most one entry can match
        // and a bad index can be refused at once.
        if (std::strncmp(text, kind.prefix, length) != 0) continue;
        std::int64_t index;
        // The range is tested on the 64-bit value, before the cast to 32 bits could fold a huge
        // number into a valid index.
        if (!parseInt64(text + length, index) || index < 0 || index >= kind.count) return false;
        ref = {kind.kind, static_cast<std::int32_t>(index)};
        return true;
    }
    return false;
}

std::string selectionReference(const ObjectRef& ref) {
    if (ref.kind == ObjectKind::Moon) return MoonReference;
    for (const ReferenceKind& kind : ReferenceKinds) {
        // The index is written as it stands; only parseSelection tests it against the table size.
        if (kind.kind == ref.kind) return kind.prefix + std::to_string(ref.index);
    }
    return {};
}

bool parseZoom(const char* text, ZoomLevel& zoom) {
    std::int64_t value;
    // runProjectCommand uses the level as an index into FieldRadiusTable, so the range is settled
    // here, before the cast.
    if (!parseInt64(text, value) || value < 0 || value > 3) return false;
    zoom = static_cast<ZoomLevel>(value);
    return true;
}

bool parseRenderOptions(int argc, char** argv, RenderOptions& options, std::string& error) {
    int i = 0;
    while (i < argc) {
        const char* name = argv[i++];
        // The two options without a value.
        if (std::strcmp(name, "--spanish") == 0) {
            options.spanish = true;
            continue;
        }
        if (std::strcmp(name, "--chart-focus") == 0) {
            options.chartFocused = true;
            continue;
        }
        if (i >= argc) {
            error = std::string("option ") + name + " needs a value";
            return false;
        }
        // The value is taken whatever it looks like, so "--lat -33.5" needs no special case;
        // equally, "--out --spanish" names a file "--spanish".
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
            // The other coordinate is passed as 0.0, which is within its range, so each option is
            // judged alone and the two may come in either order.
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
                        std::to_string(BodyCount - 1) + "), catalog:I (0.." + std::to_string(CatalogStarCount - 1) +
                        "), constellation:I (0.." + std::to_string(ConstellationLabelCount - 1) + ") or moon";
            }
        } else if (std::strcmp(name, "--zoom") == 0) {
            ok = parseZoom(value, options.zoom);
            if (!ok) error = "zoom must be 0, 1, 2 or 3";
        } else if (std::strcmp(name, "--centre") == 0) {
            ok = splitPair(value, ',', first, second) && parseRaDec(first.c_str(), second.c_str(), options.viewCentre);
            if (!ok) error = std::string("--centre takes RA,DEC: ") + RaDecError;
        } else if (std::strcmp(name, "--size") == 0) {
            // The zeros matter when the split fails: the assignments to options below run before
            // ok is tested and must not read an unset value.
            std::int64_t width = 0;
            std::int64_t height = 0;
            ok = splitPair(value, 'x', first, second) && parseInt64(first.c_str(), width) &&
                 parseInt64(second.c_str(), height) && width >= 1 && height >= 1 && width <= LargestPictureSide &&
                 height <= LargestPictureSide;
            options.width = static_cast<int>(width);
            options.height = static_cast<int>(height);
            if (!ok) error = "--size takes WxH, each from 1 to " + std::to_string(LargestPictureSide) + " pixels";
        } else if (std::strcmp(name, "--scale") == 0) {
            // A NaN is refused as well, since it does not compare greater than 0.
            ok = parseDouble(value, options.scale) && options.scale > 0.0 && options.scale <= LargestScale;
            if (!ok) error = "--scale takes device pixels per logical pixel, above 0 and at most 8";
        } else if (std::strcmp(name, "--theme") == 0) {
            ok = parseTheme(value, options);
            if (!ok) error = "--theme takes normal, night, contrast, contrast-inverse or print";
        } else if (std::strcmp(name, "--out") == 0) {
            // Keeps a pointer into argv, not a copy, so the arguments must outlive options. Null
            // still means that no --out was given.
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
        error = "render needs --out FILE.png, FILE.svg or FILE.pdf";
        return false;
    }
    // applyRenderOptions looks at siteGiven[0] alone to decide whether the site is the example
    // one, and relies on both flags being equal. The test waits until here because the two options
    // may stand anywhere on the line.
    if (options.siteGiven[0] != options.siteGiven[1]) {
        error = "--lat and --lon go together";
        return false;
    }
    return true;
}
