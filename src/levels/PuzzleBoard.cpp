/*
 * Holds a puzzle's field as two flat arrays, one of kind ids and one of garbage flags, row by row
 * from the bottom, and answers the questions a search asks of it. A board is read from a live grid
 * or filled cell by cell through Set, and Fall then moves its pieces in place. The tests for rest,
 * runs and dead ends, the lower bound on swaps, the hash and the picture read those arrays without
 * changing them. A garbage piece exists only as a leftmost cell followed by cells flagged as
 * joined to their left, so code that treats pieces as one body starts at the leftmost cell.
 */
#include "levels/PuzzleBoard.h"

#include <algorithm>
#include <span>

namespace Kel {

std::string PuzzleSwap::ToString() const {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(direction) +
           "]";
}

// The sizes are clamped because Index does no checking: within these limits every cell of the
// field fits the fixed arrays.
PuzzleBoard::PuzzleBoard(int width, int height, GameRandom random)
    : width_(std::clamp(width, 0, GridSettings::MAX_WIDTH)),
      height_(std::clamp(height, 0, GridSettings::MAX_HEIGHT)),
      random_(random) {}

PuzzleBoard PuzzleBoard::Read(Grid& grid) {
    PuzzleBoard board(grid.width, grid.height, grid.GridRandom());
    for (int y = 0; y < board.height_; ++y) {
        // Left to right matters: Set joins a garbage cell only if the cell on its left is already
        // marked as garbage.
        for (int x = 0; x < board.width_; ++x) {
            const Block* block = grid.Get(x, y);
            if (block != nullptr && !block->IsEmpty()) {
                board.Set(x, y, block->Definition(), block->Left != nullptr);
            }
        }
    }
    return board;
}

void PuzzleBoard::Set(int x, int y, const BlockDefinition* kind, bool joinLeft) {
    const int i = Index(x, y);
    kinds_[i] = kind != nullptr ? kind->id : 0;
    const bool garbage = kind != nullptr && kind->isGarbage();
    // Both flags are written afresh, so a normal or empty cell loses any garbage marks it had.
    flags_[i] = static_cast<std::uint8_t>(
        (garbage ? GARBAGE : 0) |
        (garbage && joinLeft && x > 0 && IsGarbage(x - 1, y) ? JOINS_LEFT : 0));
}

bool PuzzleBoard::IsCleared() const {
    return std::all_of(kinds_.begin(), kinds_.begin() + width_ * height_,
                       [](std::int8_t kind) { return kind == 0; });
}

int PuzzleBoard::GarbageCells() const {
    return static_cast<int>(std::count_if(flags_.begin(), flags_.begin() + width_ * height_,
                                          [](std::uint8_t f) { return (f & GARBAGE) != 0; }));
}

bool PuzzleBoard::IsAtRest() const {
    // Row 0 stands on the floor, so the check starts one row up.
    for (int y = 1; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (IsEmpty(x, y) || JoinsLeft(x, y)) {
                continue;
            }
            if (!IsGarbage(x, y)) {
                if (IsEmpty(x, y - 1)) {
                    return false;
                }
                continue;
            }
            // A piece rests when any of its cells does.
            bool held = false;
            // The first cell carries no join flag itself, hence the cx == x case.
            for (int cx = x; cx < width_ && (cx == x || JoinsLeft(cx, y)); ++cx) {
                held = held || !IsEmpty(cx, y - 1);
            }
            if (!held) {
                return false;
            }
        }
    }
    return true;
}

void PuzzleBoard::Fall() {
    // Row by row from the bottom: whatever lies below is already where it stays.
    for (int y = 1; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (IsEmpty(x, y) || JoinsLeft(x, y)) {
                continue;
            }
            int end = x + 1;  // one past the piece's last cell; a block is a piece of one
            while (IsGarbage(x, y) && end < width_ && JoinsLeft(end, y)) {
                ++end;
            }
            // The floor is the furthest a piece can go. Each cell then lowers the limit to the
            // free cells beneath it: with 3 free under one cell and 1 under the other, the piece
            // drops 1.
            int drop = y;
            for (int cx = x; cx < end; ++cx) {
                int free = 0;
                while (free < y && IsEmpty(cx, y - 1 - free)) {
                    ++free;
                }
                drop = std::min(drop, free);
            }
            if (drop == 0) {
                continue;
            }
            // The flags travel with the kinds, so the piece stays joined. The cells left behind
            // are empty, and the scan along this row skips them.
            for (int cx = x; cx < end; ++cx) {
                const int from = Index(cx, y);
                const int to = Index(cx, y - drop);
                kinds_[to] = kinds_[from];
                flags_[to] = flags_[from];
                kinds_[from] = 0;
                flags_[from] = 0;
            }
        }
    }
}

bool PuzzleBoard::HasRun() const {
    const auto matches = [this](int x, int y, std::int8_t kind) {
        return kind != 0 && !IsGarbage(x, y) && KindAt(x, y) == kind;
    };
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::int8_t kind = KindAt(x, y);
            if (kind == 0 || IsGarbage(x, y)) {
                continue;
            }
            // Looking right and up is enough, since the scan reaches every run at its leftmost or
            // lowest cell.
            if (x + 2 < width_ && matches(x + 1, y, kind) && matches(x + 2, y, kind)) {
                return true;
            }
            if (y + 2 < height_ && matches(x, y + 1, kind) && matches(x, y + 2, kind)) {
                return true;
            }
        }
    }
    return false;
}

bool PuzzleBoard::IsStuck() const {
    std::array<int, 256> byKind{};
    int blocks = 0;
    for (int i = 0; i < width_ * height_; ++i) {
        if (kinds_[i] != 0) {
            ++blocks;
            ++byKind[static_cast<std::uint8_t>(kinds_[i])];
        }
    }
    // An empty board is won, not stuck, though every count below would be under three.
    if (blocks == 0) {
        return false;
    }
    return blocks < 3 || std::ranges::all_of(byKind, [](int count) { return count < 3; });
}

namespace {
// The columns the blocks of one kind must travel, at least, to be removed: they go in groups of
// three or more, the blocks of a kind removed together in runs that touch, and such a group spans
// at most one column per block. The cheapest way to split sorted columns into groups takes
// neighbours together, so the split is searched over consecutive columns only.
int ColumnsToTravel(std::span<const int> sortedColumns) {
    const int n = static_cast<int>(sortedColumns.size());
    constexpr int NONE = 1 << 20;
    // best[i] is the least travel for the first i columns. With 0, 0, 0, 7, 7, 7, one group of six
    // costs 7 - 5 = 2, while two groups of three cost 0, so best[6] is 0.
    std::array<int, PuzzleBoard::MAX_CELLS + 1> best;
    best[0] = 0;
    for (int i = 1; i <= n; ++i) {
        best[i] = NONE;
        for (int j = 0; j + 3 <= i; ++j) {
            // One or two leading blocks cannot form a group, so no split may build on them.
            if (best[j] == NONE) {
                continue;
            }
            const int spread = sortedColumns[i - 1] - sortedColumns[j];
            best[i] = std::min(best[i], best[j] + std::max(0, spread - (i - j - 1)));
        }
    }
    return best[n];
}
}  // namespace

int PuzzleBoard::FewestSwapsToClear() const {
    if (IsCleared()) {
        return 0;
    }
    if (GarbageCells() > 0) {
        return 1;
    }
    // Columns of every block, kind by kind, in order.
    std::array<std::pair<std::int8_t, int>, MAX_CELLS> blocks;
    int count = 0;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            if (!IsEmpty(x, y)) {
                blocks[count++] = {KindAt(x, y), x};
            }
        }
    }
    // Sorting the pairs puts each kind's blocks side by side with their columns ascending, as
    // ColumnsToTravel needs.
    std::sort(blocks.begin(), blocks.begin() + count);
    std::array<int, MAX_CELLS> columns;
    int travel = 0;
    for (int first = 0; first < count;) {
        int last = first;
        while (last < count && blocks[last].first == blocks[first].first) {
            columns[last - first] = blocks[last].second;
            ++last;
        }
        const int n = last - first;
        // Without garbage no new blocks of this kind can appear, so one or two can never be
        // removed.
        if (n < 3) {
            return NEVER;
        }
        travel += ColumnsToTravel({columns.data(), static_cast<std::size_t>(n)});
        first = last;
    }
    // A swap moves two blocks one column each, so travel is halved and rounded up: 5 columns need
    // at least 3 swaps. Travel of 0 still gives 1, as blocks are left.
    return std::max(1, (travel + 1) / 2);
}

std::uint64_t PuzzleBoard::Hash() const {
    // FNV-1a over the cells, each kind with its flags.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // The size goes in first, so that equal cell sequences on a 2 by 3 and a 3 by 2 board hash
    // differently.
    mix(static_cast<std::uint8_t>(width_));
    mix(static_cast<std::uint8_t>(height_));
    for (int i = 0; i < width_ * height_; ++i) {
        mix(static_cast<std::uint8_t>(kinds_[i]));
        mix(flags_[i]);
    }
    return hash;
}

// Settles what equal hashes cannot prove, as different boards may share one.
bool PuzzleBoard::SameCells(const PuzzleBoard& other) const {
    const int n = width_ * height_;
    return width_ == other.width_ && height_ == other.height_ &&
           std::equal(kinds_.begin(), kinds_.begin() + n, other.kinds_.begin()) &&
           std::equal(flags_.begin(), flags_.begin() + n, other.flags_.begin());
}

std::string PuzzleBoard::ToString() const {
    static constexpr std::string_view DIGITS = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string text;
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const int kind = KindAt(x, y);
            // Garbage is tested first because its cells hold a kind id too and would otherwise
            // print as blocks.
            if (IsGarbage(x, y)) {
                text += JoinsLeft(x, y) ? '=' : '#';
            } else if (kind <= 0) {
                text += '.';
            } else {
                // Ids of 36 and up have no character of their own and print as '?'.
                text += kind < static_cast<int>(DIGITS.size()) ? DIGITS[kind] : '?';
            }
        }
        text += '\n';
    }
    return text;
}

}  // namespace Kel
