/*
 * Draws filled areas, polygons, lines and pictures straight into a 32-bit pixel buffer, cut to its
 * edges. The solid shapes turn their ARGB colour into one premultiplied source value, work out how
 * much of each pixel they cover as a level from 0 to 255, and blend the source in at that level.
 * Pictures take two steps: pictureRuns finds the visible stretches once, and blendPictureRuns then
 * places them at a given position. No state is kept between calls, so the picture and its runs
 * must be passed together.
 */
#include "page/surface/pixel_buffer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Cairo stores a colour channel times alpha in 16 bits and hands pixman its top byte.
std::uint32_t premultipliedChannel(std::uint32_t channel, std::uint32_t alpha) {
    // The added 0.5 rounds to the nearest 16-bit value, while the shift simply drops the low byte.
    // Channel 128 at alpha 128 gives about 16513, which shifts down to 64.
    const double value = (channel / 255.0) * (alpha / 255.0) * 65535.0 + 0.5;
    return static_cast<std::uint32_t>(value) >> 8;
}

// The covered part of the pixel [i, i + 1] by the interval [from, to].
double coveredPart(int i, double from, double to) { return std::clamp(std::min(to, i + 1.0) - std::max(from, 1.0 * i), 0.0, 1.0); }

}  // namespace

// Alpha goes through the same function with a factor of 255, which returns it unchanged; the
// colour channels are scaled by it.
std::uint32_t premultipliedColour(Argb colour) {
    const std::uint32_t alpha = colour >> 24;
    return (premultipliedChannel(alpha, 255) << 24) | (premultipliedChannel((colour >> 16) & 0xFF, alpha) << 16) |
           (premultipliedChannel((colour >> 8) & 0xFF, alpha) << 8) | premultipliedChannel(colour & 0xFF, alpha);
}

// Overwrites without blending, so source must already be premultiplied. The stride counts pixels,
// not bytes, and anything in a row beyond the width is left alone.
void fillAllPixels(const PixelBuffer& buffer, std::uint32_t source) {
    for (int y = 0; y < buffer.height; ++y) {
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        std::fill(row, row + buffer.width, source);
    }
}

void fillRectanglePixels(const PixelBuffer& buffer, double left, double top, double right, double bottom,
                         Argb colour) {
    // Written as negated comparisons so that NaN coordinates are turned away along with empty or
    // reversed rectangles.
    if (!(left < right) || !(top < bottom)) return;
    // Limiting to -1 before the cast keeps a far negative coordinate within the range of int; the
    // outer max then moves it to column 0.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(left, -1.0))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(top, -1.0))));
    // The end column is exclusive. A rectangle from 2.25 to 5.5 gives x0 = 2 and x1 = 6, with
    // column 2 covered by 0.75, columns 3 and 4 whole and column 5 covered by 0.5.
    const int x1 = std::min(buffer.width, static_cast<int>(std::ceil(std::min(right, 1.0 * buffer.width))));
    const int y1 = std::min(buffer.height, static_cast<int>(std::ceil(std::min(bottom, 1.0 * buffer.height))));
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t source = premultipliedColour(colour);
    // Only the first and last column and row can be partly covered.
    const double firstColumn = coveredPart(x0, left, right);
    const double lastColumn = coveredPart(x1 - 1, left, right);
    const auto level = [](double part) { return static_cast<std::uint32_t>(std::lround(part * 255.0)); };
    const int inner = x0 + 1;                   // the columns between the first and the last
    // For a rectangle one column wide, x1 - 1 lies before inner; the max makes the inner range
    // empty instead of reversed.
    const int innerEnd = std::max(inner, x1 - 1);
    for (int y = y0; y < y1; ++y) {
        const double rowPart = coveredPart(y, top, bottom);
        const std::uint32_t rowLevel = level(rowPart);
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        // A plain fill is right only when nothing of the old pixel shows through: the row is fully
        // covered and the colour is opaque.
        if (rowLevel == 255 && (source >> 24) == 255) {
            std::fill(row + inner, row + innerEnd, source);
        } else if (rowLevel != 0) {
            for (int x = inner; x < innerEnd; ++x) blendPixel(row[x], source, rowLevel);
        }
        // Corner pixels get the product of their row and column shares, so half a row by half a
        // column is a quarter, level 64.
        const std::uint32_t first = level(rowPart * firstColumn);
        if (first != 0) blendPixel(row[x0], source, first);
        const std::uint32_t last = level(rowPart * lastColumn);
        // When first and last column are the same pixel it has been blended already, and a second
        // pass would make it too strong.
        if (x1 - 1 > x0 && last != 0) blendPixel(row[x1 - 1], source, last);
    }
}

// Splits each row into stretches that are either wholly opaque or wholly translucent, leaving out
// zero pixels, which add nothing. A row of clear, opaque, opaque, translucent gives the runs [1,
// 3) opaque and [3, 4) translucent. Picture rows are packed, with the width as their stride.
std::vector<PictureRun> pictureRuns(const PixelPicture& picture) {
    std::vector<PictureRun> runs;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels + static_cast<std::ptrdiff_t>(y) * picture.width;
        int x = 0;
        while (x < picture.width) {
            if (row[x] == 0) {
                ++x;
                continue;
            }
            const bool opaque = (row[x] >> 24) == 255;
            const int start = x;
            while (x < picture.width && row[x] != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
            runs.push_back({y, start, x, opaque});
        }
    }
    return runs;
}

// The runs must have been made from this same picture, since their coordinates index its pixels
// without another check. Left and top may be negative; each run is cut to the buffer.
void blendPictureRuns(const PixelBuffer& buffer, const PixelPicture& picture, const std::vector<PictureRun>& runs,
                      int left, int top, BlendRounding rounding) {
    const auto scale = rounding == BlendRounding::CairoLerp ? scaleChannelsAsCairoLerps : scaleChannels;
    for (const PictureRun& run : runs) {
        const int y = top + run.y;
        if (y < 0 || y >= buffer.height) continue;
        const int x0 = std::max(left + run.x0, 0);
        const int x1 = std::min(left + run.x1, buffer.width);
        if (x0 >= x1) continue;
        // Shifted by left so that buffer columns index the picture directly: with left = 10,
        // from[13] is picture column 3.
        const std::uint32_t* from = picture.pixels + static_cast<std::ptrdiff_t>(run.y) * picture.width - left;
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        if (run.opaque) {
            std::copy(from + x0, from + x1, row + x0);
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = from[x];
            // The picture's pixel is premultiplied, so it is added as it is and only the old pixel
            // is scaled, by the share the picture lets through.
            row[x] = s + scale(row[x], 255 - (s >> 24));
        }
    }
}

// Takes count points as x, y pairs and closes the outline from the last to the first. Each pixel
// row is sampled at 16 sub-rows; within a sub-row the horizontal coverage is exact.
void fillPolygonPixels(const PixelBuffer& buffer, const double* xy, int count, Argb colour) {
    constexpr int SubRows = 16;
    constexpr double SubRowShare = 1.0 / SubRows;
    if (count < 3) return;
    // The edges, top end first, by their tops; horizontal ones cross no sub-row.
    struct Edge {
        double topX, topY, bottomX, bottomY;
    };
    std::vector<Edge> edges;
    double left = xy[0], right = xy[0];
    for (int i = 0; i < count; ++i) {
        const int j = (i + 1) % count;
        double ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * j], by = xy[2 * j + 1];
        left = std::min(left, ax);
        right = std::max(right, ax);
        // Skipping these also keeps the division by the edge's height, further down, from dividing
        // by zero.
        if (ay == by) continue;
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        edges.push_back({ax, ay, bx, by});
    }
    if (edges.empty()) return;
    // The order by top lets nextEdge move forward only, taking in each edge once as the rows go
    // down.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.topY < b.topY; });
    double top = edges.front().topY, bottom = top;
    for (const Edge& edge : edges) bottom = std::max(bottom, edge.bottomY);
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(buffer.height - 1, static_cast<int>(std::floor(bottom)));
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int x1 = std::min(buffer.width - 1, static_cast<int>(std::floor(right)));
    if (y0 > y1 || x0 > x1) return;
    const std::uint32_t source = premultipliedColour(colour);
    // Per row: the partial coverage of each pixel, and the steps of the runs of whole pixels
    // (added up along the row), both in shares of the pixel.
    const int width = x1 - x0 + 1;
    // One slot more than the columns, because a span that reaches the right limit puts its closing
    // step just past the last column.
    std::vector<double> partial(static_cast<std::size_t>(width) + 1);
    std::vector<double> steps(static_cast<std::size_t>(width) + 1);
    std::vector<double> crossings;
    // Points into edges, which must not grow or be reordered from here on.
    std::vector<const Edge*> active;
    std::size_t nextEdge = 0;
    // The columns a row's spans touched, so that a thin slanted shape costs its own width per row.
    int touchedFrom = x1 + 1, touchedTo = x0 - 1;
    // Adds [from, to) of one sub-row, cut to the columns x0..x1.
    const auto addSpan = [&](double from, double to) {
        from = std::max(from, 1.0 * x0);
        to = std::min(to, x1 + 1.0);
        if (!(from < to)) return;
        const int i0 = static_cast<int>(std::floor(from));
        const int i1 = static_cast<int>(std::floor(to));
        touchedFrom = std::min(touchedFrom, i0);
        // The end column counts as touched even if the span stops at its left border, since its
        // closing step has to be read and cleared.
        touchedTo = std::max(touchedTo, std::min(i1, x1));
        if (i0 == i1) {
            partial[i0 - x0] += (to - from) * SubRowShare;
            return;
        }
        // With x0 = 0, a span from 1.25 to 4.5 adds 0.75 of a sub-row to partial[1] and 0.5 to
        // partial[4], and steps up at 2 and down at 4, so columns 2 and 3 count as whole.
        partial[i0 - x0] += (i0 + 1 - from) * SubRowShare;
        steps[i0 + 1 - x0] += SubRowShare;
        steps[i1 - x0] -= SubRowShare;
        if (i1 <= x1) partial[i1 - x0] += (to - i1) * SubRowShare;
    };
    for (int y = y0; y <= y1; ++y) {
        // The edges that reach into this row.
        while (nextEdge < edges.size() && edges[nextEdge].topY < y + 1.0) active.push_back(&edges[nextEdge++]);
        active.erase(std::remove_if(active.begin(), active.end(), [y](const Edge* e) { return e->bottomY <= y; }),
                     active.end());
        touchedFrom = x1 + 1;
        touchedTo = x0 - 1;
        for (int s = 0; s < SubRows; ++s) {
            // Samples at the middle of the sub-row: y + 1/32, y + 3/32 and so on up to y + 31/32.
            const double sy = y + (s + 0.5) * SubRowShare;
            crossings.clear();
            for (const Edge* e : active) {
                // The top end counts and the bottom end does not, so a corner where one edge ends
                // and the next begins is crossed once and the crossings stay in pairs.
                if (e->topY <= sy && sy < e->bottomY) {
                    crossings.push_back(e->topX + (sy - e->topY) * (e->bottomX - e->topX) / (e->bottomY - e->topY));
                }
            }
            std::sort(crossings.begin(), crossings.end());
            // Filling between alternate crossings is the even-odd rule: an area the outline
            // encloses twice stays empty.
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) addSpan(crossings[k], crossings[k + 1]);
        }
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        double whole = 0.0;
        for (int x = touchedFrom; x <= touchedTo; ++x) {
            whole += steps[x - x0];
            const double share = std::clamp(whole + partial[x - x0], 0.0, 1.0);
            const auto coverage = static_cast<std::uint32_t>(std::lround(share * 255.0));
            if (coverage != 0) blendPixel(row[x], source, coverage);
            partial[x - x0] = steps[x - x0] = 0.0;  // cleared for the next row as it is read
        }
    }
}

// The ends are cut straight across the major axis, not square to the line, and a line without
// length draws nothing.
void drawLinePixels(const PixelBuffer& buffer, double x1, double y1, double x2, double y2, double width, Argb colour) {
    // Walk along the major axis: u is that axis, v the other; a pixel is (u, v) or (v, u).
    const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
    double u1 = alongX ? x1 : y1, v1 = alongX ? y1 : x1, u2 = alongX ? x2 : y2, v2 = alongX ? y2 : x2;
    if (u1 > u2) {
        std::swap(u1, u2);
        std::swap(v1, v2);
    }
    const double run = u2 - u1;
    if (!(run > 0.0) || !(width > 0.0)) return;
    // Since u is the longer axis, the slope stays within -1 to 1. A line of width 2 at 45 degrees
    // gets a half band of about 1.414.
    const double slope = (v2 - v1) / run;
    // The band's half height across the minor axis: half the width over the cosine of the slant.
    const double halfBand = width / 2 * std::sqrt(1.0 + slope * slope);
    const int uLimit = (alongX ? buffer.width : buffer.height) - 1;
    const int vLimit = (alongX ? buffer.height : buffer.width) - 1;
    const std::uint32_t source = premultipliedColour(colour);
    const int uFirst = std::max(0, static_cast<int>(std::floor(u1)));
    const int uLast = std::min(uLimit, static_cast<int>(std::floor(u2)));
    for (int u = uFirst; u <= uLast; ++u) {
        const double from = std::max(u1, 1.0 * u), to = std::min(u2, u + 1.0);
        // Happens when the line ends exactly on a pixel border: floor(u2) then names a column it
        // doesn't enter.
        if (!(from < to)) continue;
        const double across = to - from;  // the share of the column the line passes
        // The centre is taken at the middle of the part passed, and the band is treated as level
        // across that column.
        const double centre = v1 + ((from + to) / 2 - u1) * slope;
        const double top = centre - halfBand, bottom = centre + halfBand;
        const int vFirst = std::max(0, static_cast<int>(std::floor(top)));
        const int vLast = std::min(vLimit, static_cast<int>(std::floor(bottom)));
        for (int v = vFirst; v <= vLast; ++v) {
            // A level line at v = 3 with width 1 spans 2.5 to 3.5, so rows 2 and 3 each get half
            // coverage, level 128.
            const double covered = std::min(bottom, v + 1.0) - std::max(top, 1.0 * v);
            const double share = std::clamp(across * covered, 0.0, 1.0);
            const auto coverage = static_cast<std::uint32_t>(std::lround(share * 255.0));
            if (coverage == 0) continue;
            std::uint32_t& pixel = alongX ? buffer.pixels[static_cast<std::ptrdiff_t>(v) * buffer.stride + u]
                                          : buffer.pixels[static_cast<std::ptrdiff_t>(u) * buffer.stride + v];
            blendPixel(pixel, source, coverage);
        }
    }
}
