// The variants of the score-attack page: the endless score attack and the two time attacks, and
// what each one means for the match, its leaderboard and its menu texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "orchestration/GameMode.h"
#include "orchestration/Leaderboard.h"

namespace Kel {

enum class ScoreAttackModes : std::int32_t {
    Infinite = 0,
    TimeAttackShort = 1,
    TimeAttackLong = 2,
};

class ScoreAttackModesEx {
public:
    // The text of a localization key.
    using TextLookup = std::function<std::string(std::string_view key)>;

    static GameMode GetMode(ScoreAttackModes mode);
    static Leaderboard GetLeaderboard(ScoreAttackModes mode);
    // Seconds; -1 for the endless variant.
    static int GetDuration(ScoreAttackModes mode);
    // A time attack's title carries its duration: "Time attack (90\")".
    static std::string GetTitle(ScoreAttackModes mode, const TextLookup& text);
    static std::string GetTitle(Leaderboard leaderboard, const TextLookup& text);
    static std::string GetDesc(ScoreAttackModes mode, const TextLookup& text);
};

}  // namespace Kel
