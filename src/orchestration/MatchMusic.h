// The match's music: its start, pause and stress layer, and the volume ramp of the pause. Every
// call does nothing by default; the audio layer overrides them.
#pragma once

#include "orchestration/GameMode.h"

namespace Kel {

class MatchMusic {
public:
    virtual ~MatchMusic() = default;

    // The menu music stops when the match scene starts.
    virtual void Stop() {}
    // levelType: the level's type number, 0 without a level.
    virtual void PlayGame(GameMode /*mode*/, int /*levelType*/) {}
    virtual void Pause() {}
    virtual void SetStress(int /*level*/) {}
    // The save's music volume, the ramp's reference.
    virtual float MusicVolume() const { return 1.0f; }
    virtual void SetVolume(float /*volume*/) {}
};

}  // namespace Kel
