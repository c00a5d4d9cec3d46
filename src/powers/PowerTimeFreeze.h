// Time freeze: for DURATION the user's board neither rises nor counts down to game over, finds no
// combo and lets its incoming garbage creep at a hundredth of its pace. The player keeps swapping;
// the combos prepared meanwhile are found as soon as it ends.
#pragma once

#include "powers/Power.h"

namespace Kel {

class PowerTimeFreeze : public Power {
public:
    static constexpr float DURATION = 5.0f;
    // Longer than any freeze: the thaw at the end undoes it.
    static constexpr float BOARD_FREEZE = 99.0f;
    static constexpr float GARBAGE_SPEED = 0.01f;
    static constexpr float AFTER_THAW = 0.25f;

    PowerType Type() const override { return PowerType::TimeFreeze; }
    bool CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) override { return false; }

protected:
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;
};

}  // namespace Kel
