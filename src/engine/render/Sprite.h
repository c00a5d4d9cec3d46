// A picture cut from a texture: the rectangle (texture pixels, from the top-left), the pivot the
// node's position sits on (fractions of the rectangle from its bottom-left corner) and how many
// texture pixels make one world unit.
#pragma once

#include "engine/render/Texture.h"
#include "support/Math.h"

namespace Kel::Engine {

struct Sprite {
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100.0f;

    Texture texture;
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    // The whole texture, centred.
    static Sprite FromTexture(Texture texture, float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT) {
        return {texture,
                {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)},
                {0.5f, 0.5f},
                pixelsPerUnit};
    }

    bool IsValid() const { return texture.IsValid() && rect.width > 0 && rect.height > 0; }
    // In world units (before the node's scale); zero for a non-positive pixels-per-unit.
    Vec2 Size() const {
        return pixelsPerUnit > 0 ? Vec2{rect.width, rect.height} / pixelsPerUnit : Vec2{};
    }
};

}  // namespace Kel::Engine
