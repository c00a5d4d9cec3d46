// The computer player's scoring of a simulated swap.
#include "players/AIHeuristic.h"

#include <algorithm>

#include "support/Log.h"

namespace Kel {

namespace {
bool IsBlock(int value) {
    return value >= 1 && value < GridSnapshot::GARBAGE;
}
}  // namespace

WeightData AIHeuristic::WeightMove(const AIMove& move, int width, int height, int depth) const {
    WeightData data;
    if (!move.gridAfterMove) {
        Log::Error("AI - Missing grid for move!");
        return data;
    }
    const GridSnapshot& g = *move.gridAfterMove;
    data.total = WeightGeneral(move, depth);

    // Above a column's highest block no cell can change a run (empty cells and garbage are
    // skipped, a missing cell only ends one), so each column is scanned up to its highest block
    // and the rows up to the highest of all.
    WeightData::Cell highest{-1, -1};
    int rows = 0;
    for (int x = 0; x < width; ++x) {
        int top = height;
        while (top > 0 && !IsBlock(g.Get(x, top - 1))) {
            --top;
        }
        if (top - 1 > highest.y) {
            highest = {x, top - 1};
        }
        rows = std::max(rows, top);
        // Columns: a run continues across an empty cell (a block hanging over a hole still
        // lines up).
        ScanLine(g, {x, 0}, {0, 1}, top, false, data);
    }
    // Rows: an empty cell ends a run.
    for (int y = 0; y < rows; ++y) {
        ScanLine(g, {0, y}, {1, 0}, width, true, data);
    }

    data.total += WeightDanger(move, highest, data);
    return data;
}

int AIHeuristic::WeightGeneral(const AIMove& /*move*/, int depth) const {
    return depth * values_.depth;
}

int AIHeuristic::WeightDanger(const AIMove& /*move*/, WeightData::Cell /*highest*/,
                              const WeightData& data) const {
    return data.combosCount > 0 ? data.combosCount * values_.danger : 0;
}

int AIHeuristic::WeightCombo(int size, int /*kind*/, std::span<const WeightData::Cell> cells,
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
int AIHeuristic::GarbageBonus(std::span<const WeightData::Cell> cells,
                              const GridSnapshot& g) const {
    static constexpr WeightData::Cell SIDES[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    int bonus = 0;
    for (const WeightData::Cell side : SIDES) {
        for (const WeightData::Cell cell : cells) {
            if (g.Get(cell.x + side.x, cell.y + side.y) == GridSnapshot::GARBAGE) {
                bonus += values_.garbage;
                break;
            }
        }
    }
    return bonus;
}

// The search's hot loop (two scans per candidate): the run lives in plain locals and is updated
// with selects, so the common path has no branch on the board's contents.
void AIHeuristic::ScanLine(const GridSnapshot& g, WeightData::Cell start, WeightData::Cell step,
                           int count, bool emptyEndsRun, WeightData& data) const {
    // The current run.
    int kind = NO_RUN;
    int length = 0;
    int cellCount = 0;
    std::array<WeightData::Cell, MAX_RUN_BLOCKS + 1> cells;  // + a slot for the overflow
    for (WeightData::Cell cell = start; count > 0; --count) {
        const int value = g.Get(cell.x, cell.y);
        // Garbage neither starts nor ends a run; in a column neither does an empty cell.
        if (value != GridSnapshot::GARBAGE && (value != GridSnapshot::EMPTY || emptyEndsRun)) {
            const bool same = value == kind;
            if (!same && length >= 3) {
                Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, g, data);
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
    }
    if (length >= 3) {
        Commit(length, kind, {cells.data(), static_cast<std::size_t>(cellCount)}, g, data);
    }
}

void AIHeuristic::Commit(int length, int kind, std::span<const WeightData::Cell> cells,
                         const GridSnapshot& g, WeightData& data) const {
    data.total += WeightCombo(length, kind, cells, g);
    data.combosCount += 1;
    for (const WeightData::Cell cell : cells) {
        data.AddBlockInCombo(cell);
    }
}

}  // namespace Kel
