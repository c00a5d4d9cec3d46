// Line hider: conceals the colours of the two bottom rows and the preview rows of every opponent
// for HIDE_DURATION. The hidden blocks play as before; the user's own board is untouched.
#pragma once

#include "powers/Power.h"

namespace Kel {

class PowerLineHider : public Power {
public:
    static constexpr float CHARGE_MULTIPLICATOR = 1.1f;
    static constexpr float HIDE_DURATION = 3.5f;
    static constexpr float HIDE_SPEED = 1.0f;
    // Rows hidden from the lowest preview row up to this one.
    static constexpr int TOP_ROW = 1;

    PowerType Type() const override { return PowerType::LineHider; }
    float ChargeMultiplicator() const override { return CHARGE_MULTIPLICATOR; }

protected:
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;
    Engine::Routine UsePowerOnOpponentRoutine(GridScript* target, Grid* grid,
                                              PowerUseParams param) override;
};

}  // namespace Kel
