// The garbage breaker's release test and routine.
#include "powers/PowerGarbageBreaker.h"

#include "match/GridScript.h"

namespace Kel {

namespace {

// Sweeps the board from the bottom left and breaks garbage, with one shared test deciding both
// whether the power may be released and which cells it acts on. Once the sweep finishes or the
// board is over, the use is reported and ended.
bool Breakable(const Block* block) {
    return block != nullptr && !block->IsEmpty() && block->IsGarbage() && !block->IsConverting();
}

}  // namespace

bool PowerGarbageBreaker::CanUsePower(GridScript& /*driver*/, Grid& grid) {
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            if (Breakable(grid.Get(x, y))) {
                return true;
            }
        }
    }
    return false;
}

Engine::Routine PowerGarbageBreaker::UsePowerRoutine(GridScript* driver, Grid* grid) {
    driver->SetPowerCharge(0);
    for (int y = 0; y < grid->height && !driver->IsGameOver(); ++y) {
        for (int x = 0; x < grid->width && !driver->IsGameOver(); ++x) {
            // The rest of a broken piece is converting, and skipped.
            if (Block* block = grid->Get(x, y); Breakable(block)) {
                grid->BreakGarbage(block);
            }
            // Waits on cells without garbage too, so the sweep's pace does not depend on what it
            // finds.
            co_await PlayTime(driver, CELL_WAIT);
        }
    }
    RaisePowerUsed(MakeParams(*driver));
    EndPower(*driver);
}

}  // namespace Kel
