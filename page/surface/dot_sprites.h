// Coverage masks of small filled circles, made once for each radius and sub-pixel position in use
// and kept for the life of the process: a star dot then costs one lookup and a blend of a few
// dozen pixels instead of a path fill. A mask holds, for every pixel the circle touches, the
// area of the pixel inside the circle (0..255).
//
// Radii are kept to 1/64 pixel and centres to 1/16 pixel, far below what an eye tells apart on a
// dot (with 1/8 pixel a dot's edge pixels already differed from Cairo's own by up to 32 levels,
// with 1/16 by up to 20); the coverage is computed on 32 sub-rows per pixel with exact widths
// along each.
//
// Limits: radii up to MaxSpriteRadius device pixels; larger circles go to the library. The masks
// take 4 to 100 bytes each (at most 1,156). Their storage is reserved whole on first use, so that
// the heap does not grow from paint to paint as stars move: when SpriteBudgetBytes of masks or
// MaxSprites masks are made, all are dropped and made again as needed.
#pragma once
#include <cstdint>
#include <vector>

inline constexpr double MaxSpriteRadius = 16.0;
inline constexpr int SpriteRadiusSteps = 64;  // per pixel
inline constexpr int SpritePhaseSteps = 16;  // per pixel, in x and in y
inline constexpr std::size_t SpriteBudgetBytes = 4u << 20;
inline constexpr std::size_t MaxSprites = 1u << 16;

struct DotSprite {
    int left = 0;  // the mask's top-left pixel, relative to the pixel that holds the centre
    int top = 0;
    int width = 0;
    int height = 0;
    const std::uint8_t* coverage = nullptr;  // width * height values, rows top down
};

struct MadeDotSprite {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::size_t offset = 0;  // of the mask in DotSprites::masks, which may move as it grows
};

struct DotSprites {
    // Per radius step, then per phase: 1 + the index in made, or 0 while not made. A radius step's
    // row is made when a dot of that radius is first drawn: a page uses few of the radii.
    std::vector<std::vector<std::uint32_t>> slots;
    std::vector<MadeDotSprite> made;
    std::vector<std::uint8_t> masks;  // all masks, one after another
};

// The mask of the circle of the given radius (device pixels, 0 < radius <= MaxSpriteRadius)
// centred at (cx, cy) in pixel coordinates (pixel i spans i to i + 1), and in pixelX, pixelY the
// pixel the mask's left and top are relative to. The mask is valid until the next call.
DotSprite dotSprite(DotSprites& sprites, double radius, double cx, double cy, int& pixelX, int& pixelY);

// The area of the pixel [px, px + 1] x [py, py + 1] inside the circle, 0..1 (for tests).
double circleCoverage(double radius, double cx, double cy, int px, int py);
