// Draws a sprite, or the current frame of its animator while one plays, tinted and flipped.
#pragma once

#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAnimator.h"

namespace Kel::Engine {

class SpriteRenderer : public Renderable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite_, Color color_ = Color::White())
        : sprite(sprite_), color(color_) {}

    // Shown when the animator plays nothing.
    Sprite sprite;
    Color color = Color::White();
    // Mirror about the pivot.
    bool flipX = false;
    bool flipY = false;
    SpriteAnimator animator;

    const Sprite& CurrentSprite() const;
    void Draw(const DrawContext& context) const override;
};

}  // namespace Kel::Engine
