// The computer player's quick scoring of a swap: most swaps make no run and break none, which
// the cells around them tell without scanning a line.
#include "players/AIHeuristic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <typeinfo>

namespace Kel {

namespace {
using Cell = WeightData::Cell;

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
    return a == b && b == c && GridSnapshot::IsBlock(a);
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
    while (y + 1 + stack < g.height && GridSnapshot::IsBlock(left[y + 1 + stack])) {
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
        while (fromTop > 0 && !GridSnapshot::IsBlock(left[fromTop - 1])) {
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
}  // namespace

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
    if (GridSnapshot::IsBlock(a) && GridSnapshot::IsBlock(b)) {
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
    } else if (GridSnapshot::IsBlock(a) && b == GridSnapshot::EMPTY) {
        if (!DropKeepsEveryRun(source, sourceScan, x, x + 1, y, highest)) {
            return false;
        }
    } else if (a == GridSnapshot::EMPTY && GridSnapshot::IsBlock(b)) {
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

}  // namespace Kel
