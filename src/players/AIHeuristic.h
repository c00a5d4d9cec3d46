// Scores one simulated swap for the computer player: the runs of three or more it leaves on the
// board, what they are worth, and the cells they would clear. Every step may be overridden.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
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

    // What one line (a column or a row) adds to WeightMove's result: its runs, in scan order.
    struct LineScan {
        static constexpr int MAX_CELLS =
            std::max(GridSnapshot::MAX_WIDTH, GridSnapshot::MAX_HEIGHT);
        int weight;
        int combos;
        int cellCount;
        std::array<WeightData::Cell, MAX_CELLS> cells;  // a cell is recorded once per line at most
    };
    // Every line of one snapshot, and the height of each column up to its highest block.
    struct BoardScan {
        int width;
        int height;
        std::array<int, GridSnapshot::MAX_WIDTH> tops;
        std::array<LineScan, GridSnapshot::MAX_WIDTH> columns;
        std::array<LineScan, GridSnapshot::MAX_HEIGHT> rows;
        std::uint32_t columnRuns;  // the lines holding a run, as bits
        std::uint32_t rowRuns;
    };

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

    // The line scans WeightMove would make of g.
    void ScanBoard(const GridSnapshot& g, int width, int height, BoardScan& scan) const;
    // WeightMove for `move` played on `source` (scanned into sourceScan), whose snapshot after the
    // move is `after` (move.gridAfterMove is not read). `after` may differ from `source` only in
    // the columns set in `columns`. The same result for less work: only the lines the move changed,
    // and those whose garbage bonus may have changed, are scanned again. A subclass that overrides
    // WeightMove or WeightCombo gets WeightMove itself.
    WeightData WeightMoveFrom(const GridSnapshot& source, const BoardScan& sourceScan,
                              const GridSnapshot& after, std::uint32_t columns, const AIMove& move,
                              int depth) const;

private:
    static constexpr int NO_RUN = -2;  // never a cell value

    // The first count cells of a column (step (0, 1)) or a row (step (1, 0)).
    void ScanLine(const GridSnapshot& g, WeightData::Cell start, WeightData::Cell step, int count,
                  bool emptyEndsRun, LineScan& line) const;
    void ScanColumn(const GridSnapshot& g, int x, int top, LineScan& line) const;
    void ScanRow(const GridSnapshot& g, int y, int width, LineScan& line) const;
    // Adds a finished run of 3 or more to its line.
    void Commit(int length, int kind, std::span<const WeightData::Cell> cells,
                const GridSnapshot& g, LineScan& line) const;
    int GarbageBonus(std::span<const WeightData::Cell> cells, const GridSnapshot& g) const;
    // Sums the lines holding runs in WeightMove's order (columns, then rows) and adds the danger.
    // A line whose bit is set in scannedColumns or scannedRows is read from `scanned`, any other
    // from `kept`; the column heights come from `scanned`.
    WeightData Total(const AIMove& move, int general, const BoardScan& scanned,
                     std::uint32_t scannedColumns, std::uint32_t scannedRows, const BoardScan& kept,
                     std::uint32_t columnRuns, std::uint32_t rowRuns) const;

    WeightValues values_;
};

}  // namespace Kel
