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
// the exact blend; the frame's alpha exactly when it has one (ALPHA), else a top byte of 0.
template <bool ALPHA>
std::uint32_t Blend(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t w = a + (a >> 7);
    const std::uint32_t keep = 256 - w;
    const std::uint32_t rb = ((s & 0x00FF00FF) * w + (d & 0x00FF00FF) * keep) >> 8;
    const std::uint32_t ag = ((s >> 8) & 0x00FF00FF) * w + ((d >> 8) & 0x00FF00FF) * keep;
    const std::uint32_t colour = (ag & 0x0000FF00) | (rb & 0x00FF00FF);
    if constexpr (ALPHA) {
        // The frame's alpha grows by the source's share, as in SDL's blending.
        return (a + Scale(d >> 24, 255 - a)) << 24 | colour;
    }
    return colour;
}

std::uint32_t Packed(Tint colour) {
    return std::uint32_t{colour.a} << 24 | std::uint32_t{colour.r} << 16 |
           std::uint32_t{colour.g} << 8 | colour.b;
}

template <bool ALPHA>
void BlendSpan(std::uint32_t* row, std::ptrdiff_t left, std::ptrdiff_t right, std::uint32_t s) {
    for (std::ptrdiff_t x = left; x < right; ++x) {
        row[x] = Blend<ALPHA>(s, row[x], s >> 24);
    }
}

// Pixels `left` to `right` of row y under the packed colour `s`: replaced when it is opaque,
// blended over them when it is translucent.
void PaintSpan(const PixelRows<std::uint32_t>& frame, int y, std::ptrdiff_t left,
               std::ptrdiff_t right, std::uint32_t s) {
    std::uint32_t* row = frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch;
    if (s >> 24 == 255) {
        std::fill(row + left, row + right, s);
    } else if (frame.alpha) {
        BlendSpan<true>(row, left, right, s);
    } else {
        BlendSpan<false>(row, left, right, s);
    }
}

enum class Tinting { None, Grey, Colour };

// A row of BlitRegion: each pixel takes the texel of its column, tinted (a loop for each kind of
// tint and of frame, so that the plain copy, the most common, carries nothing of the others).
template <Tinting TINTING, bool ALPHA>
void BlitRow(const std::uint32_t* source, const std::vector<int>& columns, std::uint32_t* row,
             Tint tint) {
    const std::uint32_t grey = tint.r + (tint.r >> 7);
    const std::size_t count = columns.size();
    const int* texels = columns.data();
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t s = source[texels[i]];
        if constexpr (TINTING == Tinting::Grey) {
            // Red and blue at once, then green: Modulate's products, lane by lane.
            s = Modulate(s >> 24, tint.a) << 24 | (((s & 0x00FF00FF) * grey >> 8) & 0x00FF00FF) |
                (((s & 0x0000FF00) * grey >> 8) & 0x0000FF00);
        } else if constexpr (TINTING == Tinting::Colour) {
            s = Modulate(s >> 24, tint.a) << 24 | Modulate((s >> 16) & 0xFF, tint.r) << 16 |
                Modulate((s >> 8) & 0xFF, tint.g) << 8 | Modulate(s & 0xFF, tint.b);
        }
        const std::uint32_t a = s >> 24;
        if (a == 255) {
            row[i] = s;
        } else if (a != 0) {
            row[i] = Blend<ALPHA>(s, row[i], a);
        }
    }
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

// Sub-pixel steps of a triangle's corners: 8 bits.
constexpr int SUBPIXELS = 256;
constexpr std::int64_t HALF_PIXEL = SUBPIXELS / 2;

struct FixedPoint {
    std::int64_t x = 0, y = 0;
};

FixedPoint ToFixed(Vec2 p) {
    const auto round = [](float v) {
        return static_cast<std::int64_t>(std::lround(v * static_cast<float>(SUBPIXELS)));
    };
    return {round(p.x), round(p.y)};
}

bool Within(Vec2 p) {
    return std::abs(p.x) <= FILL_LIMIT && std::abs(p.y) <= FILL_LIMIT;  // false for NaN
}

// Rounded towards minus infinity; `d` is positive.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    return n >= 0 ? n / d : -((d - 1 - n) / d);
}

// One edge of a triangle whose inside lies to its right (y down), as a test on pixel centres: at
// the centre of pixel (x, y), e = (to - from) x (centre - from) is positive inside and zero on
// the edge, which a top or left edge keeps and the others leave to their neighbour.
struct Edge {
    std::int64_t dx = 0, dy = 0;
    FixedPoint from;
    // The least e of a pixel kept: 0 on a top or left edge, 1 on the others.
    std::int64_t least = 0;

    Edge(FixedPoint p, FixedPoint q) : dx(q.x - p.x), dy(q.y - p.y), from(p) {
        const bool topOrLeft = dy < 0 || (dy == 0 && dx > 0);
        least = topOrLeft ? 0 : 1;
    }

    // Narrows [left, right) of row y to the pixels this edge keeps.
    void Narrow(std::int64_t y, std::int64_t& left, std::int64_t& right) const {
        // e = c - dy * SUBPIXELS * x along the row.
        const std::int64_t c =
            dx * (y * SUBPIXELS + HALF_PIXEL - from.y) + dy * (from.x - HALF_PIXEL);
        const std::int64_t step = dy * SUBPIXELS;
        if (step > 0) {
            right = std::min(right, FloorDiv(c - least, step) + 1);
        } else if (step < 0) {
            left = std::max(left, -FloorDiv(c - least, -step));
        } else if (c < least) {
            right = left;
        }
    }
};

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
    using Row = void (*)(const std::uint32_t*, const std::vector<int>&, std::uint32_t*, Tint);
    constexpr Row ROWS[2][3] = {{BlitRow<Tinting::None, false>, BlitRow<Tinting::Grey, false>,
                                 BlitRow<Tinting::Colour, false>},
                                {BlitRow<Tinting::None, true>, BlitRow<Tinting::Grey, true>,
                                 BlitRow<Tinting::Colour, true>}};
    const bool grey = tint.r == tint.g && tint.g == tint.b;
    const Tinting tinting = grey && tint.r == 255 && tint.a == 255 ? Tinting::None
                            : grey                                 ? Tinting::Grey
                                                                   : Tinting::Colour;
    const Row copy = ROWS[frame.alpha ? 1 : 0][static_cast<int>(tinting)];
    for (int y = top; y < bottom; ++y) {
        const int v = TexelAt(region.y, region.height, area.y, area.height, y, texture.height);
        copy(texture.pixels + static_cast<std::ptrdiff_t>(v) * texture.pitch, columns,
             frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.pitch + left, tint);
    }
}

void BlendArea(const PixelRows<std::uint32_t>& frame, const PixelArea& area, const PixelArea& clip,
               Tint colour) {
    const auto [left, top, right, bottom] = Visible(area, clip, frame.width, frame.height);
    const std::uint32_t s = Packed(colour);
    for (int y = top; y < bottom && left < right; ++y) {
        PaintSpan(frame, y, left, right, s);
    }
}

bool FillTriangle(const PixelRows<std::uint32_t>& frame, Vec2 a, Vec2 b, Vec2 c,
                  const PixelArea& clip, Tint colour) {
    if (!Within(a) || !Within(b) || !Within(c)) {
        return false;
    }
    const FixedPoint p = ToFixed(a);
    FixedPoint q = ToFixed(b), r = ToFixed(c);
    const std::int64_t area = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    if (area == 0 || colour.a == 0) {
        return true;
    }
    if (area < 0) {
        std::swap(q, r);
    }
    const std::array<Edge, 3> edges{Edge(p, q), Edge(q, r), Edge(r, p)};
    // The pixels whose centres may lie inside.
    const auto pixel = [](std::int64_t fixed) {
        return static_cast<int>(FloorDiv(fixed, SUBPIXELS));
    };
    const int boxLeft = pixel(std::min({p.x, q.x, r.x}));
    const int boxTop = pixel(std::min({p.y, q.y, r.y}));
    const PixelArea box{boxLeft, boxTop, pixel(std::max({p.x, q.x, r.x})) + 1 - boxLeft,
                        pixel(std::max({p.y, q.y, r.y})) + 1 - boxTop};
    const auto [visibleLeft, top, visibleRight, bottom] =
        Visible(box, clip, frame.width, frame.height);
    const std::uint32_t s = Packed(colour);
    for (int y = top; y < bottom; ++y) {
        std::int64_t left = visibleLeft, right = visibleRight;
        for (const Edge& edge : edges) {
            edge.Narrow(y, left, right);
        }
        if (left < right) {
            PaintSpan(frame, y, left, right, s);
        }
    }
    return true;
}

}  // namespace Kel::Engine
