// What the grid driver asks of the controller of its player: the power it carries, the rumble of
// its input device and the unlocking of achievements for its user. Every call does nothing by
// default, so a board without a controller (tests, previews) plays on.
#pragma once

#include <string_view>

namespace Kel {

class Grid;
class GridScript;

class IGridController {
public:
    virtual ~IGridController() = default;

    // The carried power: may it act now, and act (it empties the gauge itself).
    virtual bool CanUsePower(GridScript& /*driver*/, Grid& /*grid*/) { return false; }
    virtual void UsePower(GridScript& /*driver*/, Grid& /*grid*/) {}
    // Factor on every charge gain of the carried power.
    virtual float PowerChargeMultiplicator() const { return 1.0f; }

    // Strength of the left and right motors (0 to 1) for that many seconds.
    virtual void Vibrate(float /*left*/, float /*right*/, float /*seconds*/) {}
    // Fire and forget; id is the achievement's member name ("Combo10").
    virtual void UnlockAchievement(std::string_view /*id*/) {}
};

}  // namespace Kel
