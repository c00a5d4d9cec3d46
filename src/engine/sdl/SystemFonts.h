// Finding the system's font files through fontconfig: the game's sans-serif faces, and a face for a
// character they lack (a Japanese, Chinese or Korean one). Holds fontconfig's configuration and
// font list of its own, read when it is made, rather than the library's process-wide one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct _FcConfig;

namespace Kel::Engine {

class SystemFonts {
public:
    SystemFonts();
    ~SystemFonts();
    SystemFonts(const SystemFonts&) = delete;
    SystemFonts& operator=(const SystemFonts&) = delete;

    // The file fontconfig chooses for a pattern such as "DejaVu Sans:bold"; empty when none
    // (fontconfig without its configuration, or no font installed at all).
    std::string Match(const std::string& pattern) const;
    // The sans-serif TrueType and OpenType files that have the character, best first (at most
    // `most`); none when no font has it.
    std::vector<std::string> ForCharacter(char32_t character, std::size_t most) const;

private:
    // Null when fontconfig could not load its configuration.
    _FcConfig* config_;
};

}  // namespace Kel::Engine
