/*
 * Turns a circle's radius and centre into a ready coverage mask. dotSprite rounds both to their
 * steps and looks the pair up in slots; on a miss, makeSprite works out the mask row by row
 * through coverRow and appends it to the shared store. Later dots with the same rounded values
 * reuse those bytes. circleCoverage runs the same coverRow for one pixel, without rounding or
 * storing.
 */
#include "page/surface/dot_sprites.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SubRows = 32;
constexpr int RadiusSlots = static_cast<int>(MaxSpriteRadius * SpriteRadiusSteps) + 1;
constexpr int PhaseSlots = SpritePhaseSteps * SpritePhaseSteps;
constexpr std::size_t LargestMask = (2 * static_cast<std::size_t>(MaxSpriteRadius) + 2) * (2 * static_cast<std::size_t>(MaxSpriteRadius) + 2);

// The circle's area in the pixel row [py, py + 1] between x0 and x0 + 1, for each pixel of a row,
// summed over sub-rows: each sub-row's chord is exact, its height 1/SubRows.
void coverRow(double radius, double cx, double cy, int py, int firstX, int count, double* area) {
    std::fill(area, area + count, 0.0);
    for (int s = 0; s < SubRows; ++s) {
        // Each sub-row is sampled at its middle, so the first of 32 lies 1/64 pixel below the
        // row's top.
        const double y = py + (s + 0.5) / SubRows - cy;
        const double squared = radius * radius - y * y;
        // The sub-row misses the circle; going on would take the root of a negative number.
        if (squared <= 0) continue;
        const double half = std::sqrt(squared);
        const double from = cx - half;
        const double to = cx + half;
        for (int i = 0; i < count; ++i) {
            const double px = firstX + i;
            // Overlap of the chord with the pixel, negative when they are apart. A chord from 0.25
            // to 2.5 gives pixels 0, 1 and 2 the parts 0.75, 1 and 0.5.
            const double part = std::min(to, px + 1) - std::max(from, px);
            if (part > 0) area[i] += part;
        }
    }
    for (int i = 0; i < count; ++i) area[i] /= SubRows;
}

void makeSprite(DotSprites& sprites, std::uint32_t& slot, double radius, double phaseX, double phaseY) {
    MadeDotSprite sprite;
    sprite.left = static_cast<int>(std::floor(phaseX - radius));
    sprite.top = static_cast<int>(std::floor(phaseY - radius));
    sprite.width = static_cast<int>(std::ceil(phaseX + radius)) - sprite.left;
    sprite.height = static_cast<int>(std::ceil(phaseY + radius)) - sprite.top;
    const std::size_t offset = sprites.masks.size();
    sprites.masks.resize(offset + static_cast<std::size_t>(sprite.width) * sprite.height);
    // Wide enough for any mask: with radius 16 and phase 15/16 the columns run from -16 to 16,
    // which is 33.
    double area[2 * static_cast<int>(MaxSpriteRadius) + 2];
    for (int row = 0; row < sprite.height; ++row) {
        coverRow(radius, phaseX, phaseY, sprite.top + row, sprite.left, sprite.width, area);
        for (int i = 0; i < sprite.width; ++i)
            sprites.masks[offset + static_cast<std::size_t>(row) * sprite.width + i] =
                static_cast<std::uint8_t>(std::lround(std::clamp(area[i], 0.0, 1.0) * 255.0));
    }
    sprite.offset = offset;
    sprites.made.push_back(sprite);
    // Taken after the push, so the size is the new index plus one and 0 stays free to mean not
    // made.
    slot = static_cast<std::uint32_t>(sprites.made.size());
}

}  // namespace

DotSprite dotSprite(DotSprites& sprites, double radius, double cx, double cy, int& pixelX, int& pixelY) {
    if (sprites.slots.empty()) {
        sprites.masks.reserve(SpriteBudgetBytes);
        sprites.made.reserve(MaxSprites);
        sprites.slots.resize(RadiusSlots);
    } else if (sprites.masks.size() + LargestMask > SpriteBudgetBytes || sprites.made.size() == MaxSprites) {
        // The slots must be zeroed along with the store, or they would index masks that are gone.
        // Room for the largest mask is checked before each lookup, so makeSprite never outgrows
        // the reserved bytes.
        for (std::vector<std::uint32_t>& row : sprites.slots) std::fill(row.begin(), row.end(), 0);
        sprites.made.clear();  // the reserved storage stays
        sprites.masks.clear();
    }
    // A radius that rounds to 0 steps still gets the smallest circle, 1/64 pixel.
    const int radiusStep = std::clamp(static_cast<int>(std::lround(radius * SpriteRadiusSteps)), 1, RadiusSlots - 1);
    // The centre to the nearest phase step: pixel and step within it.
    const auto steps = [](double c, int& pixel) {
        // Rounding may carry into the next pixel: 3.98 becomes 64 steps, pixel 4, step 0. Floor
        // keeps the step in 0..15 for negative centres too: -0.1 becomes -2 steps, pixel -1, step
        // 14.
        const double scaled = std::floor(c * SpritePhaseSteps + 0.5);
        const double whole = std::floor(scaled / SpritePhaseSteps);
        pixel = static_cast<int>(whole);
        return static_cast<int>(scaled - whole * SpritePhaseSteps);
    };
    const int stepX = steps(cx, pixelX);
    const int stepY = steps(cy, pixelY);
    std::vector<std::uint32_t>& row = sprites.slots[static_cast<std::size_t>(radiusStep)];
    if (row.empty()) row.assign(PhaseSlots, 0);
    std::uint32_t& slot = row[static_cast<std::size_t>(stepY) * SpritePhaseSteps + stepX];
    if (slot == 0) {
        makeSprite(sprites, slot, static_cast<double>(radiusStep) / SpriteRadiusSteps,
                   static_cast<double>(stepX) / SpritePhaseSteps, static_cast<double>(stepY) / SpritePhaseSteps);
    }
    const MadeDotSprite& made = sprites.made[slot - 1];
    return {made.left, made.top, made.width, made.height, sprites.masks.data() + made.offset};
}

double circleCoverage(double radius, double cx, double cy, int px, int py) {
    double area = 0;
    coverRow(radius, cx, cy, py, px, 1, &area);
    return area;
}
