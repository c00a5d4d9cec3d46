// Garbage breaker: breaks every garbage piece of the user's board, as a combo beside it would. It
// can only be released while the board holds garbage.
#pragma once

#include "powers/Power.h"

namespace Kel {

class PowerGarbageBreaker : public Power {
public:
    static constexpr float CHARGE_MULTIPLICATOR = 0.75f;
    static constexpr float CELL_WAIT = 0.015f;

    PowerType Type() const override { return PowerType::GarbageBreaker; }
    float ChargeMultiplicator() const override { return CHARGE_MULTIPLICATOR; }
    // A visible cell holds garbage that is not already breaking.
    bool CanUsePower(GridScript& driver, Grid& grid) override;
    bool CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) override { return false; }

protected:
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;
};

}  // namespace Kel
