// One record for both sides of an objective: the targets a level sets, and a snapshot of a
// board's counters at one moment, so that meeting an objective is a field by field comparison.
// Copied by value, never shared.
#pragma once

#include <cstdint>

#include "levels/ObjectiveStatType.h"

namespace Kel {

class GridScript;

struct ObjectiveStats {
    std::int64_t score = 0;
    // Seconds: the least play time (a target), the match time (a snapshot).
    float timeReached = 0;
    // Seconds: the limit for the whole objective (a target), the match time (a snapshot).
    float timeMax = 0;
    // The combo multiplier: to reach, or the board's current one.
    std::int32_t highestCombo = 0;
    std::int32_t totalCombos = 0;
    std::int32_t total4Combos = 0;
    std::int32_t total5Combos = 0;
    // Combos of six entries or more.
    std::int32_t totalLCombos = 0;
    std::int32_t speedLevel = 0;
    // A chain's length: to reach, or the board's current chain count.
    std::int32_t highestChain = 0;
    std::int32_t totalChains = 0;
    // Rows below row 0 to dig down to (a target), the row of the highest block (a snapshot).
    std::int32_t digHeight = 0;

    // The counters of a board at match time t (seconds).
    static ObjectiveStats Of(const GridScript& board, float t);

    // The field that holds targets of this kind, as a number; 0 for None.
    double Value(ObjectiveStatType type) const;
    // A target is active when its field is above 0.
    bool IsActive(ObjectiveStatType type) const { return Value(type) > 0; }
    // This record's target of one kind alone, every other field 0.
    ObjectiveStats Only(ObjectiveStatType type) const;

    bool operator==(const ObjectiveStats&) const = default;
};

}  // namespace Kel
