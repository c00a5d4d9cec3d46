// What text drawing needs from a font: measuring and drawing one line of one style at a pixel
// size. Text is drawn white, its coverage in alpha, so vertex colours tint it.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/Pixels.h"

namespace Kel::Engine {

class Font {
public:
    virtual ~Font() = default;

    // False when no font file could be opened: text then measures nothing and draws nothing.
    virtual bool IsAvailable() const = 0;
    // One line, no line breaks.
    virtual PixelSize Measure(std::string_view text, bool bold, int pixelSize) = 0;
    // Distance between the tops of two lines.
    virtual int LineHeight(int pixelSize) = 0;
    // Empty when the font is missing or the text is empty.
    virtual Image Render(std::string_view text, bool bold, int pixelSize) = 0;
    // Characters rendered so far that the font had no glyph for (each drew as a box).
    virtual std::uint64_t MissingGlyphs() const { return 0; }
};

// No font at all: the headless back end's.
class NullFont final : public Font {
public:
    bool IsAvailable() const override { return false; }
    PixelSize Measure(std::string_view, bool, int) override { return {}; }
    int LineHeight(int) override { return 0; }
    Image Render(std::string_view, bool, int) override { return {}; }
};

}  // namespace Kel::Engine
