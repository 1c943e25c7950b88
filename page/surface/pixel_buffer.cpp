#include "page/surface/pixel_buffer.h"

#include <algorithm>
#include <cmath>

namespace {

// Cairo stores a colour channel times alpha in 16 bits and hands pixman its top byte.
std::uint32_t premultipliedChannel(std::uint32_t channel, std::uint32_t alpha) {
    const double value = (channel / 255.0) * (alpha / 255.0) * 65535.0 + 0.5;
    return static_cast<std::uint32_t>(value) >> 8;
}

// The covered part of the pixel [i, i + 1] by the interval [from, to].
double coveredPart(int i, double from, double to) { return std::clamp(std::min(to, i + 1.0) - std::max(from, 1.0 * i), 0.0, 1.0); }

}  // namespace

std::uint32_t premultipliedColour(Argb colour) {
    const std::uint32_t alpha = colour >> 24;
    return (premultipliedChannel(alpha, 255) << 24) | (premultipliedChannel((colour >> 16) & 0xFF, alpha) << 16) |
           (premultipliedChannel((colour >> 8) & 0xFF, alpha) << 8) | premultipliedChannel(colour & 0xFF, alpha);
}

void fillAllPixels(const PixelBuffer& buffer, std::uint32_t source) {
    for (int y = 0; y < buffer.height; ++y) {
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        std::fill(row, row + buffer.width, source);
    }
}

void fillRectanglePixels(const PixelBuffer& buffer, double left, double top, double right, double bottom,
                         Argb colour) {
    if (!(left < right) || !(top < bottom)) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(left, -1.0))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(top, -1.0))));
    const int x1 = std::min(buffer.width, static_cast<int>(std::ceil(std::min(right, 1.0 * buffer.width))));
    const int y1 = std::min(buffer.height, static_cast<int>(std::ceil(std::min(bottom, 1.0 * buffer.height))));
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t source = premultipliedColour(colour);
    // Only the first and last column and row can be partly covered.
    const double firstColumn = coveredPart(x0, left, right);
    const double lastColumn = coveredPart(x1 - 1, left, right);
    const auto level = [](double part) { return static_cast<std::uint32_t>(std::lround(part * 255.0)); };
    const int inner = x0 + 1;                   // the columns between the first and the last
    const int innerEnd = std::max(inner, x1 - 1);
    for (int y = y0; y < y1; ++y) {
        const double rowPart = coveredPart(y, top, bottom);
        const std::uint32_t rowLevel = level(rowPart);
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        if (rowLevel == 255 && (source >> 24) == 255) {
            std::fill(row + inner, row + innerEnd, source);
        } else if (rowLevel != 0) {
            for (int x = inner; x < innerEnd; ++x) blendPixel(row[x], source, rowLevel);
        }
        const std::uint32_t first = level(rowPart * firstColumn);
        if (first != 0) blendPixel(row[x0], source, first);
        const std::uint32_t last = level(rowPart * lastColumn);
        if (x1 - 1 > x0 && last != 0) blendPixel(row[x1 - 1], source, last);
    }
}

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

void blendPictureRuns(const PixelBuffer& buffer, const PixelPicture& picture, const std::vector<PictureRun>& runs,
                      int left, int top, BlendRounding rounding) {
    const auto scale = rounding == BlendRounding::CairoLerp ? scaleChannelsAsCairoLerps : scaleChannels;
    for (const PictureRun& run : runs) {
        const int y = top + run.y;
        if (y < 0 || y >= buffer.height) continue;
        const int x0 = std::max(left + run.x0, 0);
        const int x1 = std::min(left + run.x1, buffer.width);
        if (x0 >= x1) continue;
        const std::uint32_t* from = picture.pixels + static_cast<std::ptrdiff_t>(run.y) * picture.width - left;
        std::uint32_t* row = buffer.pixels + static_cast<std::ptrdiff_t>(y) * buffer.stride;
        if (run.opaque) {
            std::copy(from + x0, from + x1, row + x0);
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = from[x];
            row[x] = s + scale(row[x], 255 - (s >> 24));
        }
    }
}
