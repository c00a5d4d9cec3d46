// An interface image: a sprite stretched over the element's rectangle, or a plain colour when it
// has none. A horizontal fill shows only part of it, for bars and gauges.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine {

class UIImage : public Graphic {
public:
    enum class FillMethod { None, Horizontal };
    enum class FillOrigin { Left, Right };

    UIImage() = default;
    explicit UIImage(Color color_) { color = color_; }
    explicit UIImage(Sprite sprite_) : sprite(sprite_) {}

    // An invalid sprite draws the colour alone.
    Sprite sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    // The part shown from the origin, clamped to [0, 1]; the sprite is cut, not squeezed.
    float fillAmount = 1.0f;

    void DrawInRect(const DrawContext& context, const Rect& rect) const override;
};

}  // namespace Kel::Engine
