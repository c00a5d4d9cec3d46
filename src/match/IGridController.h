// What the grid driver asks of the controller of its player: the power it carries, the rumble of
// its input device and the unlocking of achievements for its user. Every call does nothing by
// default, so a board without a controller (tests, previews) plays on.
#pragma once

#include <string_view>

namespace Kel {

class BoardPower;

class IGridController {
public:
    virtual ~IGridController() = default;

    // The power the player carries; none without one.
    virtual BoardPower* CarriedPower() { return nullptr; }

    // Strength of the left and right motors (0 to 1) for that many seconds.
    virtual void Vibrate(float /*left*/, float /*right*/, float /*seconds*/) {}
    // Fire and forget; id is the achievement's member name ("Combo10").
    virtual void UnlockAchievement(std::string_view /*id*/) {}
};

}  // namespace Kel
