// The bomb's routine.
#include "powers/PowerBomb.h"

#include <algorithm>
#include <utility>

#include "match/GridScript.h"

namespace Kel {

// Empties the gauge, sweeps the bottom rows while collecting the kinds removed, then reports the
// use and ends it, even when game over cuts the sweep short.
Engine::Routine PowerBomb::UsePowerRoutine(GridScript* driver, Grid* grid) {
    driver->SetPowerCharge(0);
    std::vector<const BlockDefinition*> destroyed;
    for (int y = 0; y < std::min(ROWS, grid->height) && !driver->IsGameOver(); ++y) {
        for (int x = 0; x < grid->width && !driver->IsGameOver(); ++x) {
            Block* block = grid->Get(x, y);
            if (block != nullptr && block->IsDestructable()) {
                // Recorded before the block is emptied, while its definition is still the
                // destroyed kind.
                destroyed.push_back(block->Definition());
                block->EmptyWithAnimation(0, 1);
            }
            co_await PlayTime(driver, CELL_WAIT);
        }
        co_await PlayTime(driver, ROW_WAIT);
    }
    RaisePowerUsed(MakeParams(*driver, std::move(destroyed)));
    EndPower(*driver);
}

}  // namespace Kel
