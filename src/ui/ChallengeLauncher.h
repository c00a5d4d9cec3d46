// The way on from a random challenge's game-over panel: a new challenge at the next difficulty.
// The menus provide it (they own the challenge screen and its difficulty); the panel, below them,
// only asks.
#pragma once

namespace Kel {

class ChallengeLauncher {
public:
    virtual ~ChallengeLauncher() = default;
    // False when no challenge can start now (no generator, or another load runs).
    virtual bool LaunchNext() = 0;
};

}  // namespace Kel
