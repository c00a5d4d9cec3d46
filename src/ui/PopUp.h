// The short-lived combo and chain pop-ups: a text that grows in while it rises over the board,
// then fades and goes away. They live in the world, so the board's own camera draws them.
#pragma once

#include <string>

#include "engine/Node.h"
#include "support/Math.h"

namespace Kel {

class PopUp {
public:
    static constexpr float RISE = 0.3f;
    static constexpr float RISE_DURATION = 0.75f;
    static constexpr float GROW_DURATION = 0.42f;
    static constexpr float FADE_WAIT = 0.21f;
    static constexpr float FADE_DURATION = 0.65f;
    // From the spawn to the node's destruction.
    static constexpr float LIFETIME = GROW_DURATION + FADE_WAIT + FADE_DURATION;
    // Drawn above the blocks and their highlights.
    static constexpr int SORTING_ORDER = 200;

    // A child of parent at that world position (parent sits at the world's origin).
    static Engine::Node& Spawn(Engine::Node& parent, const std::string& name, std::string text,
                               float fontSize, Color color, Vec3 position);
};

}  // namespace Kel
