// The computer player's scoring of a simulated swap.
#include "players/AIHeuristic.h"

#include <algorithm>
#include <cstring>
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
    const std::int8_t* column = g.Column(x);
    int top = height;
    while (top > 0 && !IsBlock(column[top - 1])) {
        --top;
    }
    return top;
}

// A line and its two neighbours, as bits.
std::uint32_t WithNeighbours(std::uint32_t lines) {
    return lines | lines << 1 | lines >> 1;
}

constexpr AIHeuristic::LineScan NO_RUNS{0, 0, 0, {}};
}  // namespace

WeightData AIHeuristic::WeightMove(const AIMove& move, int width, int height, int depth) const {
    if (!move.gridAfterMove) {
        Log::Error("AI - Missing grid for move!");
        return {};
    }
    const int general = WeightGeneral(move, depth);
    BoardScan scan;
    ScanBoard(*move.gridAfterMove, width, height, scan);
    std::array<const LineScan*, GridSnapshot::MAX_WIDTH> columns;
    std::array<const LineScan*, GridSnapshot::MAX_HEIGHT> rows;
    for (int x = 0; x < scan.width; ++x) {
        columns[x] = &scan.columns[x];
    }
    for (int y = 0; y < scan.height; ++y) {
        rows[y] = &scan.rows[y];
    }
    return Total(move, general, scan.tops.data(), scan.width, columns.data(), rows.data(),
                 scan.height);
}

void AIHeuristic::ScanBoard(const GridSnapshot& g, int width, int height, BoardScan& scan) const {
    // Cells past the snapshot's own size read as missing, which neither makes nor extends a run.
    scan.width = std::clamp(width, 0, g.width);
    scan.height = std::clamp(height, 0, g.height);
    int rows = 0;
    for (int x = 0; x < scan.width; ++x) {
        scan.tops[x] = ColumnTop(g, x, scan.height);
        rows = std::max(rows, scan.tops[x]);
        ScanColumn(g, x, scan.tops[x], scan.columns[x]);
    }
    for (int y = 0; y < scan.height; ++y) {
        if (y < rows) {
            ScanRow(g, y, scan.width, scan.rows[y]);
        } else {
            scan.rows[y] = NO_RUNS;
        }
    }
}

WeightData AIHeuristic::WeightMoveFrom(const GridSnapshot& source, const BoardScan& sourceScan,
                                       const AIMove& move, int width, int height, int depth) const {
    const GridSnapshot* after = move.gridAfterMove ? &*move.gridAfterMove : nullptr;
    if (!after || typeid(*this) != typeid(AIHeuristic) || after->width != width ||
        after->height != height || source.width != width || source.height != height ||
        sourceScan.width != width || sourceScan.height != height) {
        return WeightMove(move, width, height, depth);
    }
    const GridSnapshot& g = *after;
    const int general = WeightGeneral(move, depth);

    // The lines the move changed. A line's scan reads only its own cells, except that the garbage
    // bonus of a run also reads the two neighbouring lines: every other line keeps its scan.
    std::uint32_t changedColumns = 0;
    std::uint32_t changedRows = 0;
    for (int x = 0; x < width; ++x) {
        const std::int8_t* now = g.Column(x);
        const std::int8_t* before = source.Column(x);
        if (std::memcmp(now, before, static_cast<std::size_t>(height)) != 0) {
            changedColumns |= 1u << x;
            for (int y = 0; y < height; ++y) {
                changedRows |= static_cast<std::uint32_t>(now[y] != before[y]) << y;
            }
        }
    }
    const std::uint32_t columnsNear = WithNeighbours(changedColumns);
    const std::uint32_t rowsNear = WithNeighbours(changedRows);

    BoardScan scan;  // only the lines scanned again are filled
    std::array<const LineScan*, GridSnapshot::MAX_WIDTH> columns;
    std::array<const LineScan*, GridSnapshot::MAX_HEIGHT> rows;
    int rowCount = 0;
    for (int x = 0; x < width; ++x) {
        const bool changed = (changedColumns >> x) & 1u;
        scan.tops[x] = changed ? ColumnTop(g, x, height) : sourceScan.tops[x];
        rowCount = std::max(rowCount, scan.tops[x]);
        columns[x] = &sourceScan.columns[x];
        if (changed || (((columnsNear >> x) & 1u) && sourceScan.columns[x].combos > 0)) {
            ScanColumn(g, x, scan.tops[x], scan.columns[x]);
            columns[x] = &scan.columns[x];
        }
    }
    for (int y = 0; y < height; ++y) {
        rows[y] = &sourceScan.rows[y];
        if (((changedRows >> y) & 1u) ||
            (((rowsNear >> y) & 1u) && sourceScan.rows[y].combos > 0)) {
            if (y < rowCount) {
                ScanRow(g, y, width, scan.rows[y]);
                rows[y] = &scan.rows[y];
            } else {
                rows[y] = &NO_RUNS;
            }
        }
    }
    return Total(move, general, scan.tops.data(), width, columns.data(), rows.data(), height);
}

WeightData AIHeuristic::Total(const AIMove& move, int general, const int* tops, int width,
                              const LineScan* const* columns, const LineScan* const* rows,
                              int rowCount) const {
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
    for (int x = 0; x < width; ++x) {
        if (tops[x] - 1 > highest.y) {
            highest = {x, tops[x] - 1};
        }
        add(*columns[x]);
    }
    for (int y = 0; y < rowCount; ++y) {
        add(*rows[y]);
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

void AIHeuristic::ScanColumn(const GridSnapshot& g, int x, int top, LineScan& line) const {
    // A run continues across an empty cell (a block hanging over a hole still lines up).
    ScanLine(g, {x, 0}, {0, 1}, top, false, line);
}

void AIHeuristic::ScanRow(const GridSnapshot& g, int y, int width, LineScan& line) const {
    // An empty cell ends a run.
    ScanLine(g, {0, y}, {1, 0}, width, true, line);
}

// The search's hot loop: the run lives in plain locals and is updated with selects, so the
// common path has no branch on the board's contents.
void AIHeuristic::ScanLine(const GridSnapshot& g, Cell start, Cell step, int count,
                           bool emptyEndsRun, LineScan& line) const {
    line.weight = 0;
    line.combos = 0;
    line.cellCount = 0;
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
