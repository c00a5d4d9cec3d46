// The computer player's scoring of a simulated swap.
#include "players/AIHeuristic.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "support/Log.h"

namespace Kel {

namespace {
using Cell = WeightData::Cell;

bool IsBlock(int value) {
    return value >= 1 && value < GridSnapshot::GARBAGE;
}

// Rows 0 ... top - 1 of a column reach its highest block. Above it no cell can change a run
// (empty cells and garbage are skipped, a missing cell only ends one), so a column is scanned up
// to its top and the rows up to the highest top.
int ColumnTop(const GridSnapshot& g, int x, int height) {
    // Eight cells at a time, from the highest word down. A byte holds a block when its value is
    // 1 ... 98: with the sign bit apart, adding 127 sets bit 7 from 1 up and adding 29 from 99 up,
    // and no byte carries into the next.
    constexpr std::uint64_t HIGH = 0x8080808080808080ull;
    constexpr std::uint64_t LOW = 0x7f7f7f7f7f7f7f7full;
    for (int y = (height - 1) & ~7; y >= 0; y -= 8) {
        const std::uint64_t cells = g.EightCells(x, y);
        const std::uint64_t low = cells & LOW;
        std::uint64_t blocks =
            (low + 0x7f7f7f7f7f7f7f7full) & ~(low + 0x1d1d1d1d1d1d1d1dull) & ~cells & HIGH;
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
    return Total(move, general, scan, 0, 0, scan, scan.columnRuns, scan.rowRuns);
}

void AIHeuristic::ScanBoard(const GridSnapshot& g, int width, int height, BoardScan& scan) const {
    // Cells past the snapshot's own size read as missing, which neither makes nor extends a run.
    scan.width = std::clamp(width, 0, g.width);
    scan.height = std::clamp(height, 0, g.height);
    scan.columnRuns = 0;
    scan.rowRuns = 0;
    int rows = 0;
    for (int x = 0; x < scan.width; ++x) {
        scan.tops[x] = ColumnTop(g, x, scan.height);
        rows = std::max(rows, scan.tops[x]);
        ScanColumn(g, x, scan.tops[x], scan.columns[x]);
        scan.columnRuns |= static_cast<std::uint32_t>(scan.columns[x].combos > 0) << x;
    }
    for (int y = 0; y < scan.height; ++y) {
        if (y < rows) {
            ScanRow(g, y, scan.width, scan.rows[y]);
        } else {
            ClearLine(scan.rows[y]);
        }
        scan.rowRuns |= static_cast<std::uint32_t>(scan.rows[y].combos > 0) << y;
    }
}

WeightData AIHeuristic::WeightMoveFrom(const GridSnapshot& source, const BoardScan& sourceScan,
                                       const GridSnapshot& after, std::uint32_t columns,
                                       const AIMove& move, int depth) const {
    const int width = source.width;
    const int height = source.height;
    if (typeid(*this) != typeid(AIHeuristic) || after.width != width || after.height != height ||
        sourceScan.width != width || sourceScan.height != height) {
        AIMove scored = move;
        scored.gridAfterMove = after;
        return WeightMove(scored, width, height, depth);
    }
    const GridSnapshot& g = after;
    const int general = WeightGeneral(move, depth);

    // The lines the move changed. A line's scan reads only its own cells, except that the garbage
    // bonus of a run also reads the two neighbouring lines: every other line keeps its scan.
    std::uint32_t changedColumns = 0;
    std::uint32_t changedRows = 0;
    for (std::uint32_t left = columns & ((1u << width) - 1); left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        const std::uint32_t rows = DifferingRows(g, source, x, height);
        changedColumns |= static_cast<std::uint32_t>(rows != 0) << x;
        changedRows |= rows;
    }
    const std::uint32_t scannedColumns =
        changedColumns | (WithNeighbours(changedColumns) & sourceScan.columnRuns);
    const std::uint32_t scannedRows =
        changedRows | (WithNeighbours(changedRows) & sourceScan.rowRuns);

    BoardScan scan;  // the tops, and the lines scanned again
    scan.width = width;
    scan.height = height;
    std::uint32_t columnRuns = sourceScan.columnRuns;
    std::uint32_t rowRuns = sourceScan.rowRuns;
    int rowCount = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint32_t bit = 1u << x;
        scan.tops[x] = (changedColumns & bit) ? ColumnTop(g, x, height) : sourceScan.tops[x];
        rowCount = std::max(rowCount, scan.tops[x]);
        if (scannedColumns & bit) {
            ScanColumn(g, x, scan.tops[x], scan.columns[x]);
            columnRuns = scan.columns[x].combos > 0 ? columnRuns | bit : columnRuns & ~bit;
        }
    }
    for (std::uint32_t left = scannedRows; left != 0; left &= left - 1) {
        const int y = std::countr_zero(left);
        if (y < rowCount) {
            ScanRow(g, y, width, scan.rows[y]);
        } else {
            ClearLine(scan.rows[y]);
        }
        rowRuns = scan.rows[y].combos > 0 ? rowRuns | 1u << y : rowRuns & ~(1u << y);
    }
    return Total(move, general, scan, scannedColumns, scannedRows, sourceScan, columnRuns, rowRuns);
}

WeightData AIHeuristic::Total(const AIMove& move, int general, const BoardScan& scanned,
                              std::uint32_t scannedColumns, std::uint32_t scannedRows,
                              const BoardScan& kept, std::uint32_t columnRuns,
                              std::uint32_t rowRuns) const {
    WeightData data;
    data.total = general;
    const auto add = [&data](const LineScan& line) {
        data.total += line.weight;
        data.combosCount += line.combos;
        for (int i = 0; i < line.cellCount; ++i) {
            data.AddBlockInCombo(line.cells[i]);
        }
    };
    Cell highest{-1, -1};
    for (int x = 0; x < scanned.width; ++x) {
        if (scanned.tops[x] - 1 > highest.y) {
            highest = {x, scanned.tops[x] - 1};
        }
    }
    // Only a line holding a run adds anything; lowest bit first keeps the scan order.
    for (std::uint32_t left = columnRuns; left != 0; left &= left - 1) {
        const int x = std::countr_zero(left);
        add(((scannedColumns >> x) & 1u) ? scanned.columns[x] : kept.columns[x]);
    }
    for (std::uint32_t left = rowRuns; left != 0; left &= left - 1) {
        const int y = std::countr_zero(left);
        add(((scannedRows >> y) & 1u) ? scanned.rows[y] : kept.rows[y]);
    }
    data.total += WeightDanger(move, highest, data);
    return data;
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
                Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, g, line);
            }
            // Any other value starts the next run, but only a block makes one: a cell with no
            // block is never part of a combo. When the value extends the run it is kind already.
            kind = IsBlock(value) ? value : NO_RUN;
            length = same ? length + 1 : static_cast<int>(kind != NO_RUN);
            cellCount = same ? cellCount : 0;
            cells[cellCount] = cell;  // past capacity this lands in the spare slot
            cellCount += static_cast<int>(length > 0 && cellCount < MAX_RUN_BLOCKS);
        }
        cell = {cell.x + step.x, cell.y + step.y};
        at += stride;
    }
    if (length >= 3) {
        Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, g, line);
    }
}

void AIHeuristic::Commit(int length, int kind, std::span<const Cell> cells, const GridSnapshot& g,
                         LineScan& line) const {
    line.weight += WeightCombo(length, kind, cells, g);
    line.combos += 1;
    for (const Cell cell : cells) {
        line.cells[line.cellCount++] = cell;
    }
}

}  // namespace Kel
