// The drawing operations over a GDI+ Graphics object, through the flat API: anti-aliased shapes and
// text, pens with widths in world units, a tiled linear gradient, clips that save the graphics state
// and replace any clip, and one-line text trimmed with an ellipsis. Every pen, brush, path, family,
// font and format serves one call and is deleted after it; only the text fallbacks (the generic
// sans-serif family, and the faces GDI maps the named families to) are fetched once and kept. With the target's pixels, dots, clears, rectangles and
// the gradient ellipse (rasterised by GDI+ once per geometry and kept) are written into them
// directly; a clip is set only around operations that cross its rim.
//
// Depends on GDI+ (gdiplus.dll), started by the caller.
//
// Limits: the ellipsis is made here as well as asked of GDI+ (StringTrimmingEllipsisCharacter),
// because some GDI+ implementations cut a long string at a word without one; GDI+ itself still
// trims when its own measure disagrees. A failing call draws nothing.
#include <windows.h>
#include <objidl.h>  // PROPID and IStream, left out by WIN32_LEAN_AND_MEAN
#include <gdiplus.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "page/surface/gdiplus_surface.h"

#include "sky/base/process_globals.h"

namespace gp = Gdiplus::DllExports;
using Gdiplus::GpStatus;

namespace {

constexpr wchar_t Ellipsis = L'\u2026';

GdiplusSurface& surfaceOf(void* context) { return *static_cast<GdiplusSurface*>(context); }
Gdiplus::GpGraphics* graphicsOf(void* context) { return surfaceOf(context).graphics; }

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

void setClipPath(Gdiplus::GpGraphics* graphics, float x, float y, float width, float height) {
    Gdiplus::GpPath* path = ellipsePath(x, y, width, height);
    if (path == nullptr) return;
    gp::GdipSetClipPath(graphics, path, Gdiplus::CombineModeReplace);
    gp::GdipDeletePath(path);
}

// Before a GDI+ call: the innermost clip is set or lifted as the operation needs it.
void prepareLibrary(GdiplusSurface& surface, ClipNeed need) {
    DirectPixels& direct = surface.direct;
    direct.libraryDrew = true;
    direct.pixelsChanged = false;  // GDI+ reads the memory afresh on every call
    if (direct.clips.empty()) return;
    ClipLevel& clip = direct.clips.back();
    const bool wanted = need == ClipNeed::Clip;
    if (wanted == clip.applied) return;
    if (wanted) {
        // The ellipse is held in device space; GDI+ takes the path in world units.
        const WorldScale& t = direct.transform;
        setClipPath(surface.graphics, static_cast<float>((clip.cx - clip.rx - t.offsetX) / t.scale),
                    static_cast<float>((clip.cy - clip.ry - t.offsetY) / t.scale),
                    static_cast<float>(2 * clip.rx / t.scale), static_cast<float>(2 * clip.ry / t.scale));
    } else {
        gp::GdipResetClip(surface.graphics);
    }
    clip.applied = wanted;
}

// The library's way for a call with these world bounds; false when nothing of it shows.
bool prepareFor(GdiplusSurface& surface, float x, float y, float width, float height, float grow) {
    const ClipNeed need = clipNeedFor(surface.direct, deviceBoxOf(surface.direct, x, y, width, height, grow));
    if (need == ClipNeed::Hidden) return false;
    prepareLibrary(surface, need);
    return true;
}

// GDI+ may still hold drawing, and GDI its batch, before the pixels are read or written directly.
void finishGdiplusDrawing(void* context) {
    gp::GdipFlush(graphicsOf(context), Gdiplus::FlushIntentionSync);
    GdiFlush();
}

void clear(void* context, Argb colour) {
    GdiplusSurface& surface = surfaceOf(context);
    if (clearDirectly(surface.direct, colour)) return;
    const ClipNeed need = clipNeedFor(surface.direct, {-INFINITY, -INFINITY, INFINITY, INFINITY});
    if (need == ClipNeed::Hidden) return;
    prepareLibrary(surface, need);
    gp::GdipGraphicsClear(surface.graphics, colour);
}

void scaleWorld(void* context, float scale) {
    GdiplusSurface& surface = surfaceOf(context);
    if (gp::GdipScaleWorldTransform(surface.graphics, scale, scale, Gdiplus::MatrixOrderPrepend) == Gdiplus::Ok) {
        scaleTransform(surface.direct, scale);
    } else {
        surface.direct.transformKnown = false;
    }
}

void fillRectangle(void* context, float x, float y, float width, float height, Argb colour) {
    GdiplusSurface& surface = surfaceOf(context);
    if (fillRectangleDirectly(surface.direct, x, y, width, height, colour)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    Gdiplus::GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return;
    gp::GdipFillRectangle(surface.graphics, brush, x, y, width, height);
    gp::GdipDeleteBrush(brush);
}

void fillEllipse(void* context, float x, float y, float width, float height, Argb colour) {
    GdiplusSurface& surface = surfaceOf(context);
    if (fillDotDirectly(surface.direct, x, y, width, height, colour)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    Gdiplus::GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return;
    gp::GdipFillEllipse(surface.graphics, brush, x, y, width, height);
    gp::GdipDeleteBrush(brush);
}

void drawLine(void* context, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    GdiplusSurface& surface = surfaceOf(context);
    if (drawLineDirectly(surface.direct, x1, y1, x2, y2, colour, penWidth)) return;
    if (!prepareFor(surface, x1, y1, x2 - x1, y2 - y1, penWidth / 2)) return;
    Gdiplus::GpPen* pen = nullptr;
    if (gp::GdipCreatePen1(colour, penWidth, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) return;
    gp::GdipDrawLine(surface.graphics, pen, x1, y1, x2, y2);
    gp::GdipDeletePen(pen);
}

void fillPolygon(void* context, const float* xy, int count, Argb colour) {
    const PolygonBounds bounds = polygonBounds(xy, count);
    if (!bounds.drawable) return;
    GdiplusSurface& surface = surfaceOf(context);
    if (fillPolygonDirectly(surface.direct, xy, count, colour)) return;
    if (!prepareFor(surface, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, 0)) return;
    std::vector<Gdiplus::PointF> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) points[i] = Gdiplus::PointF(xy[2 * i], xy[2 * i + 1]);
    Gdiplus::GpSolidFill* brush = nullptr;
    if (gp::GdipCreateSolidFill(colour, &brush) != Gdiplus::Ok) return;
    gp::GdipFillPolygon(surface.graphics, brush, points.data(), count, Gdiplus::FillModeAlternate);
    gp::GdipDeleteBrush(brush);
}

void fillGradientPath(Gdiplus::GpGraphics* graphics, const GradientEllipse& e) {
    Gdiplus::GpPath* path = ellipsePath(e.x, e.y, e.width, e.height);
    if (path == nullptr) return;
    const Gdiplus::PointF start(e.x1, e.y1);
    const Gdiplus::PointF end(e.x2, e.y2);
    Gdiplus::GpLineGradient* brush = nullptr;
    if (gp::GdipCreateLineBrush(&start, &end, e.colour1, e.colour2, Gdiplus::WrapModeTile, &brush) == Gdiplus::Ok) {
        gp::GdipFillPath(graphics, brush, path);
        gp::GdipDeleteBrush(brush);
    }
    gp::GdipDeletePath(path);
}

// The rasteriser of fillGradientEllipseDirectly: the page's transform, smoothing and pixel offset,
// moved by whole pixels.
// Draws into a picture of width x height premultiplied pixels whose top-left pixel is pixel (left,
// top) of the page: the page's transform moved by whole pixels, the page's rasterising settings.
template <typename Draw>
bool drawIntoPicture(void* context, std::uint32_t* pixels, int left, int top, int width, int height, Draw draw) {
    const GdiplusSurface& surface = surfaceOf(context);
    const WorldScale& t = surface.direct.transform;
    Gdiplus::GpBitmap* image = nullptr;
    if (gp::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels),
                                      &image) != Gdiplus::Ok)
        return false;
    Gdiplus::GpGraphics* graphics = nullptr;
    Gdiplus::GpMatrix* matrix = nullptr;
    bool drawn = false;
    Gdiplus::PixelOffsetMode offsetMode = Gdiplus::PixelOffsetModeDefault;
    gp::GdipGetPixelOffsetMode(surface.graphics, &offsetMode);
    if (gp::GdipGetImageGraphicsContext(image, &graphics) == Gdiplus::Ok &&
        gp::GdipCreateMatrix2(static_cast<float>(t.scale), 0, 0, static_cast<float>(t.scale),
                              static_cast<float>(t.offsetX - left), static_cast<float>(t.offsetY - top),
                              &matrix) == Gdiplus::Ok) {
        gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
        gp::GdipSetPixelOffsetMode(graphics, offsetMode);
        gp::GdipSetWorldTransform(graphics, matrix);
        draw(graphics);
        drawn = gp::GdipFlush(graphics, Gdiplus::FlushIntentionSync) == Gdiplus::Ok;
    }
    if (matrix != nullptr) gp::GdipDeleteMatrix(matrix);
    if (graphics != nullptr) gp::GdipDeleteGraphics(graphics);
    gp::GdipDisposeImage(image);
    return drawn;
}

// The rasteriser of fillGradientEllipseDirectly.
bool rasteriseGradientEllipse(void* context, const GradientEllipse& e, std::uint32_t* pixels, int left, int top,
                              int width, int height) {
    return drawIntoPicture(context, pixels, left, top, width, height,
                           [&](Gdiplus::GpGraphics* graphics) { fillGradientPath(graphics, e); });
}

void strokeEllipsePath(Gdiplus::GpGraphics* graphics, const StrokedEllipse& e) {
    Gdiplus::GpPen* pen = nullptr;
    if (gp::GdipCreatePen1(e.colour, e.penWidth, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) return;
    gp::GdipDrawEllipse(graphics, pen, e.x, e.y, e.width, e.height);
    gp::GdipDeletePen(pen);
}

// The rasteriser of strokeEllipseDirectly.
bool rasteriseStrokedEllipse(void* context, const StrokedEllipse& e, std::uint32_t* pixels, int left, int top,
                             int width, int height) {
    return drawIntoPicture(context, pixels, left, top, width, height,
                           [&](Gdiplus::GpGraphics* graphics) { strokeEllipsePath(graphics, e); });
}

void strokeEllipse(void* context, float x, float y, float width, float height, Argb colour, float penWidth) {
    GdiplusSurface& surface = surfaceOf(context);
    const StrokedEllipse ellipse{x, y, width, height, colour, penWidth};
    if (strokeEllipseDirectly(surface.direct, ellipse, rasteriseStrokedEllipse, context)) return;
    if (!prepareFor(surface, x, y, width, height, penWidth / 2)) return;
    strokeEllipsePath(surface.graphics, ellipse);
}

void fillGradientEllipse(void* context, float x, float y, float width, float height, float x1, float y1,
                         Argb colour1, float x2, float y2, Argb colour2) {
    const GradientEllipse ellipse{x, y, width, height, x1, y1, colour1, x2, y2, colour2};
    if (!gradientEllipseDraws(ellipse)) return;
    GdiplusSurface& surface = surfaceOf(context);
    if (fillGradientEllipseDirectly(surface.direct, ellipse, rasteriseGradientEllipse, context)) return;
    if (!prepareFor(surface, x, y, width, height, 0)) return;
    fillGradientPath(surface.graphics, ellipse);
}

void clipToEllipse(void* context, float x, float y, float width, float height) {
    GdiplusSurface& surface = surfaceOf(context);
    Gdiplus::GraphicsState state = 0;
    if (gp::GdipSaveGraphics(surface.graphics, &state) != Gdiplus::Ok) return;
    gp::GdipResetClip(surface.graphics);
    if (pushClip(surface.direct, x, y, width, height, state)) setClipPath(surface.graphics, x, y, width, height);
}

void restoreClip(void* context) {
    GdiplusSurface& surface = surfaceOf(context);
    DirectPixels& direct = surface.direct;
    if (direct.clips.empty()) return;
    gp::GdipRestoreGraphics(surface.graphics, direct.clips.back().libraryState);
    direct.transform = direct.clips.back().transform;
    direct.clips.pop_back();
}

Gdiplus::GpFontFamily* fallbackFamily() {
    auto*& family = reinterpret_cast<Gdiplus::GpFontFamily*&>(processGlobals.fallbackFontFamily);
    if (family == nullptr) gp::GdipGetGenericFontFamilySansSerif(&family);
    return family;
}

const wchar_t* familyName(bool serif) { return serif ? L"Georgia" : L"Segoe UI"; }

// The family of the face that GDI's own font mapping picks for the name. GDI maps any name to an
// installed face; GDI+ knows a family only under its own name, and its generic sans-serif family
// asks for faces that a system may lack (a plain Wine prefix has none of them).
Gdiplus::GpFontFamily* lookUpMappedFamily(const wchar_t* name) {
    HDC context = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, name);
    wchar_t face[LF_FACESIZE] = {};
    if (context != nullptr && font != nullptr) {
        HGDIOBJ previous = SelectObject(context, font);
        if (GetTextFaceW(context, LF_FACESIZE, face) == 0) face[0] = 0;
        SelectObject(context, previous);
    }
    if (font != nullptr) DeleteObject(font);
    if (context != nullptr) DeleteDC(context);
    Gdiplus::GpFontFamily* family = nullptr;
    if (face[0] == 0 || gp::GdipCreateFontFamilyFromName(face, nullptr, &family) != Gdiplus::Ok) return nullptr;
    return family;
}

Gdiplus::GpFontFamily* mappedFamily(bool serif) {
    if (!processGlobals.mappedFontFamiliesLooked[serif]) {
        processGlobals.mappedFontFamiliesLooked[serif] = true;
        processGlobals.mappedFontFamilies[serif] = lookUpMappedFamily(familyName(serif));
    }
    return static_cast<Gdiplus::GpFontFamily*>(processGlobals.mappedFontFamilies[serif]);
}

// The font of the style, or nullptr: the named family first, then the generic sans-serif family,
// and only when neither gives a font, the face GDI maps the name to.
Gdiplus::GpFont* createFont(const TextStyle& style) {
    const INT fontStyle = style.bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular;
    Gdiplus::GpFont* font = nullptr;
    auto madeFrom = [&](Gdiplus::GpFontFamily* family) {
        if (family == nullptr) return false;
        if (gp::GdipCreateFont(family, style.size, fontStyle, Gdiplus::UnitPixel, &font) == Gdiplus::Ok) return true;
        font = nullptr;
        return false;
    };
    Gdiplus::GpFontFamily* named = nullptr;
    if (gp::GdipCreateFontFamilyFromName(familyName(style.serif), nullptr, &named) != Gdiplus::Ok) named = nullptr;
    if (!madeFrom(named) && !madeFrom(fallbackFamily())) madeFrom(mappedFamily(style.serif));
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
    GdiplusSurface& surface = surfaceOf(context);
    // An empty layout box does not bound the text: it may reach anywhere.
    const DeviceBox bounds = width > 0 && height > 0 ? deviceBoxOf(surface.direct, x, y, width, height, 0)
                                                     : DeviceBox{-INFINITY, -INFINITY, INFINITY, INFINITY};
    const ClipNeed need = clipNeedFor(surface.direct, bounds);
    if (need == ClipNeed::Hidden) return;
    prepareLibrary(surface, need);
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

bool hasNoClip(Gdiplus::GpGraphics* graphics) {
    Gdiplus::GpRegion* clip = nullptr;
    if (gp::GdipCreateRegion(&clip) != Gdiplus::Ok) return false;
    BOOL infinite = FALSE;
    const bool read = gp::GdipGetClip(graphics, clip) == Gdiplus::Ok &&
                      gp::GdipIsInfiniteRegion(clip, graphics, &infinite) == Gdiplus::Ok;
    gp::GdipDeleteRegion(clip);
    return read && infinite;
}

const DrawingOperations gdiplusOperations = {clear,         scaleWorld,          fillRectangle, fillEllipse,
                                             strokeEllipse, drawLine,            fillPolygon, fillGradientEllipse,
                                             clipToEllipse, restoreClip,         drawTextBox};

}  // namespace

DrawingSurface gdiplusDrawingSurface(GdiplusSurface& surface, Gdiplus::GpGraphics* graphics,
                                     const PixelBuffer& pixels) {
    surface.graphics = graphics;
    gp::GdipSetSmoothingMode(graphics, Gdiplus::SmoothingModeAntiAlias);
    gp::GdipSetTextRenderingHint(graphics, Gdiplus::TextRenderingHintAntiAliasGridFit);

    DirectPixels& direct = surface.direct;
    direct = DirectPixels{};
    direct.finishLibraryDrawing = finishGdiplusDrawing;
    direct.context = &surface;
    direct.clipByPixelCentres = true;  // GDI+ does not anti-alias its clip
    // Followed: a uniform scale with a translation, in pixels.
    float elements[6] = {0, 0, 0, 0, 0, 0};
    Gdiplus::GpMatrix* matrix = nullptr;
    bool read = gp::GdipCreateMatrix(&matrix) == Gdiplus::Ok && gp::GdipGetWorldTransform(graphics, matrix) == Gdiplus::Ok &&
                gp::GdipGetMatrixElements(matrix, elements) == Gdiplus::Ok;
    if (matrix != nullptr) gp::GdipDeleteMatrix(matrix);
    Gdiplus::Unit unit = Gdiplus::UnitWorld;
    float pageScale = 0;
    read = read && gp::GdipGetPageUnit(graphics, &unit) == Gdiplus::Ok &&
           gp::GdipGetPageScale(graphics, &pageScale) == Gdiplus::Ok;
    const bool pixelUnits = unit == Gdiplus::UnitDisplay || unit == Gdiplus::UnitPixel;
    direct.transformKnown = read && pixelUnits && pageScale == 1.0f && elements[1] == 0 && elements[2] == 0 &&
                            elements[0] == elements[3] && elements[0] > 0;
    direct.transform = {elements[0], elements[4], elements[5]};
    // GDI+ centres its pixels on whole coordinates unless told to offset them by half a pixel.
    Gdiplus::PixelOffsetMode offsetMode = Gdiplus::PixelOffsetModeDefault;
    gp::GdipGetPixelOffsetMode(graphics, &offsetMode);
    direct.gridShift =
        offsetMode == Gdiplus::PixelOffsetModeHalf || offsetMode == Gdiplus::PixelOffsetModeHighQuality ? 0.0 : 0.5;
    if (pixels.pixels != nullptr && hasNoClip(graphics)) direct.pixels = pixels;
    return DrawingSurface{&gdiplusOperations, &surface};
}

void releaseGdiplusFontFallback() {
    auto*& family = reinterpret_cast<Gdiplus::GpFontFamily*&>(processGlobals.fallbackFontFamily);
    if (family != nullptr) gp::GdipDeleteFontFamily(family);
    family = nullptr;
    for (int serif = 0; serif < 2; ++serif) {
        if (processGlobals.mappedFontFamilies[serif] != nullptr)
            gp::GdipDeleteFontFamily(static_cast<Gdiplus::GpFontFamily*>(processGlobals.mappedFontFamilies[serif]));
        processGlobals.mappedFontFamilies[serif] = nullptr;
        processGlobals.mappedFontFamiliesLooked[serif] = false;
    }
}
