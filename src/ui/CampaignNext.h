// The way on from a won campaign level's game-over panel, which the story decides: the level's
// ending dialogue, the next level, or the end of the story. The campaign provides it; the panel,
// below it, only asks.
#pragma once

#include <memory>

#include "orchestration/MatchLevel.h"

namespace Kel {

class CampaignNext {
public:
    virtual ~CampaignNext() = default;
    // `finished`: the level just won.
    virtual void Continue(std::shared_ptr<const MatchLevel> finished) = 0;
};

}  // namespace Kel
