// Text through SDL2_ttf with the system's DejaVu Sans (regular and bold), or font files given by
// a setting. A missing regular font logs a warning and text then draws nothing; a missing bold
// font is replaced by the regular one drawn bold.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "engine/render/Font.h"

namespace Kel::Engine {

class SdlText final : public Font {
public:
    // Sizes kept open at once; more closes them all (text sizes change only on zoom or resize).
    static constexpr std::size_t MAX_OPEN_FONTS = 16;

    // Empty paths: the system's fonts.
    explicit SdlText(std::string regularPath = {}, std::string boldPath = {});
    ~SdlText() override;
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    bool IsAvailable() const override { return !regularPath_.empty(); }
    PixelSize Measure(std::string_view text, bool bold, int pixelSize) override;
    int LineHeight(int pixelSize) override;
    Image Render(std::string_view text, bool bold, int pixelSize) override;

    // The first existing file of the usual places for that DejaVu Sans style; empty when none.
    static std::string FindSystemFont(bool bold);

private:
    TTF_Font* Open(bool bold, int pixelSize);
    void CloseAll();

    bool started_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace Kel::Engine
