// Asking fontconfig for font files.
#include "engine/sdl/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace Kel::Engine {

namespace {

// Each deleter drops the reference that the parse, match, sort or create call handed over.
// unique_ptr skips it for null, so a failed call needs no cleanup.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct CharSetFree {
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// The formats SDL_ttf (FreeType) draws as outlines.
bool IsOutline(FcPattern* font) {
    FcChar8* format = nullptr;
    // The string stays owned by the pattern and must not be freed. A font that names no format
    // counts as not an outline.
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return false;
    }
    const std::string name(reinterpret_cast<const char*>(format));
    return name == "TrueType" || name == "CFF";
}

// Copies the path, since fontconfig's string dies with its pattern; empty when the pattern names
// no file.
std::string FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
        return {};
    }
    return reinterpret_cast<const char*>(file);
}

}  // namespace

// A null result is kept, and both lookups then return empty.
SystemFonts::SystemFonts() : config_(FcInitLoadConfigAndFonts()) {}

SystemFonts::~SystemFonts() {
    if (config_ != nullptr) {
        FcConfigDestroy(config_);
    }
}

std::string SystemFonts::Match(const std::string& pattern) const {
    if (config_ == nullptr) {
        return {};
    }
    const Pattern asked(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!asked) {
        return {};
    }
    // The configuration's rules go first, then defaults fill what is still unset; FcFontMatch
    // expects both.
    FcConfigSubstitute(config_, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const Pattern found(FcFontMatch(config_, asked.get(), &result));
    // Fontconfig answers with its nearest font, so a path may come back even when the family asked
    // for is not installed.
    return found && result == FcResultMatch && IsOutline(found.get()) ? FileOf(found.get())
                                                                      : std::string();
}

std::vector<std::string> SystemFonts::ForCharacter(char32_t character, std::size_t most) const {
    if (config_ == nullptr) {
        return {};
    }
    const Pattern asked(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")));
    const std::unique_ptr<FcCharSet, CharSetFree> wanted(FcCharSetCreate());
    if (!asked || !wanted || FcCharSetAddChar(wanted.get(), character) != FcTrue) {
        return {};
    }
    // The pattern takes its own reference to the set, so `wanted` still releases its own.
    FcPatternAddCharSet(asked.get(), FC_CHARSET, wanted.get());
    FcConfigSubstitute(config_, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    // FcFalse keeps the list untrimmed: trimming drops fonts whose characters earlier ones cover,
    // even if those earlier ones then fail IsOutline.
    FcResult result = FcResultNoMatch;
    // Best first; the best match need not have the character, so each is checked.
    const std::unique_ptr<FcFontSet, FontSetFree> fonts(
        FcFontSort(config_, asked.get(), FcFalse, nullptr, &result));
    if (!fonts) {
        return {};
    }
    std::vector<std::string> files;
    for (int i = 0; i < fonts->nfont && files.size() < most; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcCharSet* has = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, character) == FcTrue && IsOutline(font)) {
            // Faces of one collection share a file: with `most` 2, three such faces fill one place
            // and leave the other open.
            if (std::string file = FileOf(font); std::ranges::find(files, file) == files.end()) {
                files.push_back(std::move(file));
            }
        }
    }
    return files;
}

}  // namespace Kel::Engine
