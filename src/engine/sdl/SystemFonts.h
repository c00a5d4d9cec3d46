// Finding the system's font files through fontconfig: the game's sans-serif faces, and a face for a
// character they lack (a Japanese, Chinese or Korean one from fonts-droid-fallback or Noto CJK).
#pragma once

#include <string>

namespace Kel::Engine {

class SystemFonts {
public:
    // The file fontconfig chooses for a pattern such as "DejaVu Sans:bold"; empty when none
    // (fontconfig missing its configuration, or no font installed at all).
    static std::string Match(const std::string& pattern);
    // A sans-serif TrueType or OpenType file that has the character; empty when none has it.
    static std::string ForCharacter(char32_t character);
};

}  // namespace Kel::Engine
