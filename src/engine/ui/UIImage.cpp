// Image quads, cut by their fill.
#include "engine/ui/UIImage.h"

namespace Kel::Engine {

void UIImage::DrawInRect(const DrawContext& context, const Rect& rect) const {
    // Texture coordinates for the whole texture, with v growing downwards: vTop is the smaller
    // value.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    const Texture texture = sprite.IsValid() ? sprite.texture : Texture{};
    if (texture.IsValid()) {
        const float width = static_cast<float>(texture.width);
        const float height = static_cast<float>(texture.height);
        // The sprite's rectangle is in texture pixels; dividing by the texture's size gives
        // fractions from 0 to 1.
        u0 = sprite.rect.x / width;
        u1 = sprite.rect.XMax() / width;
        vTop = sprite.rect.y / height;
        vBottom = sprite.rect.YMax() / height;
    }
    float left = rect.x, right = rect.XMax();
    if (fillMethod == FillMethod::Horizontal) {
        const float amount = Clamp01(fillAmount);
        if (amount <= 0) {
            return;
        }
        if (fillOrigin == FillOrigin::Left) {
            // The edge and its texture coordinate move by the same share, which is what cuts the
            // picture instead of squeezing it. From 0 to 200 with an amount of 0.25, right becomes
            // 50 and u1 a quarter of the way from u0.
            right = Lerp(left, right, amount);
            u1 = Lerp(u0, u1, amount);
        } else {
            // Measured from the right edge: from 0 to 200 with an amount of 0.25, left becomes
            // 150.
            left = Lerp(right, left, amount);
            u0 = Lerp(u1, u0, amount);
        }
    }
    const float top = rect.YMax(), bottom = rect.y;
    const Color tinted = TintedColor(context);
    const Transform2D& m = context.toPixels;
    context.batch.AddQuad(texture, {{
                                       {m.Apply({left, top}), tinted, {u0, vTop}},
                                       {m.Apply({right, top}), tinted, {u1, vTop}},
                                       {m.Apply({right, bottom}), tinted, {u1, vBottom}},
                                       {m.Apply({left, bottom}), tinted, {u0, vBottom}},
                                   }});
}

}  // namespace Kel::Engine
