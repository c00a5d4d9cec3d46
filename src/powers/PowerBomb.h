// Bomb: clears the three bottom rows of the user's board, cell by cell from the bottom left. The
// removal is no combo: it scores, charges and sends nothing, and the blocks above fall.
#pragma once

#include "powers/Power.h"

namespace Kel {

class PowerBomb : public Power {
public:
    static constexpr int ROWS = 3;
    static constexpr float CELL_WAIT = 0.015f;
    static constexpr float ROW_WAIT = 0.03f;

    PowerType Type() const override { return PowerType::Bomb; }
    bool CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) override { return false; }

protected:
    // Hands on the kinds it destroyed, in the order it destroyed them.
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;
};

}  // namespace Kel
