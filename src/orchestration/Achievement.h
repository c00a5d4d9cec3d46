// The achievements. The member names, in lower case, are the platform's identifiers; the
// numbers are those the levels and the match records use.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kel {

enum class Achievement : std::int32_t {
    None = 0,
    Combo10 = 1,
    Combo20 = 2,
    Combo30 = 3,
    Chains10 = 4,
    World1 = 5,
    World2 = 6,
    World3 = 7,
    World4 = 8,
    World5 = 9,
    Tutorial = 10,
    Survival = 11,
    Puzzle = 12,
    Challenge = 13,
    Pirate = 14,
    Credits = 15,
    BonusLevels = 16,
};

inline constexpr std::array<std::string_view, 17> ACHIEVEMENT_NAMES = {
    "None",   "Combo10",   "Combo20", "Combo30", "Chains10",   "World1",
    "World2", "World3",    "World4",  "World5",  "Tutorial",   "Survival",
    "Puzzle", "Challenge", "Pirate",  "Credits", "BonusLevels"};

constexpr std::string_view ToString(Achievement achievement) {
    const auto index = static_cast<std::size_t>(achievement);
    return index < ACHIEVEMENT_NAMES.size() ? ACHIEVEMENT_NAMES[index] : "None";
}

// The achievement of that exact name or number; none for None and anything unknown.
constexpr std::optional<Achievement> ParseAchievement(std::string_view name) {
    for (std::size_t i = 1; i < ACHIEVEMENT_NAMES.size(); ++i) {
        if (ACHIEVEMENT_NAMES[i] == name) {
            return static_cast<Achievement>(i);
        }
    }
    return std::nullopt;
}
constexpr std::optional<Achievement> AchievementFromValue(std::int32_t value) {
    if (value < 1 || value >= static_cast<std::int32_t>(ACHIEVEMENT_NAMES.size())) {
        return std::nullopt;
    }
    return static_cast<Achievement>(value);
}

}  // namespace Kel
