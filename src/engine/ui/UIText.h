// An interface text: rich text (bold spans, line breaks) at a font size in canvas units, aligned
// inside the element's rectangle. Lines are not wrapped; a text wider than its rectangle overflows
// it on the sides its alignment leaves open.
#pragma once

#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine {

enum class TextVerticalAlignment { Top, Middle, Bottom };

class UIText : public Graphic {
public:
    static constexpr float DEFAULT_FONT_SIZE = 36.0f;

    UIText() = default;
    explicit UIText(std::string text_, float fontSize_ = DEFAULT_FONT_SIZE)
        : text(std::move(text_)), fontSize(fontSize_) {}

    std::string text;
    float fontSize = DEFAULT_FONT_SIZE;
    TextAlignment alignment = TextAlignment::Center;
    TextVerticalAlignment verticalAlignment = TextVerticalAlignment::Middle;

    void DrawInRect(const DrawContext& context, const Rect& rect) const override;
};

}  // namespace Kel::Engine
