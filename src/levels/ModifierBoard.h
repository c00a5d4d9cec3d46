// What the modifiers share about a board: its visible cells in order, which blocks they may
// change, the source of its kinds, and their random draws (the match's global generator, so a
// match with modifiers plays the same from the same seed).
#pragma once

#include <vector>

#include "board/Block.h"
#include "board/IBlockFactory.h"
#include "match/GridScript.h"
#include "support/Random.h"

namespace Kel {

struct ModifierBoard {
    // Every cell of the field, columns from the left, each from the bottom row up.
    template <class Visit>
    static void ForEachVisible(GridScript& board, Visit visit) {
        const Grid* grid = board.TheGrid();
        if (grid == nullptr) {
            return;
        }
        for (int x = 0; x < grid->width; ++x) {
            for (int y = 0; y < grid->height; ++y) {
                if (Block* block = grid->Get(x, y)) {
                    visit(*block);
                }
            }
        }
    }

    // A coloured block at rest in the game: not empty, not garbage, not on its way out.
    static bool IsPlainBlock(const Block& block) {
        return !block.IsEmpty() && !block.IsGarbage() && !block.IsBeingRemoved();
    }

    // The board's kinds: its own factory, else the block bank's; none without either.
    static IBlockFactory* FactoryOf(const GridScript& board);

    template <class T>
    static void ShuffleInPlace(std::vector<T>& items) {
        Random& random = Random::Global();
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }
};

}  // namespace Kel
