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
    // The danger line of a board this many rows high (0.77 of it, truncated): a stack reaching it
    // is near the top.
    static constexpr int DangerLine(int height) { return height * 77 / 100; }

    // What one line (a column or a row) adds to WeightMove's result: its runs, in scan order.
    struct LineScan {
        static constexpr int MAX_CELLS =
            std::max(GridSnapshot::MAX_WIDTH, GridSnapshot::MAX_HEIGHT);
        int weight;
        std::int16_t combos;
        std::int16_t cellCount;
        // The run cells' places along the line (rows in a column, columns in a row), each once.
        std::array<std::uint8_t, MAX_CELLS> cells;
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
        int weight;  // of every line together
        int combos;
        WeightData::Cell highest;  // the highest cell holding a block ((-1, -1) when none)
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
    // ScanBoard of g, from the scan of `base`, a snapshot of the same size: only the lines where
    // the two differ, and those whose garbage bonus may have changed, are scanned again.
    void ScanBoardFrom(const GridSnapshot& base, const BoardScan& baseScan, const GridSnapshot& g,
                       BoardScan& scan) const;
    // WeightMove for `move` played on `source` (scanned into sourceScan), whose snapshot after the
    // move is `after` (move.gridAfterMove is not read). `after` may differ from `source` only in
    // the columns set in `columns`. The same result for less work, as in ScanBoardFrom; without
    // listCells the result lists no cells. A subclass that overrides WeightMove or WeightCombo
    // gets WeightMove itself.
    WeightData WeightMoveFrom(const GridSnapshot& source, const BoardScan& sourceScan,
                              const GridSnapshot& after, std::uint32_t columns, const AIMove& move,
                              int depth, bool listCells = true) const;
    // WeightMoveFrom for swapping the cells (x, y) and (x + 1, y) of `source`, two blocks or a
    // block and an empty cell, in columns where no block hangs over a hole, into `data`: when
    // that leaves the runs of every line as they are, which most swaps do. False, and `data`
    // untouched, when it may not.
    bool WeightSwapFrom(const GridSnapshot& source, const BoardScan& sourceScan, int x, int y,
                        const AIMove& move, int depth, bool listCells, WeightData& data) const;

private:
    static constexpr int NO_RUN = -2;  // never a cell value

    // The first count cells of a column (step (0, 1)) or a row (step (1, 0)).
    void ScanLine(const GridSnapshot& g, WeightData::Cell start, WeightData::Cell step, int count,
                  bool emptyEndsRun, LineScan& line) const;
    void ScanColumn(const GridSnapshot& g, int x, int top, LineScan& line) const;
    void ScanRow(const GridSnapshot& g, int y, int width, LineScan& line) const;
    // Adds a finished run of 3 or more to its line, whose cells lie `step` apart.
    void Commit(int length, int kind, std::span<const WeightData::Cell> cells,
                WeightData::Cell step, const GridSnapshot& g, LineScan& line) const;
    int GarbageBonus(std::span<const WeightData::Cell> cells, const GridSnapshot& g) const;
    // The lines of g scanned again by RescanChanged, and the board's runs and sums with them.
    struct Rescan {
        std::uint32_t columns;
        std::uint32_t rows;
        std::uint32_t columnRuns;
        std::uint32_t rowRuns;
        int weight;
        int combos;
    };
    // Scans into `scan` the tops of every column of g and the lines that changed from `base`
    // (scanned into baseScan) in the columns set in `columns`, with their neighbours' runs.
    Rescan RescanChanged(const GridSnapshot& base, const BoardScan& baseScan, const GridSnapshot& g,
                         std::uint32_t columns, BoardScan& scan) const;
    // WeightMove's result, into `data`, from the line sums: the danger added, and the cells of the
    // lines holding runs listed in its order (columns, then rows) when listCells is set. A line
    // whose bit is set in rescan.columns or rescan.rows is read from `scanned`, any other from
    // `kept`.
    void Total(const AIMove& move, int general, const BoardScan& scanned, const BoardScan& kept,
               WeightData::Cell highest, const Rescan& rescan, bool listCells,
               WeightData& data) const;

    WeightValues values_;
};

}  // namespace Kel
