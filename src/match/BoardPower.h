// A player's power as the grid driver sees it: its kind, the factor on every charge gain, and its
// release on the board. The powers layer fills it in; a board whose player carries none charges
// with factor 1 and never releases.
#pragma once

#include "match/PowerType.h"

namespace Kel {

class Grid;
class GridScript;

class BoardPower {
public:
    virtual ~BoardPower() = default;

    virtual PowerType Type() const = 0;
    virtual float ChargeMultiplicator() const { return 1.0f; }
    // May it act now on this board, and act (emptying the gauge itself).
    virtual bool CanUsePower(GridScript& driver, Grid& grid) = 0;
    virtual void UsePower(GridScript& driver, Grid& grid) = 0;
};

}  // namespace Kel
