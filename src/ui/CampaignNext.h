// The ways into the campaign and on through it from the game-over panel, which the story decides:
// after the tutorial, the first level; after a won level, its ending dialogue, the next level, or
// the end of the story. The campaign provides it; the panel, below it, only asks.
#pragma once

#include <memory>

#include "orchestration/MatchLevel.h"

namespace Kel {

class CampaignNext {
public:
    virtual ~CampaignNext() = default;
    // After the tutorial. False when the first level cannot start (none, or a load runs).
    virtual bool Begin() = 0;
    // `finished`: the level just won.
    virtual void Continue(std::shared_ptr<const MatchLevel> finished) = 0;
};

}  // namespace Kel
