// Rare block spawner: drops four blocks of the rarest colour (the one dealt last as the levels
// rise) into the top rows of every opponent. The user's own board is untouched.
#pragma once

#include "powers/Power.h"

namespace Kel {

class IBlockFactory;

class PowerRareBlockSpawner : public Power {
public:
    static constexpr float CHARGE_MULTIPLICATOR = 1.15f;
    static constexpr int COUNT = 4;
    static constexpr float DELAY = 0.2f;
    // Past every level a kind may start at.
    static constexpr int ANY_LEVEL = 99;

    PowerType Type() const override { return PowerType::RareBlockSpawner; }
    float ChargeMultiplicator() const override { return CHARGE_MULTIPLICATOR; }

    // Among the normal kinds dealt at any level on any width, the one with the highest minLevel
    // (the first in the bank's order on a tie); none when the bank has no normal kind.
    static const BlockDefinition* RareKind(IBlockFactory& factory);

protected:
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;
    Engine::Routine UsePowerOnOpponentRoutine(GridScript* target, Grid* grid,
                                              PowerUseParams param) override;
};

}  // namespace Kel
