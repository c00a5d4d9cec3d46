// The named animations of a block as lists of poses: which frames each shows, how fast and
// whether it loops.
#pragma once

#include <string>
#include <vector>

#include "art/BlockPose.h"

namespace Kel {

struct BlockAnimationPlan {
    std::string name;
    float frameRate = 12.0f;
    bool loop = false;
    std::vector<BlockPose> frames;

    // Every animation a normal block plays. Its first is "default", the rest state.
    static const std::vector<BlockAnimationPlan>& Normal();
    // The animations of garbage cells: the rest state and the idle looks.
    static const std::vector<BlockAnimationPlan>& Garbage();
};

}  // namespace Kel
