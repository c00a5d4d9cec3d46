// Text through SDL2_ttf. The main face is DejaVu Sans (regular and bold) as fontconfig finds it,
// or font files given by a setting; a character it lacks is drawn from the first system face
// fontconfig finds with it (Japanese, Chinese and Korean from fonts-droid-fallback and
// fonts-wqy-microhei),
// faces that have no bold drawn bold. A missing main face logs a warning and text then draws
// nothing; a character no face has counts as a missing glyph and draws as the main face's box.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/Font.h"
#include "engine/sdl/SystemFonts.h"

namespace Kel::Engine {

class SdlText final : public Font {
public:
    // Sizes kept open at once; more closes them all (text sizes change only on zoom or resize).
    static constexpr std::size_t MAX_OPEN_FONTS = 16;
    // Faces added for missing characters, at most.
    static constexpr std::size_t MAX_FALLBACK_FACES = 8;

    // Empty paths: the system's fonts.
    explicit SdlText(std::string regularPath = {}, std::string boldPath = {});
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool IsAvailable() const override { return !faces_.empty(); }
    PixelSize Measure(std::string_view text, bool bold, int pixelSize) override;
    int LineHeight(int pixelSize) override;
    Image Render(std::string_view text, bool bold, int pixelSize) override;
    std::uint64_t MissingGlyphs() const override { return missingGlyphs_; }

private:
    struct Face {
        std::string regular;
        // Empty: the regular one drawn bold.
        std::string bold;
    };
    // A stretch of the text drawn from one face.
    struct Run {
        std::size_t face = 0;
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    TTF_Font* Open(std::size_t face, bool bold, int pixelSize);
    void CloseAll();
    // The face that draws the character, a fallback found for it if need be; none: no face has it.
    std::optional<std::size_t> FaceFor(char32_t character);
    // Splits the text into runs of one face each (the text's whole length in one run of the main
    // face when it needs no other). `count` counts the characters no face has as missing.
    const std::vector<Run>& Runs(std::string_view text, bool count);

    SystemFonts systemFonts_;
    bool started_ = false;
    std::vector<Face> faces_;
    std::map<std::tuple<std::size_t, bool, int>, TTF_Font*> fonts_;
    // Which face draws a character that is not ASCII; none: no face has it.
    std::unordered_map<char32_t, std::optional<std::size_t>> faceOf_;
    std::vector<Run> runs_;
    std::uint64_t missingGlyphs_ = 0;
};

}  // namespace Kel::Engine
