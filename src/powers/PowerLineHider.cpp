// The line hider's routines.
#include "powers/PowerLineHider.h"

#include "match/GridScript.h"

namespace Kel {

// The user's side only empties the gauge and reports the use; the hiding runs on each target's
// board, column by column from the preview rows up.
Engine::Routine PowerLineHider::UsePowerRoutine(GridScript* driver, Grid* /*grid*/) {
    driver->SetPowerCharge(0);
    RaisePowerUsed(MakeParams(*driver));
    co_await Engine::NextFrame();
    EndPower(*driver);
}

Engine::Routine PowerLineHider::UsePowerOnOpponentRoutine(GridScript* target, Grid* grid,
                                                          PowerUseParams /*param*/) {
    for (int x = 0; x < grid->width && !target->IsGameOver(); ++x) {
        // With one preview line, y takes -1, 0 and 1.
        for (int y = -grid->previewLines; y <= TOP_ROW && !target->IsGameOver(); ++y) {
            co_await UntilPlaying(target);
            BlockView* view = target->Get(x, y);
            const Block* block = view != nullptr ? view->GetBlock() : nullptr;
            if (block != nullptr && !block->IsEmpty() && !block->IsGarbage()) {
                view->Hide(HIDE_DURATION, HIDE_SPEED);
                // One block per frame; the side effect ends after the last Hide call, without
                // waiting out HIDE_DURATION.
                co_await Engine::EndOfFrame();
            }
        }
    }
    EndPowerOnOpponent(*target);
}

}  // namespace Kel
