// The kinds of level, stored as their numbers; files may also name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Kel {

enum class LevelType : std::int32_t {
    // Reach the objective on a rising board.
    Objective = 0,
    // Reach the objective; what generated random challenges are.
    Challenge = 1,
    // Clear every block of a fixed layout, optionally within a move limit.
    Puzzle = 2,
    // Beat a computer opponent; optionally the objective decides too.
    Versus = 3,
    // Reach the objective, with no rule of its own besides the common one.
    Survival = 4,
};

inline constexpr LevelType LAST_LEVEL_TYPE = LevelType::Survival;

// "Objective", "Puzzle", ...; empty for a value outside the enumeration.
std::string_view LevelTypeName(LevelType type);
// The member with that name, whatever its case.
std::optional<LevelType> LevelTypeFromName(std::string_view name);

}  // namespace Kel
