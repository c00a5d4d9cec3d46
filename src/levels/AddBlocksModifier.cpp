// Dropping extra blocks on every board.
#include "levels/AddBlocksModifier.h"

#include <algorithm>

#include "levels/ModifierBoard.h"
#include "match/GridScript.h"

namespace Kel {

namespace {

// The column of the next block from a random draw x and the previous block's column p (-2
// before the first): a draw next to p falls into p's column.
int NextColumn(int x, int p, int width) {
    // With the previous column 3, a draw of 4 gives 3 here and a draw of 2 gives 3 below. The
    // starting value -2 is next to no column, so the first draw stands.
    if (x - p == 1) {
        return x - 1 < 0 ? width - 1 : x - 1;
    }
    if (p == x + 1) {
        return x + 1 >= width ? 0 : x + 1;
    }
    return x;
}

// The colours are taken by value because the routine goes on after Drop has returned; the board is
// only pointed to and must outlive it.
Engine::Routine DropBlocks(GridScript* board, int count,
                           std::vector<const BlockDefinition*> colors) {
    Random& random = Random::Global();
    int previous = -2;
    for (int n = 0; n < count; ++n) {
        // Asked for again for each block, since the board may have changed during the wait;
        // without a grid the whole drop ends.
        const Grid* grid = board->TheGrid();
        if (grid == nullptr) {
            co_return;
        }
        for (int y = grid->height - 1; y >= 0; --y) {
            // The column is drawn anew for each row, from the highest down, so a taken cell moves
            // the search to another row and usually another column. If no row has room, this block
            // is lost but still counts.
            const int x = NextColumn(random.Range(0, grid->width - 1), previous, grid->width);
            Block* block = grid->Get(x, y);
            if (block == nullptr || !block->IsEmpty() || block->IsConverting()) {
                continue;
            }
            const BlockDefinition* kind = nullptr;
            if (!colors.empty()) {
                kind = colors[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(colors.size())))];
            } else if (IBlockFactory* factory = ModifierBoard::FactoryOf(*board)) {
                kind = factory->GetRandomNormal(board->SpeedLevel(), grid->width, nullptr, {});
            }
            // Without forced colours or a factory there is nothing to place, so this block is
            // given up.
            if (kind == nullptr) {
                break;
            }
            block->SetDefinition(kind, true);
            block->SetFallPosition(AddBlocksModifier::DROP_HEIGHT);
            previous = x;
            break;
        }
        co_await Engine::Wait(AddBlocksModifier::BLOCK_INTERVAL);
    }
}

}  // namespace

void AddBlocksModifier::Initialize(ModifierMatch& game) {
    Modifier::Initialize(game);
    // The first drop is due after half a period: with a cooldown of 10, after 5 seconds.
    currentCooldown = settings.cooldown * 0.5f;
}

void AddBlocksModifier::Update(ModifierMatch& game) {
    Modifier::Update(game);
    if (!PeriodElapsed(game, currentCooldown, settings.cooldown)) {
        return;
    }
    for (int i = 0; i < game.BoardCount(); ++i) {
        Drop(game.Board(i));
    }
}

void AddBlocksModifier::Drop(GridScript& board) const {
    std::vector<const BlockDefinition*> colors;
    // Null entries are dropped first, so a list of nothing but nulls counts as no forced colours.
    std::ranges::copy_if(settings.forceColors, std::back_inserter(colors),
                         [](const BlockDefinition* kind) { return kind != nullptr; });
    board.StartRoutine(DropBlocks(&board, settings.blockCount, std::move(colors)));
}

}  // namespace Kel
