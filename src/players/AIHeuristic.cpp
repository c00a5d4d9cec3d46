// The computer player's scoring of a simulated swap.
#include "players/AIHeuristic.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "support/Log.h"

namespace Kel {

namespace {
using Cell = WeightData::Cell;

// Rows 0 ... top - 1 of a column reach its highest block. Above it no cell can change a run
// (empty cells and garbage are skipped, a missing cell only ends one), so a column is scanned up
// to its top and the rows up to the highest top.
int ColumnTop(const GridSnapshot& g, int x, int height) {
    // Eight cells at a time, from the highest word down.
    for (int y = (height - 1) & ~7; y >= 0; y -= 8) {
        std::uint64_t blocks = GridSnapshot::BlockBytes(g.EightCells(x, y));
        if (height - y < 8) {
            blocks &= (1ull << (8 * (height - y))) - 1;
        }
        if (blocks != 0) {
            return y + (63 - std::countl_zero(blocks)) / 8 + 1;
        }
    }
    return 0;
}

// Whether the line holds three equal values in a row, not counting the cells the scan skips.
// A run's length grows only while the value repeats, so a line without them has no run; on a
// busy board most lines have none, and this pass is much cheaper than the full scan.
template <bool emptyEndsRun>
bool HasThreeInARow(const std::int8_t* at, int stride, int count) {
    int last = 1000;  // two different values no cell holds
    int beforeLast = 1001;
    for (; count > 0; --count, at += stride) {
        const int value = *at;
        if (value == GridSnapshot::GARBAGE || (!emptyEndsRun && value == GridSnapshot::EMPTY)) {
            continue;
        }
        if (value == last && value == beforeLast) {
            return true;
        }
        beforeLast = last;
        last = value;
    }
    return false;
}

// The rows below `height` where column x of two snapshots differs, as bits, compared eight cells at
// a time: each byte of the difference is folded onto its lowest bit, and the multiply gathers those
// eight bits into the top byte.
std::uint32_t DifferingRows(const GridSnapshot& now, const GridSnapshot& before, int x,
                            int height) {
    std::uint32_t rows = 0;
    for (int y = 0; y < height; y += 8) {  // a column holds a whole number of eights
        std::uint64_t differ = now.EightCells(x, y) ^ before.EightCells(x, y);
        differ |= differ >> 4;
        differ |= differ >> 2;
        differ |= differ >> 1;
        differ &= 0x0101010101010101ull;
        rows |= static_cast<std::uint32_t>((differ * 0x0102040810204080ull) >> 56) << y;
    }
    return rows & ((1u << height) - 1);
}

// A line and its two neighbours, as bits.
std::uint32_t WithNeighbours(std::uint32_t lines) {
    return lines | lines << 1 | lines >> 1;
}

// The highest cell holding a block, by the column heights: the first column of the greatest.
Cell Highest(const AIHeuristic::BoardScan& scan) {
    Cell highest{-1, -1};
    for (int x = 0; x < scan.width; ++x) {
        if (scan.tops[x] - 1 > highest.y) {
            highest = {x, scan.tops[x] - 1};
        }
    }
    return highest;
}

void ClearLine(AIHeuristic::LineScan& line) {
    line.weight = 0;
    line.combos = 0;
    line.cellCount = 0;
}
}  // namespace

WeightData AIHeuristic::WeightMove(const AIMove& move, int width, int height, int depth) const {
    if (!move.gridAfterMove) {
        Log::Error("AI - Missing grid for move!");
        return {};
    }
    const int general = WeightGeneral(move, depth);
    BoardScan scan;
    ScanBoard(*move.gridAfterMove, width, height, scan);
    WeightData data;
    Total(move, general, scan, scan, scan.highest,
          {0, 0, scan.columnRuns, scan.rowRuns, scan.weight, scan.combos}, true, data);
    return data;
}

void AIHeuristic::ScanBoard(const GridSnapshot& g, int width, int height, BoardScan& scan) const {
    // Cells past the snapshot's own size read as missing, which neither makes nor extends a run.
    scan.width = std::clamp(width, 0, g.width);
    scan.height = std::clamp(height, 0, g.height);
    scan.columnRuns = 0;
    scan.rowRuns = 0;
    scan.weight = 0;
    scan.combos = 0;
    int rows = 0;
    for (int x = 0; x < scan.width; ++x) {
        scan.tops[x] = ColumnTop(g, x, scan.height);
        rows = std::max(rows, scan.tops[x]);
        ScanColumn(g, x, scan.tops[x], scan.columns[x]);
        scan.columnRuns |= static_cast<std::uint32_t>(scan.columns[x].combos > 0) << x;
        scan.weight += scan.columns[x].weight;
        scan.combos += scan.columns[x].combos;
    }
    for (int y = 0; y < scan.height; ++y) {
        if (y < rows) {
            ScanRow(g, y, scan.width, scan.rows[y]);
        } else {
            ClearLine(scan.rows[y]);
        }
        scan.rowRuns |= static_cast<std::uint32_t>(scan.rows[y].combos > 0) << y;
        scan.weight += scan.rows[y].weight;
        scan.combos += scan.rows[y].combos;
    }
    scan.highest = Highest(scan);
}

void AIHeuristic::ScanBoardFrom(const GridSnapshot& base, const BoardScan& baseScan,
                                const GridSnapshot& g, BoardScan& scan) const {
    if (g.width != base.width || g.height != base.height || baseScan.width != base.width ||
        baseScan.height != base.height) {
        ScanBoard(g, g.width, g.height, scan);
        return;
    }
    // The lines in use only: a whole scan is mostly capacity.
    scan.width = baseScan.width;
    scan.height = baseScan.height;
    std::copy_n(baseScan.columns.begin(), baseScan.width, scan.columns.begin());
    std::copy_n(baseScan.rows.begin(), baseScan.height, scan.rows.begin());
    const Rescan rescan = RescanChanged(base, baseScan, g, ~0u, scan);
    scan.columnRuns = rescan.columnRuns;
    scan.rowRuns = rescan.rowRuns;
    scan.weight = rescan.weight;
    scan.combos = rescan.combos;
    scan.highest = Highest(scan);
}

WeightData AIHeuristic::WeightMoveFrom(const GridSnapshot& source, const BoardScan& sourceScan,
                                       const GridSnapshot& after, std::uint32_t columns,
                                       const AIMove& move, int depth, bool listCells) const {
    const int width = source.width;
    const int height = source.height;
    if (typeid(*this) != typeid(AIHeuristic) || after.width != width || after.height != height ||
        sourceScan.width != width || sourceScan.height != height) {
        AIMove scored = move;
        scored.gridAfterMove = after;
        return WeightMove(scored, width, height, depth);
    }
    const int general = WeightGeneral(move, depth);
    BoardScan scan;  // the tops, and the lines scanned again
    scan.width = width;
    scan.height = height;
    const Rescan rescan = RescanChanged(source, sourceScan, after, columns, scan);
    WeightData data;
    Total(move, general, scan, sourceScan, Highest(scan), rescan, listCells, data);
    return data;
}

AIHeuristic::Rescan AIHeuristic::RescanChanged(const GridSnapshot& base, const BoardScan& baseScan,
                                               const GridSnapshot& g, std::uint32_t columns,
                                               BoardScan& scan) const {
    const int width = baseScan.width;
    const int height = baseScan.height;
    // The lines that changed. A line's scan reads only its own cells, except that the garbage
    // bonus of a run also reads the two neighbouring lines: every other line keeps its scan.
    std::uint32_t changedColumns = 0;
    std::uint32_t changedRows = 0;
    for (std::uint32_t left = columns & ((1u << width) - 1); left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        const std::uint32_t rows = DifferingRows(g, base, x, height);
        changedColumns |= static_cast<std::uint32_t>(rows != 0) << x;
        changedRows |= rows;
    }
    Rescan rescan{changedColumns | (WithNeighbours(changedColumns) & baseScan.columnRuns),
                  changedRows | (WithNeighbours(changedRows) & baseScan.rowRuns),
                  baseScan.columnRuns,
                  baseScan.rowRuns,
                  baseScan.weight,
                  baseScan.combos};
    // Each line scanned again trades its old worth for its new one.
    const auto replace = [&rescan](const LineScan& before, const LineScan& now, std::uint32_t& runs,
                                   std::uint32_t bit) {
        rescan.weight += now.weight - before.weight;
        rescan.combos += now.combos - before.combos;
        runs = now.combos > 0 ? runs | bit : runs & ~bit;
    };
    int rowCount = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t bit = 1u << x;
        scan.tops[x] = (changedColumns & bit) ? ColumnTop(g, x, height) : baseScan.tops[x];
        rowCount = std::max(rowCount, scan.tops[x]);
        if (rescan.columns & bit) {
            ScanColumn(g, x, scan.tops[x], scan.columns[x]);
            replace(baseScan.columns[x], scan.columns[x], rescan.columnRuns, bit);
        }
    }
    for (std::uint32_t left = rescan.rows; left != 0; left &= left - 1) {
        const int y = std::countr_zero(left);
        if (y < rowCount) {
            ScanRow(g, y, width, scan.rows[y]);
        } else {
            ClearLine(scan.rows[y]);
        }
        replace(baseScan.rows[y], scan.rows[y], rescan.rowRuns, 1u << y);
    }
    return rescan;
}

void AIHeuristic::Total(const AIMove& move, int general, const BoardScan& scanned,
                        const BoardScan& kept, Cell highest, const Rescan& rescan, bool listCells,
                        WeightData& data) const {
    data.total = general + rescan.weight;
    data.combosCount = rescan.combos;
    data.blocksInComboCount = 0;
    // Only a line holding a run lists cells; lowest bit first keeps the scan order.
    for (std::uint32_t left = listCells ? rescan.columnRuns : 0; left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        const LineScan& line = ((rescan.columns >> x) & 1u) ? scanned.columns[x] : kept.columns[x];
        for (int i = 0; i < line.cellCount; ++i) {
            data.AddBlockInCombo({x, line.cells[i]});
        }
    }
    for (std::uint32_t left = listCells ? rescan.rowRuns : 0; left != 0; left &= left - 1) {
        const int y = std::countr_zero(left);
        const LineScan& line = ((rescan.rows >> y) & 1u) ? scanned.rows[y] : kept.rows[y];
        for (int i = 0; i < line.cellCount; ++i) {
            data.AddBlockInCombo({line.cells[i], y});
        }
    }
    data.total += WeightDanger(move, highest, data);
}

int AIHeuristic::WeightGeneral(const AIMove& /*move*/, int depth) const {
    return depth * values_.depth;
}

int AIHeuristic::WeightDanger(const AIMove& /*move*/, Cell /*highest*/,
                              const WeightData& data) const {
    return data.combosCount > 0 ? data.combosCount * values_.danger : 0;
}

int AIHeuristic::WeightCombo(int size, int /*kind*/, std::span<const Cell> cells,
                             const GridSnapshot& g) const {
    int weight = 0;
    if (size >= 6) {
        weight = values_.comboL;
    } else if (size == 5) {
        weight = values_.combo5;
    } else if (size == 4) {
        weight = values_.combo4;
    } else if (size == 3) {
        weight = values_.combo3;
    }
    if (weight < 1) {
        return weight;
    }
    return weight + GarbageBonus(cells, g);
}

// A combo next to garbage breaks it on the board: worth `garbage` once for each side (left,
// right, above, below) on which some cell of the run touches a garbage cell.
int AIHeuristic::GarbageBonus(std::span<const Cell> cells, const GridSnapshot& g) const {
    static constexpr Cell SIDES[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    int bonus = 0;
    for (const Cell side : SIDES) {
        for (const Cell cell : cells) {
            if (g.Get(cell.x + side.x, cell.y + side.y) == GridSnapshot::GARBAGE) {
                bonus += values_.garbage;
                break;
            }
        }
    }
    return bonus;
}

// Both skip the full scan of a line that cannot hold a run, most lines of a busy board.
void AIHeuristic::ScanColumn(const GridSnapshot& g, int x, int top, LineScan& line) const {
    if (!HasThreeInARow<false>(g.Column(x), 1, top)) {
        ClearLine(line);
        return;
    }
    // A run continues across an empty cell (a block hanging over a hole still lines up).
    ScanLine(g, {x, 0}, {0, 1}, top, false, line);
}

void AIHeuristic::ScanRow(const GridSnapshot& g, int y, int width, LineScan& line) const {
    if (!HasThreeInARow<true>(g.Column(0) + y, GridSnapshot::COLUMN_STRIDE, width)) {
        ClearLine(line);
        return;
    }
    // An empty cell ends a run.
    ScanLine(g, {0, y}, {1, 0}, width, true, line);
}

// The search's hot loop: the run lives in plain locals and is updated with selects, so the
// common path has no branch on the board's contents.
void AIHeuristic::ScanLine(const GridSnapshot& g, Cell start, Cell step, int count,
                           bool emptyEndsRun, LineScan& line) const {
    ClearLine(line);
    // The current run.
    int kind = NO_RUN;
    int length = 0;
    int cellCount = 0;
    std::array<Cell, MAX_RUN_BLOCKS + 1> cells;  // + a slot for the overflow
    const std::int8_t* board = g.Column(0);
    int at = start.x * GridSnapshot::COLUMN_STRIDE + start.y;
    const int stride = step.x * GridSnapshot::COLUMN_STRIDE + step.y;
    for (Cell cell = start; count > 0; --count) {
        const int value = board[at];
        // Garbage neither starts nor ends a run; in a column neither does an empty cell.
        if (value != GridSnapshot::GARBAGE && (value != GridSnapshot::EMPTY || emptyEndsRun)) {
            const bool same = value == kind;
            if (!same && length >= 3) {
                Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, step, g,
                       line);
            }
            // Any other value starts the next run, but only a block makes one: a cell with no
            // block is never part of a combo. When the value extends the run it is kind already.
            kind = GridSnapshot::IsBlock(value) ? value : NO_RUN;
            length = same ? length + 1 : static_cast<int>(kind != NO_RUN);
            cellCount = same ? cellCount : 0;
            cells[cellCount] = cell;  // past capacity this lands in the spare slot
            cellCount += static_cast<int>(length > 0 && cellCount < MAX_RUN_BLOCKS);
        }
        cell = {cell.x + step.x, cell.y + step.y};
        at += stride;
    }
    if (length >= 3) {
        Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, step, g, line);
    }
}

void AIHeuristic::Commit(int length, int kind, std::span<const Cell> cells, Cell step,
                         const GridSnapshot& g, LineScan& line) const {
    line.weight += WeightCombo(length, kind, cells, g);
    line.combos += 1;
    for (const Cell cell : cells) {  // one of the two is 0 on a line
        line.cells[line.cellCount++] = static_cast<std::uint8_t>(cell.x * step.x + cell.y * step.y);
    }
}

}  // namespace Kel
