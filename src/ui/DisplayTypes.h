// What the match display shows for a mode: the main and secondary figures, how combos pop up, and
// the screen's orientation the layouts are chosen by. Values are stored by number.
#pragma once

#include <cstdint>

namespace Kel {

enum class PrimaryInformationType : std::int32_t { None = 0, Score = 1, Time = 2, Moves = 3 };

enum class SecondaryInformationType : std::int32_t {
    None = 0,
    Level = 1,
    Clear = 2,
    Time = 3,
    Difficulty = 4
};

enum class ComboWidgetMode : std::int32_t { None = 0, Score = 1, Multiplier = 2 };

enum class ScreenMode : std::int32_t { Portrait = 0, Landscape = 1 };

}  // namespace Kel
