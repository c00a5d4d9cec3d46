// Hiding blocks on every board.
#include "levels/HideBlocksModifier.h"

#include <cmath>

#include "levels/ModifierBoard.h"
#include "match/GridScript.h"

namespace Kel {

// Covers a share of the blocks on each board of a match, again and again. Initialize starts the
// countdown at half the wait, so the first hiding is due sooner than the later ones. Update hands
// that countdown to PeriodElapsed and, once a period is up, runs Hide on each board in turn.
void HideBlocksModifier::Initialize(ModifierMatch& game) {
    Modifier::Initialize(game);
    currentCooldown = settings.wait * 0.5f;
}

void HideBlocksModifier::Update(ModifierMatch& game) {
    Modifier::Update(game);
    // Without a life left it hides nothing, so a duration of 0 or less leaves it idle.
    if (ttl <= 0 || !PeriodElapsed(game, currentCooldown, settings.wait)) {
        return;
    }
    for (int i = 0; i < game.BoardCount(); ++i) {
        Hide(game.Board(i));
    }
}

void HideBlocksModifier::Hide(GridScript& board) const {
    const Grid* grid = board.TheGrid();
    if (grid == nullptr) {
        return;
    }
    int blocks = 0;
    ModifierBoard::ForEachVisible(board, [&](const Block& b) { blocks += b.IsEmpty() ? 0 : 1; });
    // Rounded up, so a small share still hides something: 0.1 of 12 blocks is 1.2, hence 2.
    const int wanted =
        static_cast<int>(std::ceil(settings.gridHidePercent * static_cast<float>(blocks)));
    Random& random = Random::Global();
    int hidden = 0;
    // Random cells may hold no plain block or one already hidden, so the tries are bounded: 240 on
    // a 6 x 10 board. Fewer than `wanted` may end up hidden.
    for (int attempt = 0;
         hidden < wanted && attempt < grid->width * grid->height * ATTEMPTS_PER_CELL; ++attempt) {
        const int x = random.Range(0, grid->width);
        const int y = random.Range(0, grid->height);
        BlockView* view = board.Get(x, y);
        if (view == nullptr || view->IsHidden()) {
            continue;
        }
        const Block* block = view->GetBlock();
        if (block == nullptr || !ModifierBoard::IsPlainBlock(*block)) {
            continue;
        }
        view->Hide(settings.hideDuration, 1);
        ++hidden;
    }
}

}  // namespace Kel
