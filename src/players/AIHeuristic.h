// Scores one simulated swap for the computer player: the runs of three or more it leaves on the
// board, what they are worth, and the cells they would clear. Every step may be overridden.
#pragma once

#include <array>
#include <span>

#include "board/GridSnapshot.h"
#include "players/AIMove.h"
#include "players/WeightData.h"
#include "players/WeightValues.h"

namespace Kel {

class AIHeuristic {
public:
    // Cells recorded per run; a longer run still counts its full length.
    static constexpr int MAX_RUN_BLOCKS = 10;

    explicit AIHeuristic(const WeightValues& values) : values_(values) {}
    virtual ~AIHeuristic() = default;

    const WeightValues& Values() const { return values_; }

    // Scans move.gridAfterMove (columns, then rows) for runs and totals their worth.
    virtual WeightData WeightMove(const AIMove& move, int width, int height, int depth) const;
    virtual int WeightGeneral(const AIMove& move, int depth) const;
    // highest: the highest cell holding a block seen by the column scan ((-1, -1) when none).
    virtual int WeightDanger(const AIMove& move, WeightData::Cell highest,
                             const WeightData& data) const;
    // cells: the cells the run counted, in scan order.
    virtual int WeightCombo(int size, int kind, std::span<const WeightData::Cell> cells,
                            const GridSnapshot& g) const;

private:
    static constexpr int NO_RUN = -2;  // never a cell value

    // The first count cells of a column (step (0, 1)) or a row (step (1, 0)).
    void ScanLine(const GridSnapshot& g, WeightData::Cell start, WeightData::Cell step, int count,
                  bool emptyEndsRun, WeightData& data) const;
    // Adds a finished run of 3 or more to the result.
    void Commit(int length, int kind, std::span<const WeightData::Cell> cells,
                const GridSnapshot& g, WeightData& data) const;
    int GarbageBonus(std::span<const WeightData::Cell> cells, const GridSnapshot& g) const;

    WeightValues values_;
};

}  // namespace Kel
