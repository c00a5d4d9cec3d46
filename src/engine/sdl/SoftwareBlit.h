// Copying a texture's region into a frame in memory, scaled to the nearest texel, tinted and
// blended by alpha in one pass, blending a colour over a rectangle, and filling a triangle of one
// colour: what SDL's software renderer does with a sprite drawn at another size than its texels'
// or in a colour, with a translucent rectangle, and with a small triangle, on general loops many
// times slower (a triangle costs it a temporary surface of its own). Both sides hold
// 32-bit pixels with alpha in the top byte, then red, green and blue (ARGB8888; a frame without
// alpha, XRGB8888, ignores its top byte: see PixelRows::alpha).
#pragma once

#include <cstdint>
#include <vector>

#include "support/Math.h"

namespace Kel::Engine {

template <typename Pixel>
struct PixelRows {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Pixels from the start of one row to the start of the next.
    int pitch = 0;
    // Whether the top byte is alpha (ARGB8888). A frame without (XRGB8888) ignores it, and
    // blending leaves it 0 rather than work it out.
    bool alpha = true;
};

struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// In texels: where the area's left and top edges fall in the texture, and how far its right and
// bottom edges lie from them (negative for a mirrored copy).
struct TexelRegion {
    float x = 0, y = 0, width = 0, height = 0;
};

struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// Draws `region` of `texture` over `area` of `frame`, within `clip` and the frame: each pixel
// takes the texel under its centre, times the tint, blended over what is there by its alpha.
// `columns` is room kept by the caller, so that drawing does not allocate.
void BlitRegion(const PixelRows<const std::uint32_t>& texture, const TexelRegion& region,
                const PixelRows<std::uint32_t>& frame, const PixelArea& area, const PixelArea& clip,
                Tint tint, std::vector<int>& columns);

// Blends `colour` (translucent: its alpha 1 to 254) over `area` of `frame`, within `clip` and the
// frame, as BlitRegion blends a texel.
void BlendArea(const PixelRows<std::uint32_t>& frame, const PixelArea& area, const PixelArea& clip,
               Tint colour);

// How far from the frame's origin, in pixels, a triangle's corners may lie for FillTriangle.
inline constexpr float FILL_LIMIT = 32768.0f;

// Fills the triangle `a` `b` `c` (in pixels, turning either way) with `colour` over `frame`,
// within `clip` and the frame: each pixel whose centre lies inside, or on a top or a left edge,
// so that triangles sharing an edge cover every pixel along it once. Corners are taken to
// 1/256 of a pixel. Opaque colours replace the pixels, translucent ones blend as BlendArea's.
// Returns false, drawing nothing, when a corner lies beyond FILL_LIMIT or is not a number.
bool FillTriangle(const PixelRows<std::uint32_t>& frame, Vec2 a, Vec2 b, Vec2 c,
                  const PixelArea& clip, Tint colour);

}  // namespace Kel::Engine
