// The goal of a level: targets to reach on a board, measured from a baseline that the level data
// may set (the counters a match starts from). A target is active when its field is above 0.
#pragma once

#include "levels/ObjectiveStats.h"

namespace Kel {

class GridScript;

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
};

}  // namespace Kel
