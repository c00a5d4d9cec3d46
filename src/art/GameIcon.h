// The game's icon, drawn in code like the blocks it shows: four blocks of four kinds in a square,
// the two on the right sharing a happy face. No data file is read, so the icon can be made before
// the game is installed.
#pragma once

#include <array>

#include "engine/render/Image.h"

namespace Kel {

class GameIcon {
public:
    // The square sizes in pixels that desktop icon themes look for.
    static constexpr std::array<int, 9> THEME_SIZES = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    static constexpr int MIN_SIZE = THEME_SIZES.front();

    // A size by size image on a transparent background; empty below MIN_SIZE.
    static Engine::Image Draw(int size);
};

}  // namespace Kel
