// One drawn frame of a block: the face's expression and how the body is moved. Equal poses are
// drawn once and shared by every animation that shows them.
#pragma once

#include "support/Math.h"

namespace Kel {

enum class BlockEyes {
    Open,      // eyeOpen says how far
    Closed,    // asleep or mid-blink: curved lids
    Happy,     // ^ ^
    Squeezed,  // > <
};

enum class BlockMouth {
    Smile,
    Grin,  // wide open and happy
    Gasp,  // an open O
    Small,
};

struct BlockPose {
    BlockEyes eyes = BlockEyes::Open;
    float eyeOpen = 1.0f;
    float eyeSize = 1.0f;
    float pupilSize = 1.0f;
    // Where the pupils look, -1 to 1 on each axis (x to the right, y down).
    Vec2 gaze{};
    BlockMouth mouth = BlockMouth::Smile;
    bool worried = false;
    bool sweat = false;
    // Body motion in cell halves: an offset, a squash about the bottom edge and a tilt in
    // radians. Garbage cells ignore it so the cells of a piece stay joined.
    Vec2 offset{};
    Vec2 squash{1.0f, 1.0f};
    float tilt = 0.0f;
    // Towards white, 0 to 1.
    float flash = 0.0f;
    // Explosion progress: 0 whole, 1 gone.
    float burst = 0.0f;

    constexpr bool operator==(const BlockPose&) const = default;
};

}  // namespace Kel
