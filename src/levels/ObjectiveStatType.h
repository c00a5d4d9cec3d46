// The kinds of target an objective may set, by their stored numbers, each with the field of
// ObjectiveStats that holds it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Kel {

enum class ObjectiveStatType : std::int32_t {
    None = 0,
    Score = 1,
    Time = 2,
    HighestMultiplier = 3,
    TotalCombos = 4,
    Total4Combos = 5,
    Total5Combos = 6,
    Level = 7,
    TimeLimit = 8,
    TotalLCombos = 9,
    HighestChain = 10,
    TotalChains = 11,
    Height = 12
};

// The order in which an objective names its main kind and lists its sub-objectives.
inline constexpr std::array<ObjectiveStatType, 12> OBJECTIVE_PRIORITY = {
    ObjectiveStatType::Score,
    ObjectiveStatType::Level,
    ObjectiveStatType::TotalCombos,
    ObjectiveStatType::Total4Combos,
    ObjectiveStatType::Total5Combos,
    ObjectiveStatType::TotalLCombos,
    ObjectiveStatType::HighestMultiplier,
    ObjectiveStatType::Time,
    ObjectiveStatType::TimeLimit,
    ObjectiveStatType::TotalChains,
    ObjectiveStatType::HighestChain,
    ObjectiveStatType::Height,
};

// The member's name ("Score", "TotalLCombos", ...); "None" for a number outside the list.
std::string_view ObjectiveStatTypeName(ObjectiveStatType type);

}  // namespace Kel
