// Finding the system's font files through fontconfig: the game's sans-serif faces, and a face for a
// character they lack (a Japanese, Chinese or Korean one).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Kel::Engine {

class SystemFonts {
public:
    // The file fontconfig chooses for a pattern such as "DejaVu Sans:bold"; empty when none
    // (fontconfig missing its configuration, or no font installed at all).
    static std::string Match(const std::string& pattern);
    // The sans-serif TrueType and OpenType files that have the character, best first (at most
    // `most`); none when no font has it.
    static std::vector<std::string> ForCharacter(char32_t character, std::size_t most);
};

}  // namespace Kel::Engine
