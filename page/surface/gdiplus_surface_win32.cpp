// The drawing operations over a GDI+ Graphics object, through the flat API: anti-aliased shapes and
// text, pens with widths in world units, a tiled linear gradient, clips that save the graphics state
// and replace any clip, and one-line text trimmed with an ellipsis. Every pen, brush, path, family,
// font and format serves one call and is deleted after it; only the generic sans-serif family, the
// text fallback, is fetched once and kept.
//
// Depends on GDI+ (gdiplus.dll), started by the caller.
//
// Limits: the ellipsis is made here as well as asked of GDI+ (StringTrimmingEllipsisCharacter),
// because some GDI+ implementations cut a long string at a word without one; GDI+ itself still
// trims when its own measure disagrees. A failing call draws nothing.
#include <windows.h>
#include <objidl.h>  // PROPID and IStream, left out by WIN32_LEAN_AND_MEAN
#include <gdiplus.h>

#include <string>

#include "page/surface/gdiplus_surface.h"

#include "sky/base/process_globals.h"

namespace gp = Gdiplus::DllExports;
using Gdiplus::GpStatus;

namespace {

constexpr wchar_t Ellipsis = L'\u2026';

GdiplusSurface& surfaceOf(void* context) { return *static_cast<GdiplusSurface*>(context); }
Gdiplus::GpGraphics* graphicsOf(void* context) { return surfaceOf(context).graphics; }

void clear(void* context, Argb colour) { gp::GdipGraphicsClear(graphicsOf(context), colour); }

void scaleWorld(void* context, float scale) {
    gp::GdipScaleWorldTransform(graphicsOf(context), scale, scale, Gdiplus::MatrixOrderPrepend);
}

void fillRectangle(void* context, float x, float y, float width, float height, Argb colour) {
    Gdiplus::GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return;
    gp::GdipFillRectangle(graphicsOf(context), brush, x, y, width, height);
    gp::GdipDeleteBrush(brush);
}

void fillEllipse(void* context, float x, float y, float width, float height, Argb colour) {
    Gdiplus::GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return;
    gp::GdipFillEllipse(graphicsOf(context), brush, x, y, width, height);
    gp::GdipDeleteBrush(brush);
}

void strokeEllipse(void* context, float x, float y, float width, float height, Argb colour, float penWidth) {
    Gdiplus::GpPen* pen = nullptr;
    if (gp::GdipCreatePen1(colour, penWidth, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) return;
    gp::GdipDrawEllipse(graphicsOf(context), pen, x, y, width, height);
    gp::GdipDeletePen(pen);
}

void drawLine(void* context, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    Gdiplus::GpPen* pen = nullptr;
    if (gp::GdipCreatePen1(colour, penWidth, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) return;
    gp::GdipDrawLine(graphicsOf(context), pen, x1, y1, x2, y2);
    gp::GdipDeletePen(pen);
}

// A path holding only the ellipse in the box, or nullptr.
Gdiplus::GpPath* ellipsePath(float x, float y, float width, float height) {
    Gdiplus::GpPath* path = nullptr;
    if (gp::GdipCreatePath(Gdiplus::FillModeAlternate, &path) != Gdiplus::Ok) return nullptr;
    if (gp::GdipAddPathEllipse(path, x, y, width, height) != Gdiplus::Ok) {
        gp::GdipDeletePath(path);
        return nullptr;
    }
    return path;
}

void fillGradientEllipse(void* context, float x, float y, float width, float height, float x1, float y1,
                         Argb colour1, float x2, float y2, Argb colour2) {
    Gdiplus::GpPath* path = ellipsePath(x, y, width, height);
    if (path == nullptr) return;
    const Gdiplus::PointF start(x1, y1);
    const Gdiplus::PointF end(x2, y2);
    Gdiplus::GpLineGradient* brush = nullptr;
    if (gp::GdipCreateLineBrush(&start, &end, colour1, colour2, Gdiplus::WrapModeTile, &brush) == Gdiplus::Ok) {
        gp::GdipFillPath(graphicsOf(context), brush, path);
        gp::GdipDeleteBrush(brush);
    }
    gp::GdipDeletePath(path);
}

void clipToEllipse(void* context, float x, float y, float width, float height) {
    GdiplusSurface& surface = surfaceOf(context);
    Gdiplus::GraphicsState state = 0;
    if (gp::GdipSaveGraphics(surface.graphics, &state) != Gdiplus::Ok) return;
    surface.savedStates.push_back(state);
    Gdiplus::GpPath* path = ellipsePath(x, y, width, height);
    if (path == nullptr) return;
    gp::GdipSetClipPath(surface.graphics, path, Gdiplus::CombineModeReplace);
    gp::GdipDeletePath(path);
}

void restoreClip(void* context) {
    GdiplusSurface& surface = surfaceOf(context);
    if (surface.savedStates.empty()) return;
    gp::GdipRestoreGraphics(surface.graphics, surface.savedStates.back());
    surface.savedStates.pop_back();
}

Gdiplus::GpFontFamily* fallbackFamily() {
    auto*& family = reinterpret_cast<Gdiplus::GpFontFamily*&>(processGlobals.fallbackFontFamily);
    if (family == nullptr) gp::GdipGetGenericFontFamilySansSerif(&family);
    return family;
}

// The font of the style, or nullptr: the named family first, the generic sans-serif family when the
// name is unknown or its font cannot be made.
Gdiplus::GpFont* createFont(const TextStyle& style) {
    const INT fontStyle = style.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    Gdiplus::GpFontFamily* named = nullptr;
    if (gp::GdipCreateFontFamilyFromName(style.serif ? L"Georgia" : L"Segoe UI", nullptr, &named) != Gdiplus::Ok)
        named = nullptr;
    Gdiplus::GpFontFamily* family = named != nullptr ? named : fallbackFamily();
    Gdiplus::GpFont* font = nullptr;
    if (family != nullptr &&
        gp::GdipCreateFont(family, style.size, fontStyle, Gdiplus::UnitPixel, &font) != Gdiplus::Ok) {
        font = nullptr;
        Gdiplus::GpFontFamily* generic = fallbackFamily();
        if (family != generic && generic != nullptr &&
            gp::GdipCreateFont(generic, style.size, fontStyle, Gdiplus::UnitPixel, &font) != Gdiplus::Ok)
            font = nullptr;
    }
    if (named != nullptr) gp::GdipDeleteFontFamily(named);
    return font;
}

Gdiplus::GpStringFormat* createFormat(bool centred) {
    Gdiplus::GpStringFormat* format = nullptr;
    if (gp::GdipCreateStringFormat(0, LANG_NEUTRAL, &format) != Gdiplus::Ok) return nullptr;
    gp::GdipSetStringFormatTrimming(format, Gdiplus::StringTrimmingEllipsisCharacter);
    gp::GdipSetStringFormatFlags(format, Gdiplus::StringFormatFlagsNoWrap);
    gp::GdipSetStringFormatAlign(format, centred ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
    return format;
}

// The width GDI+ gives the text laid out without limit, or a negative value when it cannot say.
float measuredWidth(Gdiplus::GpGraphics* graphics, const std::wstring& text, const Gdiplus::GpFont* font,
                    const Gdiplus::GpStringFormat* format) {
    const Gdiplus::RectF unlimited(0, 0, 0, 0);  // a zero-sized layout box sets no limit
    Gdiplus::RectF bounds;
    if (gp::GdipMeasureString(graphics, text.c_str(), static_cast<INT>(text.size()), font, &unlimited, format,
                              &bounds, nullptr, nullptr) != Gdiplus::Ok)
        return -1;
    return bounds.Width;
}

// The first count characters of the text, without splitting a surrogate pair or keeping trailing
// spaces, followed by the ellipsis.
std::wstring shortenedText(const std::wstring& text, std::size_t count) {
    if (count > 0 && count < text.size() && text[count] >= 0xDC00 && text[count] <= 0xDFFF) --count;
    while (count > 0 && text[count - 1] == L' ') --count;
    return text.substr(0, count) + Ellipsis;
}

// The text as it fits in the width: whole when it fits, else the longest start of it that fits
// with an ellipsis after it (the ellipsis alone when nothing does).
std::wstring fittedText(Gdiplus::GpGraphics* graphics, const std::wstring& text, float width,
                        const Gdiplus::GpFont* font, const Gdiplus::GpStringFormat* format) {
    const float whole = measuredWidth(graphics, text, font, format);
    if (whole < 0 || whole <= width) return text;
    // The widths of the shortened texts grow with the number of characters kept: search for the
    // longest that fits.
    std::size_t fits = 0;
    std::size_t tooLong = text.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        const float shortened = measuredWidth(graphics, shortenedText(text, middle), font, format);
        if (shortened >= 0 && shortened <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return shortenedText(text, fits);
}

// The text as one line: GDI+ starts a new line at a line break even without wrapping.
std::wstring asOneLine(const wchar_t* text) {
    std::wstring line(text);
    for (wchar_t& c : line) {
        if (c == L'\n' || c == L'\r') c = L' ';
    }
    return line;
}

void drawTextBox(void* context, const wchar_t* text, float x, float y, float width, float height,
                 const TextStyle& style) {
    if (text == nullptr) return;
    Gdiplus::GpGraphics* graphics = graphicsOf(context);
    Gdiplus::GpFont* font = createFont(style);
    if (font == nullptr) return;
    Gdiplus::GpStringFormat* format = createFormat(style.centred);
    Gdiplus::GpSolidFill* brush = nullptr;
    if (format != nullptr && gp::GdipCreateSolidFill(style.colour, &brush) == Gdiplus::Ok) {
        const std::wstring line = asOneLine(text);
        const std::wstring shown = width > 0 ? fittedText(graphics, line, width, font, format) : line;
        const Gdiplus::RectF box(x, y, width, height);
        gp::GdipDrawString(graphics, shown.c_str(), static_cast<INT>(shown.size()), font, &box, format, brush);
        gp::GdipDeleteBrush(brush);
    }
    if (format != nullptr) gp::GdipDeleteStringFormat(format);
    gp::GdipDeleteFont(font);
}

const DrawingOperations gdiplusOperations = {clear,         scaleWorld,          fillRectangle, fillEllipse,
                                             strokeEllipse, drawLine,            fillGradientEllipse,
                                             clipToEllipse, restoreClip,         drawTextBox};

}  // namespace

DrawingSurface gdiplusDrawingSurface(GdiplusSurface& surface, Gdiplus::GpGraphics* graphics) {
    surface.graphics = graphics;
    surface.savedStates.clear();
    gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);
    return DrawingSurface{&gdiplusOperations, &surface};
}

void releaseGdiplusFontFallback() {
    auto*& family = reinterpret_cast<Gdiplus::GpFontFamily*&>(processGlobals.fallbackFontFamily);
    if (family != nullptr) gp::GdipDeleteFontFamily(family);
    family = nullptr;
}
