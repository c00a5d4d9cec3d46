// What the painters of pictures (portraits, cutscenes) share: laying a layer over a colour by its
// shape's coverage, evaluating a picture at every pixel's centre, and laying one picture over
// another.
#pragma once

#include "art/Sdf.h"
#include "engine/render/Image.h"
#include "support/Math.h"

namespace Kel::PaintLayers {

// Lays the colour of `layer` over `color` with this opacity; `color` may be transparent, and the
// result keeps the coverage of both.
inline void Blend(Color& color, Color layer, float alpha) {
    if (alpha <= 0.0f) {
        return;
    }
    const float under = color.a * (1.0f - alpha);
    const float total = alpha + under;
    const Color mixed = Color::Lerp(color.WithAlpha(1.0f), layer.WithAlpha(1.0f),
                                    total > 0.0f ? alpha / total : 1.0f);
    color = mixed.WithAlpha(total);
}

// Lays `layer` over `color` where the shape at this distance covers the pixel.
inline void Fill(Color& color, Color layer, float distance, float pixel) {
    Blend(color, layer, layer.a * Sdf::Coverage(distance, pixel));
}

// A size by size picture of colourAt(p, pixel) at every pixel's centre, p from -1 to 1 across it
// (y down), pixel the width of one pixel in those units.
template <typename ColourAt>
Engine::Image PaintPixels(int size, ColourAt colourAt) {
    Engine::Image image(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                         (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
            image.SetPixel(x, y, Engine::Rgba8::From(colourAt(p, pixel)));
        }
    }
    return image;
}

// A pixel of a picture as a colour.
inline Color ColorOf(Engine::Rgba8 p) {
    return {static_cast<float>(p.r) / 255.0f, static_cast<float>(p.g) / 255.0f,
            static_cast<float>(p.b) / 255.0f, static_cast<float>(p.a) / 255.0f};
}

// Lays `source` over `target` with its top-left corner at (left, top); what falls outside the
// target is dropped.
void Over(Engine::Image& target, const Engine::Image& source, int left, int top);

}  // namespace Kel::PaintLayers
