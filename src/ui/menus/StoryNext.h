// The campaign's first level after the tutorial, as the map launches it; and the way on after a
// won level: the level's ending dialogue when it has one, then the next level through the
// campaign's launcher (which plays its opening dialogue, after a loading screen of its world when
// an ending dialogue came first), or, after the last level of the story's last world, the end
// cutscene and the menu.
#pragma once

#include <memory>

#include "ui/CampaignNext.h"

namespace Kel {

class StoryNext final : public CampaignNext {
public:
    bool Begin() override;
    void Continue(std::shared_ptr<const MatchLevel> finished) override;
};

}  // namespace Kel
