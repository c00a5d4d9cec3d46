// Placing the text's block of lines inside the rectangle.
#include "engine/ui/UIText.h"

#include <cmath>

namespace Kel::Engine {

void UIText::DrawInRect(const DrawContext& context, const Rect& rect) const {
    if (text.empty()) {
        return;
    }
    // The text renderer centres its block vertically on its origin and aligns each line on it.
    const TextRenderer renderer(text, fontSize, color * StateTint(), alignment);
    const float x = alignment == TextAlignment::Left     ? rect.x
                    : alignment == TextAlignment::Center ? rect.Center().x
                                                         : rect.XMax();
    float y = rect.Center().y;
    if (verticalAlignment != TextVerticalAlignment::Middle) {
        const float pixelsPerUnit = std::sqrt(std::abs(context.toPixels.Determinant()));
        const float halfHeight = renderer.Measure(context.text.GetFont(), pixelsPerUnit).y / 2;
        y = verticalAlignment == TextVerticalAlignment::Top ? rect.YMax() - halfHeight
                                                            : rect.y + halfHeight;
    }
    renderer.Draw({context.toPixels * Transform2D::Translation({x, y}), context.tint, context.batch,
                   context.text});
}

}  // namespace Kel::Engine
