// A named list of sprite frames shown at a fixed rate, once or looping.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace Kel::Engine {

struct SpriteAnimation {
    static constexpr float DEFAULT_FRAME_RATE = 12.0f;

    std::string name;
    std::vector<Sprite> frames;
    // Frames per second.
    float frameRate = DEFAULT_FRAME_RATE;
    bool loop = false;

    // Seconds of one pass; zero without frames or with a non-positive rate.
    float Duration() const {
        return frameRate > 0 ? static_cast<float>(frames.size()) / frameRate : 0.0f;
    }
};

}  // namespace Kel::Engine
