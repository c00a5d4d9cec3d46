// Simplificator: recolours every block of the board's most frequent colour into the other
// colours, each block avoiding its neighbours' colours where it can. A board of two colours or
// fewer only loses its charge.
#pragma once

#include <span>
#include <vector>

#include "powers/Power.h"

namespace Kel {

class Block;

class PowerSimplificator : public Power {
public:
    static constexpr float CHARGE_MULTIPLICATOR = 1.3f;
    static constexpr float CELL_WAIT = 0.005f;
    static constexpr float AFTER_WAIT = 0.1f;

    PowerType Type() const override { return PowerType::Simplificator; }
    float ChargeMultiplicator() const override { return CHARGE_MULTIPLICATOR; }
    bool CanUseOnOpponent(GridScript& /*target*/, Grid& /*grid*/) override { return false; }

    // The colours kept: the visible cells' kinds (garbage, empty and vanishing cells left out)
    // in the order first met, columns from the left and each from the bottom, less the most
    // frequent (on a tie, the last met among the most frequent); one at least.
    static std::vector<const BlockDefinition*> KeptKinds(const Grid& grid);

protected:
    // Hands on the colours it kept.
    Engine::Routine UsePowerRoutine(GridScript* driver, Grid* grid) override;

private:
    static const BlockDefinition* NewKind(const Grid& grid, const Block& block,
                                          std::span<const BlockDefinition* const> kept);
};

}  // namespace Kel
