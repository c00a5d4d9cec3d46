// The time freeze's routine.
#include "powers/PowerTimeFreeze.h"

#include "match/GridScript.h"

namespace Kel {

// Spends the charge, applies the freeze settings, waits out DURATION, then reverts those settings;
// the power ends only after a further AFTER_THAW of play time on the thawed board.
Engine::Routine PowerTimeFreeze::UsePowerRoutine(GridScript* driver, Grid* grid) {
    driver->SetPowerCharge(0);
    driver->SetFreezeCombos(true);
    driver->SetGarbageCooldownSpeed(GARBAGE_SPEED);
    grid->Freeze(BOARD_FREEZE);
    RaisePowerUsed(MakeParams(*driver));
    co_await PlayTime(driver, DURATION);
    driver->SetFreezeCombos(false);
    driver->SetGarbageCooldownSpeed(1);
    grid->Warm();
    co_await PlayTime(driver, AFTER_THAW);
    EndPower(*driver);
}

}  // namespace Kel
