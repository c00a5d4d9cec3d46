// Sprite quads.
#include "engine/render/SpriteRenderer.h"

#include <utility>

namespace Kel::Engine {

// Picks the sprite to show, the animator's frame first and the fixed sprite otherwise, and draws
// it as one textured quad. The choice is made anew at each call from the animator's clock, so Draw
// needs no update beforehand.
const Sprite& SpriteRenderer::CurrentSprite() const {
    const Sprite* frame = animator.CurrentFrame();
    return frame != nullptr ? *frame : sprite;
}

void SpriteRenderer::Draw(const DrawContext& context) const {
    const Sprite& shown = CurrentSprite();
    if (!shown.IsValid()) {
        return;
    }
    const Vec2 size = shown.Size();
    // Places the pivot at the local origin: a width of 2 with pivot 0.25 spans -0.5 to 1.5.
    const float left = -shown.pivot.x * size.x, right = left + size.x;
    const float bottom = -shown.pivot.y * size.y, top = bottom + size.y;

    const float width = static_cast<float>(shown.texture.width);
    const float height = static_cast<float>(shown.texture.height);
    // Texture pixels become fractions of the texture: a rectangle at x 64, 32 wide, in a texture
    // 256 wide gives 0.25 to 0.375.
    float u0 = shown.rect.x / width, u1 = shown.rect.XMax() / width;
    // Texture rows run from the top, world y upwards.
    float vTop = shown.rect.y / height, vBottom = shown.rect.YMax() / height;
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }

    const Color tinted = color * context.tint;
    const Transform2D& m = context.toPixels;
    context.batch.AddQuad(shown.texture, {{
                                             {m.Apply({left, top}), tinted, {u0, vTop}},
                                             {m.Apply({right, top}), tinted, {u1, vTop}},
                                             {m.Apply({right, bottom}), tinted, {u1, vBottom}},
                                             {m.Apply({left, bottom}), tinted, {u0, vBottom}},
                                         }});
}

}  // namespace Kel::Engine
