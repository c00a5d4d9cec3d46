// SDL2_ttf fonts: finding them, opening them per face and pixel size, splitting text among the
// faces that have its characters, measuring and drawing lines.
#include "engine/sdl/SdlText.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/sdl/SystemFonts.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel::Engine {
namespace {

constexpr const char* REGULAR_PATTERN = "DejaVu Sans:style=Book";
constexpr const char* BOLD_PATTERN = "DejaVu Sans:style=Bold";
// Whether a face has a character does not depend on the size it is opened at.
constexpr int COVERAGE_SIZE = 16;
// Files fontconfig offers for a missing character that are tried.
constexpr std::size_t CANDIDATES = 4;

// With an error code, a path that cannot be examined gives false instead of throwing.
bool IsFile(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass as
// ASCII. An empty text counts as ASCII.
bool IsAscii(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// Each early return leaves faces_ empty, which is what makes IsAvailable false and Measure and
// Render return nothing.
SdlText::SdlText(std::string regularPath, std::string boldPath) {
    if (TTF_Init() != 0) {
        Log::Warning(std::string("Text disabled: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    // Kept apart from having a face: SDL_ttf must be shut down even when no font file is found
    // below.
    started_ = true;
    Face main{regularPath.empty() ? systemFonts_.Match(REGULAR_PATTERN) : std::move(regularPath),
              boldPath.empty() ? systemFonts_.Match(BOLD_PATTERN) : std::move(boldPath)};
    if (!IsFile(main.regular)) {
        Log::Warning("Text disabled: no font file at \"" + main.regular + "\"");
        return;
    }
    if (!IsFile(main.bold)) {
        Log::Warning("No bold font file at \"" + main.bold + "\": bold text is drawn from " +
                     main.regular);
        // An empty bold path tells Open to embolden the regular file.
        main.bold.clear();
    }
    // The main face is always index 0; LineHeight, ASCII text and missing characters rely on that.
    faces_.push_back(std::move(main));
}

// Fonts have to be closed while SDL_ttf is still running.
SdlText::~SdlText() {
    CloseAll();
    if (started_) {
        TTF_Quit();
    }
}

// Every pointer Open has returned is invalid after this, so no caller may hold one across a call
// that can get here.
void SdlText::CloseAll() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
}

// The cache keeps ownership of the font. Use the pointer before the next Open or FaceFor, either
// of which may close it. Null means an unknown face, a size of 0 or less, or a file that did not
// open.
TTF_Font* SdlText::Open(std::size_t face, bool bold, int pixelSize) {
    if (face >= faces_.size() || pixelSize <= 0) {
        return nullptr;
    }
    // Bold is part of the key even when both weights come from one file, because the bold style is
    // set on the opened font itself.
    const std::tuple key{face, bold, pixelSize};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second;
    }
    // Opening a 17th combination closes the 16 before it; those still needed are opened again on
    // demand.
    if (fonts_.size() >= MAX_OPEN_FONTS) {
        CloseAll();
    }
    const Face& f = faces_[face];
    const bool synthetic = bold && f.bold.empty();
    const std::string& path = bold && !synthetic ? f.bold : f.regular;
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

// Tries the main face, then the fallbacks already added, then new files from fontconfig. The
// answer is remembered per character.
std::optional<std::size_t> SdlText::FaceFor(char32_t character) {
    if (const auto known = faceOf_.find(character); known != faceOf_.end()) {
        return known->second;
    }
    // Goes through Open, so even a question about coverage can empty the font cache.
    const auto provides = [this, character](std::size_t face) {
        TTF_Font* font = Open(face, false, COVERAGE_SIZE);
        return font != nullptr && TTF_GlyphIsProvided32(font, character) != 0;
    };
    std::optional<std::size_t> chosen;
    for (std::size_t face = 0; face < faces_.size() && !chosen; ++face) {
        if (provides(face)) {
            chosen = face;
        }
    }
    // Fontconfig's idea of a font's characters may differ from FreeType's: each candidate is
    // checked, and kept only when it draws the character.
    for (const std::string& file :
         chosen ? std::vector<std::string>() : systemFonts_.ForCharacter(character, CANDIDATES)) {
        const bool known = std::ranges::any_of(
            faces_, [&file](const Face& f) { return f.regular == file || f.bold == file; });
        // The main face is counted too: with 1 + 8 = 9 faces, 9 > 8 holds and no more are added. A
        // file already in the list was tested in the loop above.
        if (known || faces_.size() > MAX_FALLBACK_FACES) {
            continue;
        }
        // Added before the test because Open takes an index into faces_.
        faces_.push_back({file, {}});
        if (provides(faces_.size() - 1)) {
            Log::Debug("Text: characters the main font lacks are drawn from " + file);
            chosen = faces_.size() - 1;
            break;
        }
        // Fonts are cached by face index, and the next candidate will get the same index. Without
        // closing them, that candidate would be tested with the rejected file's font.
        CloseAll();
        faces_.pop_back();
    }
    // A failed search is stored too, so fontconfig is not asked again for the same character.
    faceOf_.emplace(character, chosen);
    return chosen;
}

// The result is the member runs_, overwritten by the next call. Callers may call Open while
// looping over it, but not Runs.
const std::vector<SdlText::Run>& SdlText::Runs(std::string_view text, bool count) {
    runs_.clear();
    if (IsAscii(text)) {
        runs_.push_back({0, 0, text.size()});
        return runs_;
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t begin = i;
        // NextCharacter moves i past the character, so begin and i enclose its bytes.
        const char32_t c = NextCharacter(text, i);
        std::size_t face = 0;
        // ASCII is taken to be in the main face without a lookup.
        if (c >= 0x80) {
            const std::optional<std::size_t> found = FaceFor(c);
            // Only Render asks for counting, so text that is measured and then drawn is not
            // counted twice.
            missingGlyphs_ += count && !found ? 1 : 0;
            face = found.value_or(0);
        }
        // Neighbours from the same face are joined: one byte of ASCII and a two-byte character the
        // main face has become a single run from 0 to 3.
        if (!runs_.empty() && runs_.back().face == face) {
            runs_.back().end = i;
        } else {
            runs_.push_back({face, begin, i});
        }
    }
    return runs_;
}

// Widths add up and the tallest run sets the height: runs of 30 by 18 and 20 by 21 give 50 by 21.
// A run that cannot be opened or measured adds nothing.
PixelSize SdlText::Measure(std::string_view text, bool bold, int pixelSize) {
    if (!IsAvailable() || text.empty()) {
        return {};
    }
    PixelSize size;
    std::string part;
    for (const Run& run : Runs(text, false)) {
        TTF_Font* font = Open(run.face, bold, pixelSize);
        // Copied because SDL_ttf needs a terminating zero, which a piece of a string_view does not
        // have.
        part.assign(text.substr(run.begin, run.end - run.begin));
        int width = 0, height = 0;
        if (font != nullptr && TTF_SizeUTF8(font, part.c_str(), &width, &height) == 0) {
            size.width += width;
            size.height = std::max(size.height, height);
        }
    }
    return size;
}

int SdlText::LineHeight(int pixelSize) {
    TTF_Font* font = Open(0, false, pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

Image SdlText::Render(std::string_view text, bool bold, int pixelSize) {
    if (!IsAvailable() || text.empty()) {
        return {};
    }
    // Each run drawn on its own, then all of them side by side on one baseline.
    struct Drawn {
        SDL_Surface* surface;
        int ascent;
    };
    std::vector<Drawn> drawn;
    int width = 0, ascent = 0, descent = 0;
    std::string part;
    for (const Run& run : Runs(text, true)) {
        TTF_Font* font = Open(run.face, bold, pixelSize);
        part.assign(text.substr(run.begin, run.end - run.begin));
        SDL_Surface* surface =
            font != nullptr
                ? TTF_RenderUTF8_Blended(font, part.c_str(), SDL_Color{255, 255, 255, 255})
                : nullptr;
        // Brings the pixels to the image's four-byte order so that rows can be copied directly.
        // The first surface is freed whether or not this works; SDL accepts null there.
        SDL_Surface* rgba = surface != nullptr
                                ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)
                                : nullptr;
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            // A run that fails is left out, and the runs after it close up.
            continue;
        }
        const int runAscent = TTF_FontAscent(font);
        drawn.push_back({rgba, runAscent});
        width += rgba->w;
        ascent = std::max(ascent, runAscent);
        // The part below the baseline comes from the surface's real height, so every row of every
        // run fits into ascent + descent.
        descent = std::max(descent, rgba->h - runAscent);
    }
    if (drawn.empty() || width <= 0 || ascent + descent <= 0) {
        for (const Drawn& d : drawn) {
            SDL_FreeSurface(d.surface);
        }
        return {};
    }
    Image image(width, ascent + descent);
    int x = 0;
    for (const Drawn& d : drawn) {
        SDL_LockSurface(d.surface);
        // Lowers a run with a smaller ascent onto the common baseline: with ascents of 15 and 20,
        // the first starts at row 5 and the second at row 0.
        const int top = ascent - d.ascent;
        // Copied row by row because a surface's pitch may be larger than its width times 4.
        for (int row = 0; row < d.surface->h; ++row) {
            std::memcpy(image.Data() + static_cast<std::size_t>(row + top) * image.Stride() +
                            static_cast<std::size_t>(x) * 4,
                        static_cast<const std::uint8_t*>(d.surface->pixels) +
                            static_cast<std::size_t>(row) * d.surface->pitch,
                        static_cast<std::size_t>(d.surface->w) * 4);
        }
        SDL_UnlockSurface(d.surface);
        x += d.surface->w;
        SDL_FreeSurface(d.surface);
    }
    return image;
}

}  // namespace Kel::Engine
