// SdlVideo on SDL's software renderer: triangles sorted into what that renderer draws fastest.
//
// The software renderer pays for every pixel, and for more than the pixels: it fills a rectangle
// made of two triangles with blending even when it is opaque, and rasterizes every blended
// triangle into a temporary surface of its bounding box (allocated per triangle, even when the
// clip leaves nothing of it) before blending that surface in. So, in the order they come:
// - what lies wholly outside the clip, or is wholly transparent, is not sent at all;
// - an axis-aligned rectangle of one colour is filled as a rectangle, without blending when
//   opaque (a plain fill, many times faster than a blended one), its edges on the nearest pixel
//   edges as a GPU covers them;
// - other untextured triangles that are opaque are drawn without blending, straight into the
//   output;
// - the rest goes to SDL_RenderGeometry as it came, in runs.
// Apart from those edges, every pixel comes out as SDL draws the triangles themselves.
#include <algorithm>
#include <cmath>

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

}  // namespace

void SdlVideo::DrawTrianglesInSoftware(SDL_Texture* texture, std::span<const int> indices) {
    SDL_Rect clip{0, 0, 0, 0};
    if (SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE) {
        SDL_RenderGetClipRect(renderer_, &clip);
    } else {
        SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
    }
    const std::span<const SDL_Vertex> v = sdlVertices_;
    // The run waiting to go out, and whether it is of opaque untextured triangles.
    runIndices_.clear();
    bool runOpaque = false;
    const auto flush = [&] {
        if (runIndices_.empty()) {
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, runOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()),
                           runIndices_.data(), static_cast<int>(runIndices_.size()));
        runIndices_.clear();
    };
    const auto add = [&](std::span<const int> corners, bool opaque) {
        if (opaque != runOpaque) {
            flush();
            runOpaque = opaque;
        }
        runIndices_.insert(runIndices_.end(), corners.begin(), corners.end());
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
        if (texture == nullptr && quad && oneColour && IsAxisAligned(v, a, b, c, d)) {
            // Edges rounded, not sizes, so that rectangles side by side meet without a crack
            // or an overlap.
            const int left = static_cast<int>(std::lround(bounds.left));
            const int top = static_cast<int>(std::lround(bounds.top));
            const SDL_Rect rect{left, top, static_cast<int>(std::lround(bounds.right)) - left,
                                static_cast<int>(std::lround(bounds.bottom)) - top};
            if (rect.w <= 0 || rect.h <= 0) {
                continue;
            }
            flush();
            const SDL_Color colour = v[a].color;
            SDL_SetRenderDrawBlendMode(renderer_,
                                       colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRect(renderer_, &rect);
            continue;
        }
        const bool opaque = texture == nullptr && v[a].color.a == 255 && v[b].color.a == 255 &&
                            v[c].color.a == 255 && v[d].color.a == 255;
        add(unit, opaque);
    }
    flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace Kel::Engine
