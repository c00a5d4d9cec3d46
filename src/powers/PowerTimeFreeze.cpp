// The time freeze's routine.
#include "powers/PowerTimeFreeze.h"

#include "match/GridScript.h"

namespace Kel {

Engine::Routine PowerTimeFreeze::UsePowerRoutine(GridScript* driver, Grid* grid) {
    driver->SetPowerCharge(0);
    driver->SetFreezeCombos(true);
    driver->SetGarbageCooldownSpeed(GARBAGE_SPEED);
    grid->Freeze(BOARD_FREEZE);
    RaisePowerUsed(MakeParams(*driver));
    co_await Engine::Wait(DURATION);
    driver->SetFreezeCombos(false);
    driver->SetGarbageCooldownSpeed(1);
    grid->Warm();
    co_await Engine::Wait(AFTER_THAW);
    EndPower(*driver);
}

}  // namespace Kel
