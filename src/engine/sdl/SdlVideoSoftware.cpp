// SdlVideo on SDL's software renderer: triangles sorted into what that renderer draws fastest.
//
// The software renderer pays for every pixel, and for more than the pixels: it fills a rectangle
// made of two triangles with blending even when it is opaque, and rasterizes every blended
// triangle into a temporary surface of its bounding box (allocated per triangle, even when the
// clip leaves nothing of it) before blending that surface in. So, in the order they come:
// - what lies wholly outside the clip, or is wholly transparent, is not sent at all;
// - an axis-aligned rectangle of one colour is filled as a rectangle, its edges on the nearest
//   pixel edges as a GPU covers them: without blending when opaque (a plain fill, many times
//   faster than a blended one), and by SoftwareBlit when translucent (SDL's blended fill works
//   out every pixel on a general loop);
// - a textured rectangle of one colour with its texture along its sides (mirrored or not) is
//   drawn by SoftwareBlit straight into the output, on the nearest pixel edges: SDL would scale
//   or tint it on a general loop many times slower;
// - other untextured triangles of one colour (particles, shapes) are filled by SoftwareBlit
//   straight into the output: the pixels whose centres they cover, their corners taken to 1/256
//   of a pixel, where SDL would move the corners to whole pixels and make and blend a temporary
//   surface for each triangle;
// - other untextured triangles that are opaque are drawn without blending, straight into the
//   output;
// - the rest goes to SDL_RenderGeometry as it came, in runs.
// Apart from those edges and outlines, and SoftwareBlit's blending within one step of SDL's in
// each channel, every pixel comes out as SDL draws the triangles themselves.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/sdl/SdlVideo.h"

namespace Kel::Engine {
namespace {

struct Bounds {
    float left, top, right, bottom;
};

Bounds BoundsOf(std::span<const SDL_Vertex> vertices, std::span<const int> corners) {
    Bounds b{vertices[corners[0]].position.x, vertices[corners[0]].position.y,
             vertices[corners[0]].position.x, vertices[corners[0]].position.y};
    for (const int k : corners.subspan(1)) {
        const SDL_FPoint p = vertices[k].position;
        b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
             std::max(b.bottom, p.y)};
    }
    return b;
}

// A pixel of slack around the clip: rounding never decides that something drawn is culled.
bool Outside(const Bounds& b, const SDL_Rect& clip) {
    return b.right < static_cast<float>(clip.x) - 1 || b.bottom < static_cast<float>(clip.y) - 1 ||
           b.left > static_cast<float>(clip.x + clip.w) + 1 ||
           b.top > static_cast<float>(clip.y + clip.h) + 1;
}

bool SameColour(SDL_Color p, SDL_Color q) {
    return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
}

// Two triangles (a, b, c) and (a, c, d), the way quads are batched, that cover the rectangle
// a b c d with its sides along the axes.
bool IsQuad(std::span<const int> six) {
    return six[3] == six[0] && six[4] == six[2];
}

bool IsAxisAligned(std::span<const SDL_Vertex> v, int a, int b, int c, int d) {
    const SDL_FPoint pa = v[a].position, pb = v[b].position, pc = v[c].position, pd = v[d].position;
    return (pa.y == pb.y && pb.x == pc.x && pc.y == pd.y && pd.x == pa.x) ||
           (pa.x == pb.x && pb.y == pc.y && pc.x == pd.x && pd.y == pa.y);
}

// The texels under the axis-aligned quad's edges (within `bounds`): none when the texture does
// not run along its sides (a quarter turn), corners on one edge disagreeing.
std::optional<TexelRegion> RegionUnder(std::span<const SDL_Vertex> v, std::array<int, 4> quad,
                                       const Bounds& bounds, int width, int height) {
    // Left, top, right, bottom.
    std::array<std::optional<float>, 4> edges;
    const auto agree = [](std::optional<float>& edge, float texels) {
        const bool agrees = !edge || *edge == texels;
        edge = texels;
        return agrees;
    };
    for (const int k : quad) {
        const float u = v[k].tex_coord.x * static_cast<float>(width);
        const float t = v[k].tex_coord.y * static_cast<float>(height);
        if (!agree(edges[v[k].position.x == bounds.left ? 0 : 2], u) ||
            !agree(edges[v[k].position.y == bounds.top ? 1 : 3], t)) {
            return std::nullopt;
        }
    }
    if (!edges[0] || !edges[1] || !edges[2] || !edges[3]) {
        return std::nullopt;  // no width or no height
    }
    return TexelRegion{*edges[0], *edges[1], *edges[2] - *edges[0], *edges[3] - *edges[1]};
}

// Within what FillTriangle takes (false for coordinates that are not numbers).
bool Fillable(const Bounds& b) {
    return b.left >= -FILL_LIMIT && b.top >= -FILL_LIMIT && b.right <= FILL_LIMIT &&
           b.bottom <= FILL_LIMIT;
}

Vec2 At(std::span<const SDL_Vertex> v, int k) {
    return {v[k].position.x, v[k].position.y};
}

// The pixels a rectangle covers: its edges on the nearest pixel edges.
PixelArea Covered(const Bounds& b) {
    const int left = static_cast<int>(std::lround(b.left));
    const int top = static_cast<int>(std::lround(b.top));
    return {left, top, static_cast<int>(std::lround(b.right)) - left,
            static_cast<int>(std::lround(b.bottom)) - top};
}

}  // namespace

std::optional<PixelRows<std::uint32_t>> SdlVideo::FramePixels() {
    if (SDL_RenderFlush(renderer_) != 0) {
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr || SDL_MUSTLOCK(surface) ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888)) {
        return std::nullopt;
    }
    return PixelRows<std::uint32_t>{static_cast<std::uint32_t*>(surface->pixels), surface->w,
                                    surface->h, surface->pitch / 4,
                                    surface->format->format == SDL_PIXELFORMAT_ARGB8888};
}

void SdlVideo::DrawTrianglesInSoftware(const TextureEntry* entry, std::span<const int> indices) {
    SDL_Texture* texture = entry != nullptr ? entry->texture : nullptr;
    SDL_Rect clip{0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_RenderGetClipRect(renderer_, &clip);
    } else {
        SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
    }
    const std::span<const SDL_Vertex> v = sdlVertices_;
    const PixelArea clipArea{clip.x, clip.y, clip.w, clip.h};
    // The run waiting to go out, and whether it is of opaque untextured triangles.
    runIndices_.clear();
    bool runOpaque = false;
    // Whether SDL may hold drawing not yet in the output's pixels.
    bool sdlBehind = true;
    const auto flush = [&] {
        if (runIndices_.empty()) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()),
                           runIndices_.data(), static_cast<int>(runIndices_.size()));
        runIndices_.clear();
        sdlBehind = true;
    };
    const auto add = [&](std::span<const int> corners, bool opaque) {
        if (opaque != runOpaque) {
            flush();
            runOpaque = opaque;
        }
        runIndices_.insert(runIndices_.end(), corners.begin(), corners.end());
    };
    // The output's pixels to draw into straight, once SDL has drawn everything before.
    std::optional<PixelRows<std::uint32_t>> frame;
    const auto pixels = [&]() -> const std::optional<PixelRows<std::uint32_t>>& {
        flush();
        if (sdlBehind) {
            frame = FramePixels();
            sdlBehind = false;
        }
        return frame;
    };

    std::size_t i = 0;
    while (i + 3 <= indices.size()) {
        // A quad is kept or dropped whole, so the renderer still sees its two triangles together.
        const bool quad = i + 6 <= indices.size() && IsQuad(indices.subspan(i, 6));
        const std::span<const int> unit = indices.subspan(i, quad ? 6 : 3);
        i += unit.size();
        if (std::ranges::any_of(unit, [&](int k) { return k < 0 || k >= std::ssize(v); })) {
            continue;  // SDL refuses such a call whole
        }
        const int a = unit[0], b = unit[1], c = unit[2], d = quad ? unit[5] : unit[2];
        const bool oneColour = SameColour(v[a].color, v[b].color) &&
                               SameColour(v[a].color, v[c].color) &&
                               SameColour(v[a].color, v[d].color);
        const Bounds bounds = BoundsOf(v, unit);
        if (Outside(bounds, clip) || (oneColour && v[a].color.a == 0)) {
            continue;
        }
        const SDL_Color colour = v[a].color;
        const Tint tint{colour.r, colour.g, colour.b, colour.a};
        const bool axisAligned = quad && IsAxisAligned(v, a, b, c, d);
        if (texture == nullptr && oneColour && axisAligned) {
            // Edges rounded, not sizes, so that rectangles side by side meet without a crack
            // or an overlap.
            const PixelArea area = Covered(bounds);
            if (area.width <= 0 || area.height <= 0) {
                continue;
            }
            if (colour.a != 255) {
                if (const auto& out = pixels()) {
                    BlendArea(*out, area, clipArea, tint);
                    continue;
                }
            }
            flush();
            const SDL_Rect rect{area.x, area.y, area.width, area.height};
            SDL_SetRenderDrawBlendMode(renderer_,
                                       colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(renderer_, &rect);
            sdlBehind = true;
            continue;
        }
        if (texture == nullptr && oneColour && Fillable(bounds)) {
            if (const auto& out = pixels()) {
                for (std::size_t t = 0; t < unit.size(); t += 3) {
                    FillTriangle(*out, At(v, unit[t]), At(v, unit[t + 1]), At(v, unit[t + 2]),
                                 clipArea, tint);
                }
                continue;
            }
        }
        if (entry != nullptr && !entry->pixels.empty() && oneColour && axisAligned) {
            const auto region = RegionUnder(v, {a, b, c, d}, bounds, entry->width, entry->height);
            const PixelArea area = Covered(bounds);
            if (region && area.width > 0 && area.height > 0) {
                if (const auto& out = pixels()) {
                    BlitRegion({entry->pixels.data(), entry->width, entry->height, entry->width},
                               *region, *out, area, clipArea, tint, blitColumns_);
                    continue;
                }
            }
        }
        const bool opaque = texture == nullptr && v[a].color.a == 255 && v[b].color.a == 255 &&
                            v[c].color.a == 255 && v[d].color.a == 255;
        add(unit, opaque);
    }
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace Kel::Engine
