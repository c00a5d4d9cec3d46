// SDL2_ttf fonts: finding them, opening them per pixel size, measuring and drawing lines.
#include "engine/sdl/SdlText.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Where Debian's fonts-dejavu-core and other common distributions put DejaVu Sans.
constexpr const char* FONT_FOLDERS[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/local/share/fonts/",
};
constexpr const char* REGULAR_FILE = "DejaVuSans.ttf";
constexpr const char* BOLD_FILE = "DejaVuSans-Bold.ttf";

bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::string SdlText::FindSystemFont(bool bold) {
    for (const char* folder : FONT_FOLDERS) {
        std::string path = std::string(folder) + (bold ? BOLD_FILE : REGULAR_FILE);
        if (IsFile(path)) {
            return path;
        }
    }
    return {};
}

SdlText::SdlText(std::string regularPath, std::string boldPath) {
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Text disabled: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    started_ = true;
    regularPath_ = regularPath.empty() ? FindSystemFont(false) : std::move(regularPath);
    boldPath_ = boldPath.empty() ? FindSystemFont(true) : std::move(boldPath);
    if (!IsFile(regularPath_)) {
        Log::Warning("Text disabled: no font file at \"" + regularPath_ + "\"");
        regularPath_.clear();
        boldPath_.clear();
        return;
    }
    if (!IsFile(boldPath_)) {
        Log::Warning("No bold font file at \"" + boldPath_ + "\": bold text is drawn from " +
                     regularPath_);
        boldPath_.clear();
    }
}

SdlText::~SdlText() {
    CloseAll();
    if (started_) {
        TTF_Quit();
    }
}

void SdlText::CloseAll() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

TTF_Font* SdlText::Open(bool bold, int pixelSize) {
    if (!IsAvailable() || pixelSize <= 0) {
        return nullptr;
    }
    const std::pair key{bold, pixelSize};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    if (fonts_.size() >= MAX_OPEN_FONTS) {
        CloseAll();
    }
    const bool synthetic = bold && boldPath_.empty();
    const std::string& path = bold && !synthetic ? boldPath_ : regularPath_;
    // SDL_ttf sizes in points at 72 dots per inch: one point is one pixel.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Warning("Font \"" + path + "\" did not open: " + TTF_GetError());
        return nullptr;
    }
    if (synthetic) {
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    fonts_.emplace(key, font);
    return font;
}

PixelSize SdlText::Measure(std::string_view text, bool bold, int pixelSize) {
    TTF_Font* font = Open(bold, pixelSize);
    if (font == nullptr || text.empty()) {
        return {};
    }
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, std::string(text).c_str(), &width, &height) != 0) {
        return {};
    }
    return {width, height};
}

int SdlText::LineHeight(int pixelSize) {
    TTF_Font* font = Open(false, pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

Image SdlText::Render(std::string_view text, bool bold, int pixelSize) {
    TTF_Font* font = Open(bold, pixelSize);
    if (font == nullptr || text.empty()) {
        return {};
    }
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        return {};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return {};
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < image.Height(); ++row) {
        std::memcpy(image.Data() + static_cast<std::size_t>(row) * image.Stride(),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(image.Stride()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Kel::Engine
