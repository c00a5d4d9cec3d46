// The modes a match can be played in. Stored by number in settings and saves.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kel {

enum class GameMode : std::int32_t {
    ScoreAttack = 0,
    TimeAttack = 1,
    Versus = 2,
    Campaign = 3,
    RandomChallenge = 4,
    Tutorial = 5,
    CustomLevels = 6,
};

// The member's name, for logs; "Unknown" for a number outside the enumeration.
constexpr std::string_view GameModeName(GameMode mode) {
    switch (mode) {
        case GameMode::ScoreAttack:
            return "ScoreAttack";
        case GameMode::TimeAttack:
            return "TimeAttack";
        case GameMode::Versus:
            return "Versus";
        case GameMode::Campaign:
            return "Campaign";
        case GameMode::RandomChallenge:
            return "RandomChallenge";
        case GameMode::Tutorial:
            return "Tutorial";
        case GameMode::CustomLevels:
            return "CustomLevels";
    }
    return "Unknown";
}

}  // namespace Kel
