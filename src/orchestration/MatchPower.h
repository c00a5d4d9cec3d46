// A player's power as the match controller sees it: it announces its use, and may then act on
// the opponents' boards. The powers layer fills it in; without it no player carries one.
#pragma once

#include "support/Event.h"

namespace Kel {

class GridScript;

class MatchPower {
public:
    virtual ~MatchPower() = default;

    virtual bool CanUseOnOpponent(GridScript& /*opponent*/) { return false; }
    virtual void UsePowerOnOpponent(GridScript& /*opponent*/) {}

    Event<MatchPower&> OnPowerUsed;
};

}  // namespace Kel
