// An interface text: rich text (bold spans, line breaks) at a font size in canvas units, aligned
// inside the element's rectangle. With `wrap`, lines are broken to the rectangle's width where the
// text's language allows (LineBreaking.h). With `shrinkToFit`, a text still larger than its
// rectangle is drawn smaller, so that it fits (a long word in another language); otherwise it
// overflows the rectangle on the sides its alignment leaves open.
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
    bool wrap = false;
    bool shrinkToFit = false;

    void DrawInRect(const DrawContext& context, const Rect& rect) const override;
    // The text as drawn in a rectangle that wide at that many pixels per unit: with `wrap`, its
    // lines broken to fit.
    const std::string& Lines(Font& font, float width, float pixelsPerUnit) const;
    // The font size the text is drawn at in that rectangle: smaller than fontSize only with
    // shrinkToFit, for a text that would not fit.
    float FittedSize(Font& font, const Rect& rect, float pixelsPerUnit) const;

private:
    // The last wrapping and fitting, each kept while the text and what it was made for stay the
    // same: measuring is not free, and most texts do not change from frame to frame.
    struct Wrapped {
        std::string source;
        float fontSize = 0;
        float width = 0;
        float pixelsPerUnit = 0;
        std::string lines;
    };
    struct Fitted {
        std::string source;
        float fontSize = 0;
        Vec2 room;
        float pixelsPerUnit = 0;
        float size = 0;
    };
    mutable Wrapped wrapped_;
    mutable Fitted fitted_;
};

}  // namespace Kel::Engine
