// The goal of a level: targets to reach on a board, measured from a baseline that the level data
// may set (the counters a match starts from). A target is active when its field is above 0.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/ObjectiveStatType.h"
#include "levels/ObjectiveStats.h"

namespace Kel {

class GridScript;

// How far a board is from one target: its goal and the value it stands at, measured as the
// objective measures it (a depth as the lines left to dig).
struct TargetProgress {
    ObjectiveStatType type = ObjectiveStatType::None;
    double goal = 0;
    double value = 0;
    bool met = false;
};

class Objective {
public:
    Objective() = default;
    Objective(ObjectiveStats targets, ObjectiveStats start) : stats(targets), startStats(start) {}

    // The targets.
    ObjectiveStats stats;
    // Subtracted from the cumulative counters before they are compared.
    ObjectiveStats startStats;

    // Every active target holds for the snapshot `current` of `board`'s player. The depth target
    // reads the board's own highest row and target line, not the snapshot.
    bool Succeed(const GridScript& board, const ObjectiveStats& current) const;

    // The first active target in priority order; None without any.
    ObjectiveStatType GetObjectiveType() const;
    // One record per active target, in priority order, each holding that target alone.
    std::vector<ObjectiveStats> GetSubObjectives() const;
    bool IsMultiObjectives() const;
    // The objective of one sub-objective, measured from this one's baseline.
    Objective Sub(const ObjectiveStats& target) const { return {target, startStats}; }
    // Every active target of `board`'s snapshot `current`, in priority order.
    std::vector<TargetProgress> Progress(const GridScript& board,
                                         const ObjectiveStats& current) const;

    // The instruction of the main kind: its text key, in the singular for a target of one, and
    // the target that fills in its {0}. A depth counts from the top of the first board's start
    // lines, given while a match runs; without them the number is left out. No key without any
    // target.
    struct Instruction {
        std::string key;
        std::string argument;
    };
    Instruction GetInstruction(std::optional<int> firstBoardStartLines = std::nullopt) const;
    // That instruction in the player's language; empty without any target.
    std::string Instructions(std::optional<int> firstBoardStartLines = std::nullopt) const;
    // The text tables' key of a kind's instruction ("Objective_Score"); empty for None.
    static std::string_view InstructionKey(ObjectiveStatType type);
};

}  // namespace Kel
