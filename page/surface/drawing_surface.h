// The 2-D vector surface both painters draw on. It keeps no drawing state of its own except the
// clip and the world scale: every call carries its own colour, width and font. One plain record of
// operations serves every realisation: GDI+ in the Windows program, Cairo with Pango natively, and
// a recording surface for tests.
//
// Coordinates, sizes and pen widths are 32-bit floats in logical pixels (after scaleWorld);
// colours are 32-bit ARGB with alpha in the top byte. Shapes and text are anti-aliased. A failing
// call draws nothing and painting goes on.
#pragma once
#include <cstdint>

using Argb = std::uint32_t;

struct TextStyle {
    float size = 12.0f;   // em size in logical pixels
    Argb colour = 0xFFFFFFFF;
    bool bold = false;
    bool serif = false;   // "Georgia" when set, else "Segoe UI"; generic sans-serif as the fallback
    bool centred = false; // centred in the box, else left-aligned; always top-aligned
};

struct DrawingOperations {
    void (*clear)(void* context, Argb colour);
    void (*scaleWorld)(void* context, float scale);
    void (*fillRectangle)(void* context, float x, float y, float width, float height, Argb colour);
    void (*fillEllipse)(void* context, float x, float y, float width, float height, Argb colour);
    void (*strokeEllipse)(void* context, float x, float y, float width, float height, Argb colour, float penWidth);
    void (*drawLine)(void* context, float x1, float y1, float x2, float y2, Argb colour, float penWidth);
    // Fills the closed polygon through count points, xy holding x0, y0, x1, y1, ... (alternate rule).
    void (*fillPolygon)(void* context, const float* xy, int count, Argb colour);
    // Fills the ellipse in the box with a linear gradient from (x1, y1) to (x2, y2), tiled beyond its ends.
    void (*fillGradientEllipse)(void* context, float x, float y, float width, float height, float x1, float y1,
                                Argb colour1, float x2, float y2, Argb colour2);
    // Saves the graphics state, then clips to the ellipse in the box (replacing any clip).
    void (*clipToEllipse)(void* context, float x, float y, float width, float height);
    // Restores the state saved by the last clipToEllipse.
    void (*restoreClip)(void* context);
    // One line of text in the box: no wrapping, an ellipsis at the end when it does not fit.
    void (*drawTextBox)(void* context, const wchar_t* text, float x, float y, float width, float height,
                        const TextStyle& style);
};

struct DrawingSurface {
    const DrawingOperations* operations = nullptr;
    void* context = nullptr;  // the realisation's own record
};

inline void clearSurface(const DrawingSurface& s, Argb colour) { s.operations->clear(s.context, colour); }
inline void scaleWorld(const DrawingSurface& s, float scale) { s.operations->scaleWorld(s.context, scale); }
inline void fillRectangle(const DrawingSurface& s, float x, float y, float width, float height, Argb colour) {
    s.operations->fillRectangle(s.context, x, y, width, height, colour);
}
inline void fillEllipse(const DrawingSurface& s, float x, float y, float width, float height, Argb colour) {
    s.operations->fillEllipse(s.context, x, y, width, height, colour);
}
inline void strokeEllipse(const DrawingSurface& s, float x, float y, float width, float height, Argb colour,
                          float penWidth) {
    s.operations->strokeEllipse(s.context, x, y, width, height, colour, penWidth);
}
inline void drawLine(const DrawingSurface& s, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    s.operations->drawLine(s.context, x1, y1, x2, y2, colour, penWidth);
}
inline void fillPolygon(const DrawingSurface& s, const float* xy, int count, Argb colour) {
    s.operations->fillPolygon(s.context, xy, count, colour);
}
inline void fillGradientEllipse(const DrawingSurface& s, float x, float y, float width, float height, float x1,
                                float y1, Argb colour1, float x2, float y2, Argb colour2) {
    s.operations->fillGradientEllipse(s.context, x, y, width, height, x1, y1, colour1, x2, y2, colour2);
}
inline void clipToEllipse(const DrawingSurface& s, float x, float y, float width, float height) {
    s.operations->clipToEllipse(s.context, x, y, width, height);
}
inline void restoreClip(const DrawingSurface& s) { s.operations->restoreClip(s.context); }
inline void drawTextBox(const DrawingSurface& s, const wchar_t* text, float x, float y, float width, float height,
                        const TextStyle& style) {
    s.operations->drawTextBox(s.context, text, x, y, width, height, style);
}

// A solid dot: the filled ellipse with bounding box (x - r, y - r, 2r, 2r).
inline void fillDot(const DrawingSurface& s, float x, float y, float r, Argb colour) {
    fillEllipse(s, x - r, y - r, 2 * r, 2 * r, colour);
}
