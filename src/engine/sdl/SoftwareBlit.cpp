#include "engine/sdl/SoftwareBlit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kel::Engine {
namespace {

// A channel times a factor, both 0 to 255, over 255 and rounded.
std::uint32_t Scale(std::uint32_t channel, std::uint32_t factor) {
    const std::uint32_t product = channel * factor + 128;
    return (product + (product >> 8)) >> 8;
}

// A channel times a tint's factor, both 0 to 255, within one of the product over 255.
std::uint32_t Modulate(std::uint32_t channel, std::uint32_t factor) {
    return (channel * (factor + (factor >> 7))) >> 8;
}

// `s` over `d` by the alpha `a` (1 to 254): red and blue at once, then green, each within one of
// the exact blend; the frame's alpha exactly.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t w = a + (a >> 7);
    const std::uint32_t keep = 256 - w;
    const std::uint32_t rb = ((s & 0x00FF00FF) * w + (d & 0x00FF00FF) * keep) >> 8;
    const std::uint32_t ag = ((s >> 8) & 0x00FF00FF) * w + ((d >> 8) & 0x00FF00FF) * keep;
    // The frame's alpha grows by the source's share, as in SDL's blending.
    const std::uint32_t alpha = a + Scale(d >> 24, 255 - a);
    return alpha << 24 | (ag & 0x0000FF00) | (rb & 0x00FF00FF);
}

// The texel under the centre of `pixel`, along an area of `areaSize` pixels from `areaStart` that
// spans `span` texels from `start`; within the texture's `limit`.
int TexelAt(float start, float span, int areaStart, int areaSize, int pixel, int limit) {
    const float at = start + (static_cast<float>(pixel - areaStart) + 0.5f) * span /
                                 static_cast<float>(areaSize);
    return std::clamp(static_cast<int>(std::floor(at)), 0, limit - 1);
}

// The part of `area` within the clip and the frame: left, top, right, bottom.
std::array<int, 4> Visible(const PixelArea& area, const PixelArea& clip, int width, int height) {
    return {std::max({area.x, clip.x, 0}), std::max({area.y, clip.y, 0}),
            std::min({area.x + area.width, clip.x + clip.width, width}),
            std::min({area.y + area.height, clip.y + clip.height, height})};
}

}  // namespace

void BlitRegion(const PixelRows<const std::uint32_t>& texture, const TexelRegion& region,
                const PixelRows<std::uint32_t>& frame, const PixelArea& area, const PixelArea& clip,
                Tint tint, std::vector<int>& columns) {
    const auto [left, top, right, bottom] = Visible(area, clip, frame.width, frame.height);
    if (left >= right || top >= bottom || texture.width <= 0 || texture.height <= 0) {
        return;
    }
    columns.resize(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        columns[static_cast<std::size_t>(x - left)] =
            TexelAt(region.x, region.width, area.x, area.width, x, texture.width);
    }
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int* texels = columns.data();
    const std::size_t count = columns.size();
    for (int y = top; y < bottom; ++y) {
        const int v = TexelAt(region.y, region.height, area.y, area.height, y, texture.height);
        const std::uint32_t* source =
            texture.pixels + static_cast<std::ptrdiff_t>(v) * texture.pitch;
        std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch + left;
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t s = source[texels[i]];
            if (tinted) {
                s = Modulate(s >> 24, tint.a) << 24 | Modulate((s >> 16) & 0xFF, tint.r) << 16 |
                    Modulate((s >> 8) & 0xFF, tint.g) << 8 | Modulate(s & 0xFF, tint.b);
            }
            const std::uint32_t a = s >> 24;
            if (a == 255) {
                row[i] = s;
            } else if (a != 0) {
                row[i] = Blend(s, row[i], a);
            }
        }
    }
}

void BlendArea(const PixelRows<std::uint32_t>& frame, const PixelArea& area, const PixelArea& clip,
               Tint colour) {
    const auto [left, top, right, bottom] = Visible(area, clip, frame.width, frame.height);
    const std::uint32_t s = std::uint32_t{colour.a} << 24 | std::uint32_t{colour.r} << 16 |
                            std::uint32_t{colour.g} << 8 | colour.b;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
        for (int x = left; x < right; ++x) {
            row[x] = Blend(s, row[x], colour.a);
        }
    }
}

}  // namespace Kel::Engine
