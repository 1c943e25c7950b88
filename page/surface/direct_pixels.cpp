/*
 * Paints shapes straight into a 32-bit pixel buffer while the transform is a known uniform scale
 * plus offset, and works out how the innermost elliptical clip affects a shape. The drawing
 * operations try a function here first: true settles the call, even when nothing shows, and false
 * sends it down the library's path. Bounds go from world to device space, then through
 * clipNeedFor, and beginPixelWrites comes last, so a declined call leaves the hand-over flags
 * alone. DirectPixels holds the shared transform, clip stack and flags; dot sprites and rasterised
 * ellipses are reused through surfaceCaches().
 */
#include "page/surface/direct_pixels.h"

#include <algorithm>
#include <cmath>

#include "page/surface/dot_sprites.h"
#include "page/surface/surface_caches.h"
#include "sky/base/process_globals.h"

namespace {

// Anti-aliasing reaches into the pixels that a shape's bounds touch; a pixel touched lies within
// one pixel of the bounds.
constexpr double Spill = 1.0;

bool finite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// Squared distance from the ellipse's centre in units of its radii.
double ellipseMeasure(const ClipLevel& clip, double x, double y) {
    // Both radii must be above zero. pushClip marks any other ellipse empty, and clipNeedFor
    // answers Hidden for those before it measures anything.
    const double nx = (x - clip.cx) / clip.rx;
    const double ny = (y - clip.cy) / clip.ry;
    return nx * nx + ny * ny;
}

// The share of the pixel (px, py) that the clip lets through, 0..1. GDI+ keeps or drops a whole
// pixel by its centre; Cairo's clip covers the pixel's area inside the ellipse, here from the
// distance of the pixel's centre to the rim (to first order).
double clipCoverage(const DirectPixels& direct, const ClipLevel& clip, int px, int py) {
    // Pixel positions are device positions plus gridShift, so going back from a pixel to device
    // space subtracts it. With a shift of 0.5, the centre of pixel 0 lies at device 0.
    const double x = px + 0.5 - direct.gridShift;  // the pixel's centre in device space
    const double y = py + 0.5 - direct.gridShift;
    const double measure = ellipseMeasure(clip, x, y);
    if (direct.clipByPixelCentres) return measure <= 1.0 ? 1.0 : 0.0;
    const double f = std::sqrt(measure);
    // At the very centre the division by f below would be by zero; that pixel is counted as fully
    // inside.
    if (f == 0) return 1.0;
    const double nx = (x - clip.cx) / (clip.rx * clip.rx);
    const double ny = (y - clip.cy) / (clip.ry * clip.ry);
    // The slope of f at this point, which turns 1 - f into a distance in pixels. On a circle of
    // radius 10, a pixel centre 9.8 from the middle has f = 0.98 and slope 0.1, so it lies 0.2
    // inside the rim and gets 0.2 + 0.5 = 0.7.
    const double gradient = std::sqrt(nx * nx + ny * ny) / f;
    return std::clamp((1.0 - f) / gradient + 0.5, 0.0, 1.0);
}

}  // namespace

bool shortcutsApply(const DirectPixels& direct) { return direct.transformKnown && !processGlobals.paintShortcutsOff; }

// The width and height may be negative, as for a line drawn leftwards, so the edges are sorted
// first. The growth is in world units and is scaled with the rest. Left stays left of right only
// for a positive scale, which scaleTransform watches over.
DeviceBox deviceBoxOf(const DirectPixels& direct, float x, float y, float width, float height, float grow) {
    const WorldScale& t = direct.transform;
    const double left = std::min(1.0 * x, 1.0 * x + width) - grow;
    const double right = std::max(1.0 * x, 1.0 * x + width) + grow;
    const double top = std::min(1.0 * y, 1.0 * y + height) - grow;
    const double bottom = std::max(1.0 * y, 1.0 * y + height) + grow;
    return {left * t.scale + t.offsetX, top * t.scale + t.offsetY, right * t.scale + t.offsetX,
            bottom * t.scale + t.offsetY};
}

// Looks at the innermost clip alone, because a new clip replaces the one before it instead of
// narrowing it.
ClipNeed clipNeedFor(const DirectPixels& direct, const DeviceBox& bounds) {
    if (direct.clips.empty()) return ClipNeed::None;
    const ClipLevel& clip = direct.clips.back();
    if (clip.empty) return ClipNeed::Hidden;
    // Without a followed transform or finite bounds nothing can be proved about the overlap, so
    // the clip is asked for. This is also how an unbounded clear gets its clip.
    if (!shortcutsApply(direct) || !finite(bounds.left, bounds.top, bounds.right, bounds.bottom)) return ClipNeed::Clip;
    const double left = bounds.left - Spill;
    const double right = bounds.right + Spill;
    const double top = bounds.top - Spill;
    const double bottom = bounds.bottom + Spill;
    // The ellipse is convex: the box is inside when its four corners are.
    if (ellipseMeasure(clip, left, top) <= 1 && ellipseMeasure(clip, right, top) <= 1 &&
        ellipseMeasure(clip, left, bottom) <= 1 && ellipseMeasure(clip, right, bottom) <= 1)
        return ClipNeed::None;
    // Outside when the box's point nearest the centre is.
    if (ellipseMeasure(clip, std::clamp(clip.cx, left, right), std::clamp(clip.cy, top, bottom)) > 1)
        return ClipNeed::Hidden;
    // The box crosses the rim or surrounds the ellipse, so part of it may show.
    return ClipNeed::Clip;
}

// Records a clip and tells the caller whether to set it in the library at once. The level is
// pushed even when empty, so that each restore finds its partner, and it keeps the transform from
// before the clip for the restore to bring back.
bool pushClip(DirectPixels& direct, float x, float y, float width, float height, std::uint32_t libraryState) {
    ClipLevel level;
    level.transform = direct.transform;
    level.libraryState = libraryState;
    level.empty = !finite(x, y, width, height) || !(width > 0) || !(height > 0);
    if (!level.empty) {
        const DeviceBox box = deviceBoxOf(direct, x, y, width, height, 0);
        level.cx = (box.left + box.right) / 2;
        level.cy = (box.top + box.bottom) / 2;
        level.rx = (box.right - box.left) / 2;
        level.ry = (box.bottom - box.top) / 2;
        // Checked again after the mapping, since a tiny extent at a very large coordinate can
        // round away and leave a radius of zero.
        level.empty = !(level.rx > 0) || !(level.ry > 0);
    }
    // While shortcuts apply, setting the clip is put off until an operation needs it, and applied
    // stays false until then. Otherwise clipNeedFor asks for the clip every time, so it is set
    // straight away. An empty clip is not set at all, as its drawing is hidden.
    const bool now = !level.empty && !shortcutsApply(direct);
    level.applied = now;
    direct.clips.push_back(level);
    return now;
}

// The new scale acts on world coordinates before the existing transform, so the offsets stay as
// they are: with scale 2 and offset 10, scaling by 3 takes world 1 to 16. Once the scale turns
// negative, zero or non-finite, transformKnown goes off, and a later positive product does not
// turn it on again.
void scaleTransform(DirectPixels& direct, float scale) {
    direct.transform.scale *= scale;
    if (!std::isfinite(direct.transform.scale) || direct.transform.scale <= 0) direct.transformKnown = false;
}

// Must run before the first direct write of an operation. The library's pending drawing has to
// reach the buffer first, or it could land on top of newer pixels; pixelsChanged then lets the
// library's side know that the buffer was altered behind its back.
void beginPixelWrites(DirectPixels& direct) {
    if (direct.libraryDrew && direct.finishLibraryDrawing != nullptr) direct.finishLibraryDrawing(direct.context);
    direct.libraryDrew = false;
    direct.pixelsChanged = true;
}

// Takes circles only, so unequal sides go to the library. Unlike the other shapes here, a dot that
// crosses the clip's rim is still drawn directly, with the clip worked out pixel by pixel.
bool fillDotDirectly(DirectPixels& direct, float x, float y, float width, float height, Argb colour) {
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct) || width != height) return false;
    if (!finite(x, y, width, height) || !(width > 0)) return true;  // nothing to fill, as in the library
    const WorldScale& t = direct.transform;
    const double radius = width / 2.0 * t.scale;
    if (radius > MaxSpriteRadius) return false;
    const double cx = (x + width / 2.0) * t.scale + t.offsetX;
    const double cy = (y + height / 2.0) * t.scale + t.offsetY;
    // The clip is tested in plain device space; gridShift is added only where positions become
    // pixels.
    const ClipNeed need = clipNeedFor(direct, {cx - radius, cy - radius, cx + radius, cy + radius});
    if (need == ClipNeed::Hidden) return true;
    const double shift = direct.gridShift;
    if (cx + shift + radius < 0 || cy + shift + radius < 0 || cx + shift - radius > direct.pixels.width ||
        cy + shift - radius > direct.pixels.height)
        return true;  // off the bitmap

    int pixelX = 0;
    int pixelY = 0;
    const DotSprite sprite =
        dotSprite(surfaceCaches().dots, radius, cx + shift, cy + shift, pixelX, pixelY);
    const PixelBuffer& buffer = direct.pixels;
    // The sprite's own left and top are offsets from the pixel that dotSprite reports, so the sum
    // is its corner in the bitmap, which may be negative.
    const int left = pixelX + sprite.left;
    const int top = pixelY + sprite.top;
    const int x0 = std::max(left, 0);
    const int x1 = std::min(left + sprite.width, buffer.width);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(top + sprite.height, buffer.height);
    if (x0 >= x1 || y0 >= y1) return true;
    beginPixelWrites(direct);
    const std::uint32_t source = premultipliedColour(colour);
    for (int py = y0; py < y1; ++py) {
        // Moved back by left so that the bitmap column px indexes it directly. With left = -3 and
        // top = -2, bitmap pixel (0, 0) reads column 3 of sprite row 2.
        const std::uint8_t* coverage = sprite.coverage + static_cast<std::ptrdiff_t>(py - top) * sprite.width - left;
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(py) * buffer.stride;
        for (int px = x0; px < x1; ++px) {
            std::uint32_t c = coverage[px];
            // Scales the sprite's coverage by the clip's share: 200 at a share of 0.5 blends as
            // 100.
            if (c != 0 && need == ClipNeed::Clip)
                c = static_cast<std::uint32_t>(std::lround(c * clipCoverage(direct, direct.clips.back(), px, py)));
            if (c != 0) blendPixel(row[px], source, c);
        }
    }
    return true;
}

bool clearDirectly(DirectPixels& direct, Argb colour) {
    // Any clip at all declines, because the fill below writes the whole buffer.
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct) || !direct.clips.empty()) return false;
    beginPixelWrites(direct);
    fillAllPixels(direct.pixels, premultipliedColour(colour));
    return true;
}

bool fillRectangleDirectly(DirectPixels& direct, float x, float y, float width, float height, Argb colour) {
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct)) return false;
    if (!finite(x, y, width, height) || !(width > 0) || !(height > 0)) return true;
    const DeviceBox box = deviceBoxOf(direct, x, y, width, height, 0);
    const ClipNeed need = clipNeedFor(direct, box);
    // A rectangle across the rim needs partial coverage, which is left to the library.
    if (need == ClipNeed::Clip) return false;
    if (need == ClipNeed::None) {
        beginPixelWrites(direct);
        const double shift = direct.gridShift;
        fillRectanglePixels(direct.pixels, box.left + shift, box.top + shift, box.right + shift, box.bottom + shift,
                            colour);
    }
    return true;
}

// Callers must look at drawable before using the edges: it is set only once every coordinate has
// proved finite, and an early return can leave edges from the first point alone.
PolygonBounds polygonBounds(const float* xy, int count) {
    PolygonBounds bounds;
    if (xy == nullptr || count < 3) return bounds;
    bounds.left = bounds.right = xy[0];
    bounds.top = bounds.bottom = xy[1];
    for (int i = 0; i < 2 * count; ++i) {
        if (!std::isfinite(xy[i])) return bounds;
    }
    for (int i = 1; i < count; ++i) {
        bounds.left = std::min(bounds.left, xy[2 * i]);
        bounds.right = std::max(bounds.right, xy[2 * i]);
        bounds.top = std::min(bounds.top, xy[2 * i + 1]);
        bounds.bottom = std::max(bounds.bottom, xy[2 * i + 1]);
    }
    bounds.drawable = true;
    return bounds;
}

// Two equal gradient points give no direction to blend along, so such a gradient draws nothing.
bool gradientEllipseDraws(const GradientEllipse& e) {
    return finite(e.x, e.y, e.width, e.height) && e.width > 0 && e.height > 0 && finite(e.x1, e.y1, e.x2, e.y2) &&
           !(e.x1 == e.x2 && e.y1 == e.y2);
}

namespace {

// The picture of a shape with these device bounds as the library rasterises it: the pixels the
// bounds touch and one more on every side, for the anti-aliasing, in whole pixels, so that the
// library rasterises as it does on the page. False when it is too large to keep or the library
// did not draw it.
template <typename Rasterise>
bool makeKeptPicture(const DirectPixels& direct, const DeviceBox& box, KeptPicture& kept, Rasterise rasterise) {
    constexpr double MaxPictureSide = 8192;
    // Keeps the picture's memory bounded and its corner well within the range of int.
    if (std::fabs(box.left) >= MaxPictureSide || std::fabs(box.top) >= MaxPictureSide ||
        box.right - box.left >= MaxPictureSide || box.bottom - box.top >= MaxPictureSide)
        return false;
    const double shift = direct.gridShift;
    // With no shift, a box from 10.3 to 20.6 touches columns 10 to 20; left becomes 9 and width 22
    // - 9 = 13, which covers columns 9 to 21.
    kept.left = static_cast<int>(std::floor(box.left + shift)) - 1;
    kept.top = static_cast<int>(std::floor(box.top + shift)) - 1;
    kept.width = static_cast<int>(std::ceil(box.right + shift)) + 1 - kept.left;
    kept.height = static_cast<int>(std::ceil(box.bottom + shift)) + 1 - kept.top;
    // Wipes what an earlier picture left in the reused record, so the shape is rasterised onto
    // transparent pixels.
    kept.pixels.assign(static_cast<std::size_t>(kept.width) * kept.height, 0);
    // The record is already overwritten at this point, so callers store the result in made to stop
    // the old key from matching.
    if (!rasterise(kept.pixels.data(), kept.left, kept.top, kept.width, kept.height)) return false;
    kept.runs = pictureRuns(kept.picture());
    return true;
}

void layKeptPicture(DirectPixels& direct, const KeptPicture& kept, BlendRounding rounding) {
    beginPixelWrites(direct);
    blendPictureRuns(direct.pixels, kept.picture(), kept.runs, kept.left, kept.top, rounding);
}

}  // namespace

bool fillGradientEllipseDirectly(DirectPixels& direct, const GradientEllipse& e, GradientRasteriser rasterise,
                                 void* context) {
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct)) return false;
    const DeviceBox box = deviceBoxOf(direct, e.x, e.y, e.width, e.height, 0);
    // A hidden ellipse is declined too; the library's path finds that out for itself and draws
    // nothing.
    if (clipNeedFor(direct, box) != ClipNeed::None) return false;

    // The inputs in device space, exactly as given: the same key, the same pixels.
    const WorldScale& t = direct.transform;
    // The position is part of the key, so the same ellipse moved by any amount is rasterised anew.
    const GradientEllipseKey key{box.left,
                                 box.top,
                                 box.right - box.left,
                                 box.bottom - box.top,
                                 e.x1 * t.scale + t.offsetX,
                                 e.y1 * t.scale + t.offsetY,
                                 e.x2 * t.scale + t.offsetX,
                                 e.y2 * t.scale + t.offsetY,
                                 e.colour1,
                                 e.colour2};
    GradientEllipsePicture& kept = surfaceCaches().gradientEllipse;
    if (!kept.made || !(kept.key == key)) {
        kept.made = makeKeptPicture(direct, box, kept.kept, [&](std::uint32_t* pixels, int left, int top, int width,
                                                                int height) {
            return rasterise(context, e, pixels, left, top, width, height);
        });
        if (!kept.made) return false;
        kept.key = key;
    }
    layKeptPicture(direct, kept.kept, BlendRounding::Pixman);  // a gradient goes through pixman
    return true;
}

bool strokeEllipseDirectly(DirectPixels& direct, const StrokedEllipse& e, StrokeRasteriser rasterise, void* context) {
    // A pen that is not fully opaque is left to the library.
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct) || (e.colour >> 24) != 255) return false;
    const DeviceBox box = deviceBoxOf(direct, e.x, e.y, e.width, e.height, 0);
    // Written as negated comparisons so that a NaN size is declined as well.
    if (!(box.right - box.left >= SmallestKeptStroke) || !(box.bottom - box.top >= SmallestKeptStroke)) return false;
    const WorldScale& t = direct.transform;
    const double penWidth = e.penWidth * t.scale;
    // Half the pen lies outside the ellipse: a box from 10 to 50 with a pen of 4 reaches from 8 to
    // 52. Both the clip test and the picture's size need this wider box.
    const DeviceBox reach{box.left - penWidth / 2, box.top - penWidth / 2, box.right + penWidth / 2,
                          box.bottom + penWidth / 2};
    if (clipNeedFor(direct, reach) != ClipNeed::None) return false;

    const StrokedEllipseKey key{box.left, box.top, box.right - box.left, box.bottom - box.top, penWidth, e.colour};
    const BlendRounding rounding = direct.solidRounding;
    SurfaceCaches& caches = surfaceCaches();
    for (const StrokedEllipsePicture& kept : caches.strokedEllipses) {
        if (kept.made && kept.key == key) {
            layKeptPicture(direct, kept.kept, rounding);
            return true;
        }
    }
    // The slots are reused in turn, oldest filled first, and the turn moves on even if rasterising
    // then fails.
    StrokedEllipsePicture& slot = caches.strokedEllipses[caches.nextStrokedEllipse];
    caches.nextStrokedEllipse = (caches.nextStrokedEllipse + 1) % KeptStrokedEllipses;
    slot.made = makeKeptPicture(direct, reach, slot.kept, [&](std::uint32_t* pixels, int left, int top, int width,
                                                              int height) {
        return rasterise(context, e, pixels, left, top, width, height);
    });
    if (!slot.made) return false;
    slot.key = key;
    layKeptPicture(direct, slot.kept, rounding);
    return true;
}

bool fillPolygonDirectly(DirectPixels& direct, const float* xy, int count, Argb colour) {
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct)) return false;
    const PolygonBounds bounds = polygonBounds(xy, count);
    if (!bounds.drawable) return true;  // nothing to fill, as in the library
    const DeviceBox box = deviceBoxOf(direct, bounds.left, bounds.top, bounds.right - bounds.left,
                                      bounds.bottom - bounds.top, 0);
    const ClipNeed need = clipNeedFor(direct, box);
    if (need == ClipNeed::Hidden) return true;
    // Decided before any point is converted, so a declined polygon costs no allocation.
    if (need == ClipNeed::Clip) return false;
    const WorldScale& t = direct.transform;
    std::vector<double> pixelXY(static_cast<std::size_t>(2 * count));
    for (int i = 0; i < 2 * count; i += 2) {
        pixelXY[i] = xy[i] * t.scale + t.offsetX + direct.gridShift;
        pixelXY[i + 1] = xy[i + 1] * t.scale + t.offsetY + direct.gridShift;
    }
    beginPixelWrites(direct);
    fillPolygonPixels(direct.pixels, pixelXY.data(), count, colour);
    return true;
}

// Unlike the fills, unusable input is declined here rather than reported as settled, which leaves
// the decision to the caller's other path.
bool drawLineDirectly(DirectPixels& direct, float x1, float y1, float x2, float y2, Argb colour, float penWidth) {
    if (direct.pixels.pixels == nullptr || !shortcutsApply(direct)) return false;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2) ||
        !std::isfinite(penWidth) || !(penWidth > 0))
        return false;
    const float left = std::min(x1, x2), top = std::min(y1, y2);
    // Grown by the whole pen width although the ink reaches only half of it to each side, so a
    // line close to the rim may be declined a little early.
    const DeviceBox box = deviceBoxOf(direct, left, top, std::max(x1, x2) - left, std::max(y1, y2) - top, penWidth);
    const ClipNeed need = clipNeedFor(direct, box);
    if (need == ClipNeed::Hidden) return true;
    if (need == ClipNeed::Clip) return false;
    const WorldScale& t = direct.transform;
    beginPixelWrites(direct);
    drawLinePixels(direct.pixels, x1 * t.scale + t.offsetX + direct.gridShift, y1 * t.scale + t.offsetY + direct.gridShift,
                   x2 * t.scale + t.offsetX + direct.gridShift, y2 * t.scale + t.offsetY + direct.gridShift,
                   penWidth * t.scale, colour);
    return true;
}
