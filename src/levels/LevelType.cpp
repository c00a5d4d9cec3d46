// The names of the kinds of level.
#include "levels/LevelType.h"

#include <array>
#include <utility>

#include "support/Text.h"

namespace Kel {

namespace {

// One table serves both directions, number to name and name to number, so a kind without an entry
// here has no name and cannot be read by one.
constexpr std::array<std::pair<LevelType, std::string_view>, 5> NAMES = {{
    {LevelType::Objective, "Objective"},
    {LevelType::Challenge, "Challenge"},
    {LevelType::Puzzle, "Puzzle"},
    {LevelType::Versus, "Versus"},
    {LevelType::Survival, "Survival"},
}};

}  // namespace

std::string_view LevelTypeName(LevelType type) {
    for (const auto& [value, name] : NAMES) {
        if (value == type) {
            return name;
        }
    }
    return {};
}

std::optional<LevelType> LevelTypeFromName(std::string_view name) {
    for (const auto& [value, known] : NAMES) {
        // "puzzle" and "PUZZLE" both give LevelType::Puzzle; a partial name does not match.
        if (EqualIgnoringCase(known, name)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace Kel
