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

// The values of the first two cells from `at` on, `stride` apart and at most `count` of them,
// that a line's scan does not skip: garbage, and in a column an empty cell. Where the line ends
// first, values no cell holds, different for each `edge`.
template <bool skipEmpty>
std::array<int, 2> NextTwo(const std::int8_t* at, std::ptrdiff_t stride, int count, int edge) {
    const auto skipped = [](int value) {
        return value == GridSnapshot::GARBAGE || (skipEmpty && value == GridSnapshot::EMPTY);
    };
    std::array<int, 2> found{edge, edge - 1};
    // Mostly the two nearest cells.
    if (count >= 2 && !skipped(at[0]) && !skipped(at[stride])) {
        return {at[0], at[stride]};
    }
    for (int n = 0; count > 0 && n < 2; --count, at += stride) {
        if (!skipped(*at)) {
            found[n++] = *at;
        }
    }
    return found;
}

// Whether the cells a, b, c of a line (any of which may stand for the line's edge) make three of
// a block in a row.
bool Three(int a, int b, int c) {
    return a == b && b == c && IsBlock(a);
}

// Whether a block of kind v at (x, y) would make three in a row with its neighbours in the
// column, which skips empty cells and garbage as the column scan does. No block lies at `top` or
// above it.
bool ColumnTripleThrough(const GridSnapshot& g, int x, int y, int v, int top) {
    const std::int8_t* cell = g.Column(x) + y;
    // Each three holds v and its nearest neighbour on one side: mostly neither is v.
    const auto other = [v](int value) {
        return value != v && value != GridSnapshot::EMPTY && value != GridSnapshot::GARBAGE;
    };
    if ((y == 0 || other(cell[-1])) && (y + 1 >= top || other(cell[1]))) {
        return false;
    }
    const auto below = NextTwo<true>(cell - 1, -1, y, -100);
    const auto above = NextTwo<true>(cell + 1, 1, top - 1 - y, -200);
    return Three(below[1], below[0], v) || Three(below[0], v, above[0]) ||
           Three(v, above[0], above[1]);
}

// Whether blocks of kinds p at (x, y) and q at (x + 1, y) would make three in a row with their
// neighbours in the row, which skips garbage as the row scan does.
bool RowTripleThrough(const GridSnapshot& g, int x, int y, int p, int q) {
    constexpr int STRIDE = GridSnapshot::COLUMN_STRIDE;
    const std::int8_t* cell = g.Column(x) + y;
    // Each three holds p and q, or one of them and its nearest neighbour: mostly none is equal.
    if (p != q && (x == 0 || (cell[-STRIDE] != p && cell[-STRIDE] != GridSnapshot::GARBAGE)) &&
        (x + 2 >= g.width ||
         (cell[2 * STRIDE] != q && cell[2 * STRIDE] != GridSnapshot::GARBAGE))) {
        return false;
    }
    const auto left = NextTwo<false>(cell - STRIDE, -STRIDE, x, -100);
    const auto right = NextTwo<false>(cell + 2 * STRIDE, STRIDE, g.width - 2 - x, -200);
    return Three(left[1], left[0], p) || Three(left[0], p, q) || Three(p, q, right[0]) ||
           Three(q, right[0], right[1]);
}

// Whether a block of kind v at (x, y) would make three in a row with its neighbours in the row.
bool RowTripleThrough(const GridSnapshot& g, int x, int y, int v) {
    constexpr int STRIDE = GridSnapshot::COLUMN_STRIDE;
    const std::int8_t* cell = g.Column(x) + y;
    const auto left = NextTwo<false>(cell - STRIDE, -STRIDE, x, -100);
    const auto right = NextTwo<false>(cell + STRIDE, STRIDE, g.width - 1 - x, -200);
    return Three(left[1], left[0], v) || Three(left[0], v, right[0]) ||
           Three(v, right[0], right[1]);
}

// Whether the cells of column x below and above row y would make three in a row once the block
// at y is gone.
bool ColumnTripleAcross(const GridSnapshot& g, int x, int y, int top) {
    const std::int8_t* cell = g.Column(x) + y;
    const auto below = NextTwo<true>(cell - 1, -1, y, -100);
    const auto above = NextTwo<true>(cell + 1, 1, top - 1 - y, -200);
    return Three(below[1], below[0], above[0]) || Three(below[0], above[0], above[1]);
}

// Whether swapping the block at (from, y) with the empty cell beside it at (to, y), in columns
// where no block hangs over a hole, leaves the runs of every line as they are; if so, `highest`
// becomes the highest block after it.
bool DropKeepsEveryRun(const GridSnapshot& g, const AIHeuristic::BoardScan& scan, int from, int to,
                       int y, Cell& highest) {
    const std::int8_t* left = g.Column(from);
    const std::int8_t* reached = g.Column(to);
    const int v = left[y];
    // The block falls through the empty cells below it; the blocks resting on it come down a row.
    int landing = y;
    while (landing > 0 && reached[landing - 1] == GridSnapshot::EMPTY) {
        --landing;
    }
    int stack = 0;
    while (y + 1 + stack < g.height && IsBlock(left[y + 1 + stack])) {
        ++stack;
    }
    // A line holding a run may lose it: the two columns, the rows that changed.
    const std::uint32_t rows = ((2u << stack) - 1) << y | 1u << landing;
    if (((scan.columnRuns >> from) & 1u) != 0 || ((scan.columnRuns >> to) & 1u) != 0 ||
        (scan.rowRuns & rows) != 0) {
        return false;
    }
    // A new run passes through a cell that changed: in the columns, the block where it lands and
    // the gap it leaves (the blocks above keep their order); in the rows, the landed block and
    // each block that came down.
    if (ColumnTripleThrough(g, to, landing, v, scan.tops[to]) ||
        ColumnTripleAcross(g, from, y, scan.tops[from])) {
        return false;
    }
    const int nowAtY = stack > 0 ? left[y + 1] : GridSnapshot::EMPTY;
    if (landing == y) {
        const int x = std::min(from, to);
        if (from < to ? RowTripleThrough(g, x, y, nowAtY, v)
                      : RowTripleThrough(g, x, y, v, nowAtY)) {
            return false;
        }
    } else if (RowTripleThrough(g, to, landing, v) ||
               (stack > 0 && RowTripleThrough(g, from, y, nowAtY))) {
        return false;
    }
    for (int k = y + 1; k < y + stack; ++k) {
        if (RowTripleThrough(g, from, k, left[k + 1])) {
            return false;
        }
    }
    // The heights: the block raises its new column; its old one loses a row when the block, or
    // the blocks that came down, were its highest.
    int fromTop = scan.tops[from];
    if (y + stack == fromTop - 1) {
        fromTop = y + stack;
        while (fromTop > 0 && !IsBlock(left[fromTop - 1])) {
            --fromTop;
        }
    }
    const int toTop = std::max(scan.tops[to], landing + 1);
    highest = {-1, -1};
    for (int x = 0; x < scan.width; ++x) {
        const int top = x == from ? fromTop : x == to ? toTop : scan.tops[x];
        if (top - 1 > highest.y) {
            highest = {x, top - 1};
        }
    }
    return true;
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

bool AIHeuristic::WeightSwapFrom(const GridSnapshot& source, const BoardScan& sourceScan, int x,
                                 int y, const AIMove& move, int depth, bool listCells,
                                 WeightData& data) const {
    if (typeid(*this) != typeid(AIHeuristic) || sourceScan.width != source.width ||
        sourceScan.height != source.height || x < 0 || x + 1 >= source.width || y < 0 ||
        y >= source.height) {
        return false;
    }
    const int a = source.At(x, y);
    const int b = source.At(x + 1, y);
    Cell highest = sourceScan.highest;
    if (IsBlock(a) && IsBlock(b)) {
        // Two blocks change places. Without a run in the three lines, a new one would pass
        // through one of them.
        if (sourceScan.columns[x].combos > 0 || sourceScan.columns[x + 1].combos > 0 ||
            sourceScan.rows[y].combos > 0) {
            return false;
        }
        if (a != b && (ColumnTripleThrough(source, x, y, b, sourceScan.tops[x]) ||
                       ColumnTripleThrough(source, x + 1, y, a, sourceScan.tops[x + 1]) ||
                       RowTripleThrough(source, x, y, b, a))) {
            return false;
        }
    } else if (IsBlock(a) && b == GridSnapshot::EMPTY) {
        if (!DropKeepsEveryRun(source, sourceScan, x, x + 1, y, highest)) {
            return false;
        }
    } else if (a == GridSnapshot::EMPTY && IsBlock(b)) {
        if (!DropKeepsEveryRun(source, sourceScan, x + 1, x, y, highest)) {
            return false;
        }
    } else {
        return false;
    }
    // Every line keeps its scan, and the garbage bonuses their runs read: no garbage moved.
    Total(move, WeightGeneral(move, depth), sourceScan, sourceScan, highest,
          {0, 0, sourceScan.columnRuns, sourceScan.rowRuns, sourceScan.weight, sourceScan.combos},
          listCells, data);
    return true;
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
