// Copying a texture's region into a frame in memory, scaled to the nearest texel, tinted and
// blended by alpha in one pass, and blending a colour over a rectangle: what SDL's software
// renderer does with a sprite drawn at another size than its texels' or in a colour, and with a
// translucent rectangle, on general loops many times slower. Both sides hold
// 32-bit pixels with alpha in the top byte, then red, green and blue (ARGB8888; a frame without
// alpha, XRGB8888, ignores its top byte).
#pragma once

#include <cstdint>
#include <vector>

namespace Kel::Engine {

template <typename Pixel>
struct PixelRows {
    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Pixels from the start of one row to the start of the next.
    int pitch = 0;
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

}  // namespace Kel::Engine
