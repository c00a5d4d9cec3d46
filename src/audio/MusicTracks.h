// The four music tracks the player chooses from. The stress track runs in step with the game
// track (same tempo and length), so the two can cross-fade at any moment.
#pragma once

#include "engine/audio/Clip.h"

namespace Kel {

struct MusicTracks {
    Engine::ClipPtr menuMusic;
    Engine::ClipPtr gameMusic;
    Engine::ClipPtr gameStressMusic;
    Engine::ClipPtr puzzleMusic;
};

}  // namespace Kel
