// One difficulty of the computer opponent: the name the menus show for it and the settings it
// plays with. Presets are shared by every opponent that uses them; an opponent copies the settings
// before a match changes anything.
#pragma once

#include <optional>
#include <string>

#include "players/AISettings.h"

namespace Kel {

struct DifficultySettings {
    // The search stops at this depth: every level multiplies the moves a decision scores.
    static constexpr int MAX_DEPTH = 5;
    // Scored moves one decision may reach at most: keeps the decision to a few milliseconds of its
    // frame, and the snapshots of the moves it searches further to a few megabytes.
    static constexpr int MAX_SEARCH_MOVES = 7000;
    // Moves of a level without a cap, counted on the default 6 x 10 board (a larger board offers
    // more): every pair at the first level, one swap per other row below a move deeper down.
    static constexpr int UNCAPPED_FIRST_LEVEL_MOVES = 50;
    static constexpr int UNCAPPED_DEEPER_LEVEL_MOVES = 9;

    // Text key of the display name ("ai.difficulty.beginner").
    std::string nameKey;
    // The English name, shown while the text tables do not know the key.
    std::string displayName;
    AISettings aiSettings;

    // A rule the settings break: the settings key it concerns and what is wrong.
    struct Problem {
        std::string key;
        std::string what;
    };
    // The first rule that settings meant for a match break, or none. Beyond the ranges of each
    // value, the caps must cover every search level, and a decision must stay within
    // MAX_SEARCH_MOVES (levels without a cap are unlimited, so a short movesLimits with a deep
    // search would score moves by the ten thousands).
    static std::optional<Problem> Check(const AISettings& s);
    // The most moves one decision of these settings scores (first level as counted above).
    static long long MaxSearchMoves(const AISettings& s);
};

}  // namespace Kel
