// Draws rich text (bold spans, line breaks) in one colour, aligned left, centred or right of its
// node, the block of lines centred vertically on it. The font size is the line's em height in
// local units; the text is rasterised at the pixel size it covers on screen, so it stays sharp
// at any zoom.
#pragma once

#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderable.h"

namespace Kel::Engine {

enum class TextAlignment { Left, Center, Right };

class TextRenderer : public Renderable {
public:
    // Larger text is drawn from this raster size, scaled up.
    static constexpr int MAX_PIXEL_SIZE = 256;

    TextRenderer() = default;
    TextRenderer(std::string text_, float fontSize_, Color color_ = Color::White(),
                 TextAlignment alignment_ = TextAlignment::Center)
        : text(std::move(text_)), fontSize(fontSize_), color(color_), alignment(alignment_) {}

    std::string text;
    float fontSize = 1.0f;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::Center;

    // The size of the block of lines in local units, when drawn at that many pixels per local
    // unit (glyph hinting makes the size depend a little on it). Zero without a font.
    Vec2 Measure(Font& font, float pixelsPerUnit) const;
    void Draw(const DrawContext& context) const override;
};

}  // namespace Kel::Engine
