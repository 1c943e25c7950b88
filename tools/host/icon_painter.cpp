// Draws the program's two icons at the nine sizes of an icon group and writes them as ARGB PNGs:
//   icon-painter OUTDIR  ->  OUTDIR/app-16.png ... app-256.png, OUTDIR/tray-16.png ... tray-256.png
// The build assembles each set into an .ico. The designs are vectors laid out on a 256-unit
// canvas; the three smallest sizes have their own pixel-snapped layouts, because a scaled-down
// 256 design turns into grey mush at 16 pixels.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr std::array<int, 9> iconSizes{16, 20, 24, 32, 40, 48, 64, 128, 256};
constexpr double pi = 3.14159265358979323846;

// The page's palette, so the icons match the window they stand for.
constexpr std::uint32_t pageBackground = 0xFF101F26;
constexpr std::uint32_t panelFill = 0xFF172C31;
constexpr std::uint32_t accent = 0xFF89D6C1;
constexpr std::uint32_t planetColour = 0xFFFACB8B;

struct Point {
    double x;
    double y;
};

// A four-pointed star: tips on the axes at `outer`, waist corners on the diagonals at `inner`.
struct Star {
    Point centre;
    double outer;
    double inner;
};

// A stroked circular arc, angles in radians clockwise from +x (Cairo's y axis points down).
struct Arc {
    Point centre;
    double radius;
    double from;
    double to;
    double width;
};

struct AppLayout {
    double inset;   // margin around the rounded square
    double corner;  // outer corner radius
    double rim;     // rim width
    Star star;
    Arc arc;
    std::array<Point, 3> dots;
    double dotRadius;
    bool squareDots;  // whole-pixel squares instead of rounds
};

struct TrayLayout {
    Star star;
    double outline;  // width of the dark band around the star
    Arc arc;
    double arcOutline;  // width of the dark band around the arc
};

void setColour(cairo_t* cr, std::uint32_t argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

void addStop(cairo_pattern_t* pattern, double offset, std::uint32_t argb) {
    cairo_pattern_add_color_stop_rgb(pattern, offset, ((argb >> 16) & 0xFF) / 255.0,
                                     ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, const Star& s) {
    const double d = s.inner / std::sqrt(2.0);
    const Point c = s.centre;
    cairo_move_to(cr, c.x, c.y - s.outer);
    cairo_line_to(cr, c.x + d, c.y - d);
    cairo_line_to(cr, c.x + s.outer, c.y);
    cairo_line_to(cr, c.x + d, c.y + d);
    cairo_line_to(cr, c.x, c.y + s.outer);
    cairo_line_to(cr, c.x - d, c.y + d);
    cairo_line_to(cr, c.x - s.outer, c.y);
    cairo_line_to(cr, c.x - d, c.y - d);
    cairo_close_path(cr);
}

// Up to 48 pixels the star's arms are only a few pixels wide: centre it on a pixel centre with
// whole-pixel tips so the arms and tips stay sharp.
Star snapped(const Star& s, int size) {
    if (size > 48) return s;
    return Star{{size / 2.0 - 0.5, std::floor(s.centre.y) + 0.5}, std::round(s.outer), s.inner};
}

void strokeArc(cairo_t* cr, const Arc& a, double extraWidth) {
    cairo_new_path(cr);
    cairo_arc(cr, a.centre.x, a.centre.y, a.radius, a.from, a.to);
    cairo_set_line_width(cr, a.width + extraWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// The arc of the horizon dome: symmetric about x = cx, through its left end and its highest point.
Arc domeArc(double cx, Point left, double top, double width) {
    const double half = cx - left.x;
    const double sag = left.y - top;
    const double radius = (half * half + sag * sag) / (2 * sag);
    const double cy = top + radius;
    const double span = std::asin(half / radius);
    return Arc{{cx, cy}, radius, -pi / 2 - span, -pi / 2 + span, width};
}

Point scaledPoint(Point p, double k) { return Point{p.x * k, p.y * k}; }
Star scaledStar(const Star& s, double k) { return Star{scaledPoint(s.centre, k), s.outer * k, s.inner * k}; }
Arc scaledArc(const Arc& a, double k) {
    return Arc{scaledPoint(a.centre, k), a.radius * k, a.from, a.to, a.width * k};
}

// The design on the 256-unit canvas: the star over a dome, a slanting line of three dots below it.
AppLayout appDesign() {
    AppLayout l{};
    l.inset = 8;
    l.corner = 48;
    l.rim = 10;
    l.star = Star{{128, 92}, 62, 19};
    l.arc = domeArc(128, {46, 190}, 162, 12);
    l.dots = {Point{86, 218}, Point{128, 210}, Point{170, 202}};
    l.dotRadius = 9.5;
    return l;
}

// The three smallest sizes are laid out pixel by pixel: a one-pixel rim on the canvas edge, the
// star centred on a pixel centre so its arms stay one solid pixel wide, a flatter arc, and the
// dots level, as 2x2 squares on whole pixels (or 3-pixel rounds at 24), since a slant of less than
// a pixel only blurs them.
struct SmallApp {
    int size;
    double starY, starOuter, starInner;
    double arcTop, arcEnds, arcHalf, arcWidth;
    double dotY, dotStep, dotRadius;
    bool squareDots;
};
constexpr std::array<SmallApp, 3> smallApps{{
    {16, 4.5, 3.5, 1.5, 9.5, 11, 5.5, 1.25, 13, 4, 1, true},
    {20, 7.5, 5, 2.1, 13.5, 16.5, 7, 1.4, 17, 4, 1, true},
    {24, 8.5, 6, 2.5, 15.5, 18.5, 8.5, 1.4, 20.5, 5, 1.6, false},
}};

AppLayout appLayout(int size) {
    const double k = size / 256.0;
    const AppLayout d = appDesign();
    AppLayout l{};
    for (const SmallApp& s : smallApps) {
        if (s.size != size) continue;
        const double mid = size / 2.0;
        l.inset = 0;
        l.corner = size <= 16 ? 2.5 : 3.5;
        l.rim = 1;
        l.star = Star{{mid - 0.5, s.starY}, s.starOuter, s.starInner};
        l.arc = domeArc(mid, {mid - s.arcHalf, s.arcEnds}, s.arcTop, s.arcWidth);
        l.dots = {Point{mid - s.dotStep, s.dotY}, Point{mid, s.dotY}, Point{mid + s.dotStep, s.dotY}};
        if (!s.squareDots) {
            for (Point& p : l.dots) p.x -= 0.5;
        }
        l.dotRadius = s.dotRadius;
        l.squareDots = s.squareDots;
        return l;
    }
    // Larger sizes scale the design, with the square's edges and the rim on pixel boundaries and
    // no stroke thinner than the eye can follow.
    l.inset = std::round(d.inset * k);
    l.corner = d.corner * k;
    l.rim = std::max(1.0, std::round(d.rim * k));
    l.star = snapped(scaledStar(d.star, k), size);
    l.arc = scaledArc(d.arc, k);
    l.arc.width = std::max(2.0, l.arc.width);
    for (std::size_t i = 0; i < l.dots.size(); ++i) l.dots[i] = scaledPoint(d.dots[i], k);
    l.dotRadius = std::max(1.5, d.dotRadius * k);
    return l;
}

void paintApp(cairo_t* cr, int size) {
    const AppLayout l = appLayout(size);
    const double n = size;
    const double side = n - 2 * l.inset;
    setColour(cr, accent);
    roundedRect(cr, l.inset, l.inset, side, side, l.corner);
    cairo_fill(cr);

    // A faint fall from the panel colour to the page colour gives the square some depth.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, l.inset, 0, n - l.inset);
    addStop(fill, 0, panelFill);
    addStop(fill, 1, pageBackground);
    cairo_set_source(cr, fill);
    roundedRect(cr, l.inset + l.rim, l.inset + l.rim, side - 2 * l.rim, side - 2 * l.rim,
                std::max(0.5, l.corner - l.rim));
    cairo_fill(cr);
    cairo_pattern_destroy(fill);

    setColour(cr, accent);
    strokeArc(cr, l.arc, 0);
    setColour(cr, planetColour);
    starPath(cr, l.star);
    cairo_fill(cr);
    for (const Point& d : l.dots) {
        cairo_new_path(cr);
        if (l.squareDots) {
            cairo_rectangle(cr, d.x - l.dotRadius, d.y - l.dotRadius, 2 * l.dotRadius, 2 * l.dotRadius);
        } else {
            cairo_arc(cr, d.x, d.y, l.dotRadius, 0, 2 * pi);
        }
        cairo_fill(cr);
    }
}

// The star stands clear of the arc, so the arc reads as one unbroken line under it.
TrayLayout trayDesign() {
    TrayLayout l{};
    l.star = Star{{128, 96}, 84, 26};
    l.outline = 10;
    l.arc = domeArc(128, {34, 232}, 212, 18);
    l.arcOutline = 8;
    return l;
}

struct SmallTray {
    int size;
    double starY, starOuter, starInner;
    double arcTop, arcEnds, arcHalf, arcWidth;
};
constexpr std::array<SmallTray, 3> smallTrays{{
    {16, 5.5, 5, 2.2, 12.5, 14.5, 5, 1.25},
    {20, 7.5, 6, 2.6, 16, 18, 7, 2},
    {24, 9.5, 7.5, 3.1, 19, 21.5, 9, 2},
}};

TrayLayout trayLayout(int size) {
    for (const SmallTray& s : smallTrays) {
        if (s.size != size) continue;
        const double mid = size / 2.0;
        TrayLayout l{};
        l.star = Star{{mid - 0.5, s.starY}, s.starOuter, s.starInner};
        l.outline = 1;
        l.arc = domeArc(mid, {mid - s.arcHalf, s.arcEnds}, s.arcTop, s.arcWidth);
        l.arcOutline = 1;
        return l;
    }
    const double k = size / 256.0;
    const TrayLayout d = trayDesign();
    TrayLayout l{};
    l.star = snapped(scaledStar(d.star, k), size);
    l.outline = std::max(1.25, d.outline * k);
    l.arc = scaledArc(d.arc, k);
    l.arc.width = std::max(2.0, l.arc.width);
    l.arcOutline = std::max(1.0, d.arcOutline * k);
    return l;
}

void paintTray(cairo_t* cr, int size) {
    const TrayLayout l = trayLayout(size);
    // Dark bands first, then the light shapes over them: the icon stays readable on a light
    // taskbar, and on a dark one the bands vanish into it.
    setColour(cr, pageBackground);
    strokeArc(cr, l.arc, 2 * l.arcOutline);
    setColour(cr, accent);
    strokeArc(cr, l.arc, 0);
    setColour(cr, pageBackground);
    starPath(cr, l.star);
    cairo_set_line_width(cr, 2 * l.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    setColour(cr, planetColour);
    starPath(cr, l.star);
    cairo_fill(cr);
}

bool writeIcon(const std::filesystem::path& file, int size, void (*paint)(cairo_t*, int)) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    paint(cr, size);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.string().c_str());
    cairo_surface_destroy(surface);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon-painter OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);  // a failure shows up as a failed write
    for (const int size : iconSizes) {
        char appName[32];
        char trayName[32];
        std::snprintf(appName, sizeof appName, "app-%d.png", size);
        std::snprintf(trayName, sizeof trayName, "tray-%d.png", size);
        const std::filesystem::path app = dir / appName;
        const std::filesystem::path tray = dir / trayName;
        if (!writeIcon(app, size, paintApp)) {
            std::fprintf(stderr, "icon-painter: cannot write %s\n", app.string().c_str());
            return 1;
        }
        if (!writeIcon(tray, size, paintTray)) {
            std::fprintf(stderr, "icon-painter: cannot write %s\n", tray.string().c_str());
            return 1;
        }
    }
    return 0;
}
