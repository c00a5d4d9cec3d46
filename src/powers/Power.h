// A player's special power: its kind with the kind's charge multiplier and reach, and the seam
// through which the match controller hears of a use and passes it on to the opponents' boards.
// One per player that carries a power, made when the match starts; the match controller and the
// player's board reach the same object. What each kind does to the blocks is the kind's own: a
// kind whose effect is not there yet charges its gauge but refuses its release.
#pragma once

#include <memory>
#include <string>

#include "match/BoardPower.h"
#include "powers/PowerUseParams.h"
#include "support/Event.h"

namespace Kel {

class Power : public BoardPower {
public:
    // None for None; none with the error "Unknown power " + the kind's name (or number) for
    // UNUSED and values outside the table.
    static std::unique_ptr<Power> Create(PowerType type);
    // The member name ("TimeFreeze"), or the number of a value outside the table.
    static std::string NameOf(PowerType type);

    PowerType Type() const override { return type_; }
    float ChargeMultiplicator() const override;
    // "power_" + the lower-case kind name.
    std::string Sound() const;

    bool CanUsePower(GridScript& driver, Grid& grid) override;
    void UsePower(GridScript& driver, Grid& grid) override;
    // Only the powers that act on the opponents' boards reach them.
    virtual bool CanUseOnOpponent(GridScript& target, Grid& grid);
    // The kind's side effect on one opponent's board, which the controller calls for every
    // opponent still in the match that CanUseOnOpponent accepts; none until the kind has one.
    virtual void UsePowerOnOpponent(const PowerUseParams& param, GridScript& target, Grid& grid);

    // Raised by a use, when the kind's effect says, for the match controller.
    Event<Power&, const PowerUseParams&> OnPowerUsed;
    void RaisePowerUsed(const PowerUseParams& param) { OnPowerUsed.Raise(*this, param); }

protected:
    explicit Power(PowerType type) : type_(type) {}

private:
    PowerType type_;
};

}  // namespace Kel
