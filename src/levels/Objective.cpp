// Objective tests and the snapshot of a board's counters.
#include "levels/Objective.h"

#include "match/GridScript.h"

namespace Kel {

ObjectiveStats ObjectiveStats::Of(const GridScript& board, float t) {
    ObjectiveStats s;
    s.score = board.player.score;
    s.timeReached = t;
    s.timeMax = t;
    s.highestCombo = board.ComboMultiplier();
    s.totalCombos = board.TotalCombos();
    s.total4Combos = board.Total4Combos();
    s.total5Combos = board.Total5Combos();
    s.totalLCombos = board.Total6Combos();
    s.speedLevel = board.SpeedLevel();
    s.highestChain = board.Chains();
    s.totalChains = board.TotalChains();
    s.digHeight = board.HighestY();
    return s;
}

bool Objective::Succeed(const GridScript& board, const ObjectiveStats& current) const {
    const ObjectiveStats& start = startStats;
    const ObjectiveStats& target = stats;
    bool result = true;
    const auto counted = [&](auto now, auto from, auto goal) {
        if (goal > 0) {
            result = result && now - from >= goal;
        }
    };
    counted(current.score, start.score, target.score);
    if (target.speedLevel > 0) {
        result = result && current.speedLevel >= target.speedLevel;
    }
    counted(current.totalCombos, start.totalCombos, target.totalCombos);
    counted(current.total4Combos, start.total4Combos, target.total4Combos);
    counted(current.total5Combos, start.total5Combos, target.total5Combos);
    counted(current.totalLCombos, start.totalLCombos, target.totalLCombos);
    if (target.highestCombo > 0) {
        result = result && current.highestCombo >= target.highestCombo;
    }
    counted(current.timeReached, start.timeReached, target.timeReached);
    if (target.timeMax > 0) {
        result = result && current.timeMax - start.timeMax < target.timeMax;
    }
    counted(current.totalChains, start.totalChains, target.totalChains);
    counted(current.highestChain, start.highestChain, target.highestChain);
    if (target.digHeight > 0) {
        result = result && board.HighestY() < board.targetHeight;
    }
    return result;
}

}  // namespace Kel
