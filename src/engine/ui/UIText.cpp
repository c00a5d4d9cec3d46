// Placing the text's block of lines inside the rectangle.
#include "engine/ui/UIText.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineBreaking.h"

namespace Kel::Engine {

namespace {
constexpr int FIT_STEPS = 3;
}  // namespace

const std::string& UIText::Lines(Font& font, float width, float pixelsPerUnit) const {
    if (!wrap) {
        return text;
    }
    Wrapped& w = wrapped_;
    if (w.source != text || w.fontSize != fontSize || w.width != width ||
        w.pixelsPerUnit != pixelsPerUnit) {
        w = {text, fontSize, width, pixelsPerUnit, {}};
        w.lines = WrapText(text, width, [&](std::string_view line) {
            return TextRenderer(std::string(line), fontSize).Measure(font, pixelsPerUnit).x;
        });
    }
    return w.lines;
}

float UIText::FittedSize(Font& font, const Rect& rect, float pixelsPerUnit) const {
    if (!shrinkToFit) {
        return fontSize;
    }
    Fitted& f = fitted_;
    const Vec2 room{rect.width, rect.height};
    if (f.source == text && f.fontSize == fontSize && f.room == room &&
        f.pixelsPerUnit == pixelsPerUnit) {
        return f.size;
    }
    // Glyphs are drawn at whole pixel sizes, so a text scaled down may still be a little too
    // large: it is measured again at its new size, a few times at most.
    float size = fontSize;
    for (int step = 0; step < FIT_STEPS; ++step) {
        const Vec2 measured =
            TextRenderer(Lines(font, rect.width, pixelsPerUnit), size).Measure(font, pixelsPerUnit);
        float scale = 1.0f;
        if (measured.x > rect.width && rect.width > 0) {
            scale = rect.width / measured.x;
        }
        if (measured.y > rect.height && rect.height > 0) {
            scale = std::min(scale, rect.height / measured.y);
        }
        if (scale >= 1.0f) {
            break;
        }
        size *= scale;
    }
    f = {text, fontSize, room, pixelsPerUnit, size};
    return f.size;
}

void UIText::DrawInRect(const DrawContext& context, const Rect& rect) const {
    if (text.empty()) {
        return;
    }
    const float pixelsPerUnit = std::sqrt(std::abs(context.toPixels.Determinant()));
    Font& font = context.text.GetFont();
    // The text renderer centres its block vertically on its origin and aligns each line on it.
    const TextRenderer renderer(Lines(font, rect.width, pixelsPerUnit),
                                FittedSize(font, rect, pixelsPerUnit), color * StateTint(),
                                alignment);
    const float x = alignment == TextAlignment::Left     ? rect.x
                    : alignment == TextAlignment::Center ? rect.Center().x
                                                         : rect.XMax();
    float y = rect.Center().y;
    if (verticalAlignment != TextVerticalAlignment::Middle) {
        const float halfHeight = renderer.Measure(font, pixelsPerUnit).y / 2;
        y = verticalAlignment == TextVerticalAlignment::Top ? rect.YMax() - halfHeight
                                                            : rect.y + halfHeight;
    }
    renderer.Draw({context.toPixels * Transform2D::Translation({x, y}), context.tint, context.batch,
                   context.text});
}

}  // namespace Kel::Engine
