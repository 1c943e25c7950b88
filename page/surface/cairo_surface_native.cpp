// The drawing operations over a Cairo context, with Pango laying out the text. They follow the
// GDI+ realisation call by call: anti-aliased fills, pens in world units with flat caps, a linear
// gradient repeated beyond its ends, clips that save the state and replace any clip, one-line text
// with an end ellipsis, kept inside its box and inset from its ends as GDI+ lays it out.
//
// Depends on Cairo and Pango (pangocairo); the font families named are found through fontconfig,
// whose substitutes stand in for the Windows families it lacks.
//
// Limits: Cairo stops drawing for good once its context enters an error state, so calls that would
// put it there (a degenerate scale or ellipse, a restore without a save, non-finite numbers) draw
// nothing instead. Text is rendered with grey anti-aliasing, no hinting and unhinted metrics, so a
// render depends only on the fonts installed, not on the screen settings.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "page/surface/cairo_surface.h"
#include "page/surface/utf8_text.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

CairoSurface& surfaceOf(void* context) { return *static_cast<CairoSurface*>(context); }

bool finite(std::initializer_list<float> values) {
    for (const float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

double red(Argb colour) { return ((colour >> 16) & 0xFF) / 255.0; }
double green(Argb colour) { return ((colour >> 8) & 0xFF) / 255.0; }
double blue(Argb colour) { return (colour & 0xFF) / 255.0; }
double alpha(Argb colour) { return (colour >> 24) / 255.0; }

void setSourceColour(cairo_t* cr, Argb colour) {
    cairo_set_source_rgba(cr, red(colour), green(colour), blue(colour), alpha(colour));
}

void addColourStop(cairo_pattern_t* gradient, double offset, Argb colour) {
    cairo_pattern_add_color_stop_rgba(gradient, offset, red(colour), green(colour), blue(colour), alpha(colour));
}

// Replaces the current path with the ellipse in the box. The scaling used to draw it is undone
// before returning, so a later stroke keeps a round pen.
void setEllipsePath(cairo_t* cr, float x, float y, float width, float height) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, x + width / 2.0, y + height / 2.0);
    cairo_scale(cr, width / 2.0, height / 2.0);
    cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A zero or negative extent would make the ellipse's scaling singular, which Cairo treats as fatal.
bool drawableBox(float x, float y, float width, float height) {
    return finite({x, y, width, height}) && width > 0 && height > 0;
}

// Before a library call: the pixels written directly are made known to Cairo, and the innermost
// clip is set or lifted as the operation needs it.
void prepareLibrary(CairoSurface& surface, ClipNeed need) {
    DirectPixels& direct = surface.direct;
    cairo_t* cr = surface.cairo;
    if (direct.pixelsChanged) {
        cairo_surface_mark_dirty(cairo_get_target(cr));
        direct.pixelsChanged = false;
    }
    direct.libraryDrew = true;
    if (direct.clips.empty()) return;
    ClipLevel& clip = direct.clips.back();
    const bool wanted = need == ClipNeed::Clip;
    if (wanted == clip.applied) return;
    if (wanted) {
        // The ellipse is held in device space.
        cairo_matrix_t user;
        cairo_get_matrix(cr, &user);
        cairo_identity_matrix(cr);
        setEllipsePath(cr, static_cast<float>(clip.cx - clip.rx), static_cast<float>(clip.cy - clip.ry),
                       static_cast<float>(2 * clip.rx), static_cast<float>(2 * clip.ry));
        cairo_clip(cr);
        cairo_set_matrix(cr, &user);
    } else {
        cairo_reset_clip(cr);
    }
    clip.applied = wanted;
}

// The library's way for a call with these world bounds; false when nothing of it shows.
bool prepareFor(CairoSurface& surface, float x, float y, float width, float height, float grow) {
    const ClipNeed need = clipNeedFor(surface.direct, deviceBoxOf(surface.direct, x, y, width, height, grow));
    if (need == ClipNeed::Hidden) return false;
    prepareLibrary(surface, need);
    return true;
}

void finishCairoDrawing(void* context) { cairo_surface_flush(cairo_get_target(surfaceOf(context).cairo)); }

void clear(void* context, Argb colour) {
    CairoSurface& surface = surfaceOf(context);
    if (clearDirectly(surface.direct, colour)) return;
    const ClipNeed need = clipNeedFor(surface.direct, {-INFINITY, -INFINITY, INFINITY, INFINITY});
    if (need == ClipNeed::Hidden) return;
    prepareLibrary(surface, need);
    cairo_t* cr = surface.cairo;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // replaces, as GdipGraphicsClear does, within any clip
    setSourceColour(cr, colour);
    cairo_paint(cr);
    cairo_restore(cr);
}

void scaleWorld(void* context, float scale) {
    if (!finite({scale}) || scale == 0) return;
    CairoSurface& surface = surfaceOf(context);
    cairo_scale(surface.cairo, scale, scale);
    scaleTransform(surface.direct, scale);
}

void fillRectangle(void* context, float x, float y, float width, float height, Argb colour) {
    if (!drawableBox(x, y, width, height)) return;
    CairoSurface& surface = surfaceOf(context);
    if (fillRectangleDirectly(surface.direct, x, y, width, height, colour)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    cairo_t* cr = surface.cairo;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    setSourceColour(cr, colour);
    cairo_fill(cr);
}

void fillEllipse(void* context, float x, float y, float width, float height, Argb colour) {
    if (!drawableBox(x, y, width, height)) return;
    CairoSurface& surface = surfaceOf(context);
    if (fillDotDirectly(surface.direct, x, y, width, height, colour)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    cairo_t* cr = surface.cairo;
    setEllipsePath(cr, x, y, width, height);
    setSourceColour(cr, colour);
    cairo_fill(cr);
}

void drawLine(void* context, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    if (!finite({x1, y1, x2, y2, penWidth}) || penWidth <= 0) return;
    CairoSurface& surface = surfaceOf(context);
    if (drawLineDirectly(surface.direct, x1, y1, x2, y2, colour, penWidth)) return;
    if (!prepareFor(surface, x1, y1, x2 - x1, y2 - y1, penWidth / 2)) return;
    cairo_t* cr = surface.cairo;
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    setSourceColour(cr, colour);
    cairo_set_line_width(cr, penWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void fillPolygon(void* context, const float* xy, int count, Argb colour) {
    const PolygonBounds bounds = polygonBounds(xy, count);
    if (!bounds.drawable) return;
    CairoSurface& surface = surfaceOf(context);
    if (!prepareFor(surface, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0)) return;
    cairo_t* cr = surface.cairo;
    cairo_new_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
    setSourceColour(cr, colour);
    cairo_fill(cr);
}

void fillGradientPath(cairo_t* cr, const GradientEllipse& e) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(e.x1, e.y1, e.x2, e.y2);
    addColourStop(gradient, 0.0, e.colour1);
    addColourStop(gradient, 1.0, e.colour2);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_REPEAT);  // the tiling of GDI+'s WrapModeTile
    setEllipsePath(cr, e.x, e.y, e.width, e.height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void strokeEllipsePath(cairo_t* cr, const StrokedEllipse& e) {
    setEllipsePath(cr, e.x, e.y, e.width, e.height);
    setSourceColour(cr, e.colour);
    cairo_set_line_width(cr, e.penWidth);
    cairo_stroke(cr);
}

// Draws into a picture of width x height premultiplied pixels whose top-left pixel is pixel (left,
// top) of the page: the page's transform moved by whole pixels, the page's rasterising settings.
template <typename Draw>
bool drawIntoPicture(void* context, std::uint32_t* pixels, int left, int top, int width, int height, Draw draw) {
    cairo_surface_t* image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cr = cairo_create(image);
    cairo_matrix_t matrix;
    cairo_get_matrix(surfaceOf(context).cairo, &matrix);
    matrix.x0 -= left;
    matrix.y0 -= top;
    cairo_set_matrix(cr, &matrix);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(image);
    cairo_surface_destroy(image);
    return drawn;
}

// The rasteriser of strokeEllipseDirectly.
bool rasteriseStrokedEllipse(void* context, const StrokedEllipse& e, std::uint32_t* pixels, int left, int top,
                             int width, int height) {
    return drawIntoPicture(context, pixels, left, top, width, height, [&](cairo_t* cr) { strokeEllipsePath(cr, e); });
}

// The rasteriser of fillGradientEllipseDirectly.
bool rasteriseGradientEllipse(void* context, const GradientEllipse& e, std::uint32_t* pixels, int left, int top,
                              int width, int height) {
    return drawIntoPicture(context, pixels, left, top, width, height, [&](cairo_t* cr) { fillGradientPath(cr, e); });
}

void strokeEllipse(void* context, float x, float y, float width, float height, Argb colour, float penWidth) {
    if (!drawableBox(x, y, width, height) || !finite({penWidth}) || penWidth <= 0) return;
    CairoSurface& surface = surfaceOf(context);
    const StrokedEllipse ellipse{x, y, width, height, colour, penWidth};
    if (strokeEllipseDirectly(surface.direct, ellipse, rasteriseStrokedEllipse, context)) return;
    if (!prepareFor(surface, x, y, width, height, penWidth / 2)) return;
    strokeEllipsePath(surface.cairo, ellipse);
}

void fillGradientEllipse(void* context, float x, float y, float width, float height, float x1, float y1,
                         Argb colour1, float x2, float y2, Argb colour2) {
    const GradientEllipse ellipse{x, y, width, height, x1, y1, colour1, x2, y2, colour2};
    if (!gradientEllipseDraws(ellipse)) return;
    CairoSurface& surface = surfaceOf(context);
    if (fillGradientEllipseDirectly(surface.direct, ellipse, rasteriseGradientEllipse, context)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    fillGradientPath(surface.cairo, ellipse);
}

void clipToEllipse(void* context, float x, float y, float width, float height) {
    CairoSurface& surface = surfaceOf(context);
    cairo_t* cr = surface.cairo;
    // The state is saved even for an empty ellipse so that the matching restoreClip pairs up.
    cairo_save(cr);
    cairo_reset_clip(cr);
    if (pushClip(surface.direct, x, y, width, height, 0)) {
        setEllipsePath(cr, x, y, width, height);
        cairo_clip(cr);
    }
}

void restoreClip(void* context) {
    CairoSurface& surface = surfaceOf(context);
    // An unmatched restore would put the context in an error state for good.
    if (surface.direct.clips.empty()) return;
    cairo_restore(surface.cairo);
    surface.direct.transform = surface.direct.clips.back().transform;
    surface.direct.clips.pop_back();
}

// Fixed font options: the same pixels whatever the desktop's font settings.
void setDeterministicFontOptions(PangoContext* pango) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(pango, FALSE);
}

// One Pango context for every text of the thread (making one per text cost more than laying most
// texts out), brought to each Cairo context's transformation before use.
PangoContext* textContextFor(cairo_t* cr) {
    static PangoContext* const pango = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        setDeterministicFontOptions(made);
        return made;
    }();
    pango_cairo_update_context(cr, pango);
    return pango;
}

void drawTextBox(void* context, const wchar_t* text, float x, float y, float width, float height,
                 const TextStyle& style) {
    if (text == nullptr || *text == 0 || !drawableBox(x, y, width, height) || !finite({style.size}) ||
        style.size <= 0)
        return;
    CairoSurface& surface = surfaceOf(context);
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    cairo_t* cr = surface.cairo;
    const std::string utf8 = utf8FromWide(text);

    PangoLayout* layout = pango_layout_new(textContextFor(cr));  // follows the current transformation

    PangoFontDescription* font = pango_font_description_new();
    // fontconfig has no Windows families on most systems; the generic name after the comma is the
    // fallback, as the generic sans-serif family is for GDI+.
    pango_font_description_set_family(font, style.serif ? "Georgia, serif" : "Segoe UI, sans-serif");
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);  // em size in world units
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    // GDI+ keeps a sixth of the em free at either end of a layout box; the same inset puts
    // left-aligned text and the point of ellipsis where the Windows program puts them.
    const double inset = std::min(style.size / 6.0, width / 2.0);
    pango_layout_set_single_paragraph_mode(layout, TRUE);  // a line break in the text does not start a line
    pango_layout_set_width(layout, pango_units_from_double(width - 2 * inset));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, style.centred ? PANGO_ALIGN_CENTER : PANGO_ALIGN_LEFT);
    pango_layout_set_text(layout, utf8.c_str(), -1);

    // GDI+ keeps a string inside its layout box; so does this, on top of any clip in force.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_move_to(cr, x + inset, y);
    setSourceColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

const DrawingOperations cairoOperations = {clear,         scaleWorld,          fillRectangle, fillEllipse,
                                           strokeEllipse, drawLine,            fillPolygon, fillGradientEllipse,
                                           clipToEllipse, restoreClip,         drawTextBox};

}  // namespace

DrawingSurface cairoDrawingSurface(CairoSurface& surface, cairo_t* cairo) {
    surface.cairo = cairo;
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_GRAY);
    cairo_set_fill_rule(cairo, CAIRO_FILL_RULE_EVEN_ODD);  // GDI+'s FillModeAlternate

    DirectPixels& direct = surface.direct;
    direct = DirectPixels{};
    direct.finishLibraryDrawing = finishCairoDrawing;
    direct.solidRounding = BlendRounding::CairoLerp;
    direct.context = &surface;
    // Followed: a uniform scale with a translation, on a surface without a device offset or scale.
    cairo_surface_t* target = cairo_get_target(cairo);
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    direct.transformKnown = matrix.xy == 0 && matrix.yx == 0 && matrix.xx == matrix.yy && matrix.xx > 0 &&
                            offsetX == 0 && offsetY == 0 && scaleX == 1 && scaleY == 1;
    direct.transform = {matrix.xx, matrix.x0, matrix.y0};
    // The pixels, when the target is an ARGB image without a clip of the context's own.
    double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
    cairo_save(cairo);
    cairo_identity_matrix(cairo);
    cairo_clip_extents(cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
    cairo_restore(cairo);
    if (cairo_status(cairo) == CAIRO_STATUS_SUCCESS && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32) {
        const int width = cairo_image_surface_get_width(target);
        const int height = cairo_image_surface_get_height(target);
        if (clipLeft <= 0 && clipTop <= 0 && clipRight >= width && clipBottom >= height) {
            cairo_surface_flush(target);
            direct.pixels = {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)), width, height,
                             cairo_image_surface_get_stride(target) / 4};
        }
    }
    return DrawingSurface{&cairoOperations, &surface};
}
