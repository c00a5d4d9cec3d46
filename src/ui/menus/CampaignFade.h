// The campaign map's one fade: a canvas group's alpha to a value, on real time (the menus run
// whatever the time scale), dying with the group's node.
#pragma once

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Kel {

inline Engine::Tween CampaignFade(Engine::CanvasGroup& group, float to, float seconds) {
    return Engine::Tween::To<float>([&group] { return group.alpha; },
                                    [&group](float a) { group.alpha = a; }, to, seconds)
        .SetUpdate(true)
        .SetLink(group.node().Watch());
}

}  // namespace Kel
