// The match controller's music requests, handed to the music player.
#pragma once

#include "orchestration/MatchMusic.h"

namespace Kel {

class MusicPlayerMatchMusic final : public MatchMusic {
public:
    void Stop() override;
    // A level type number outside the known ones plays as an objective level.
    void PlayGame(GameMode mode, int levelType) override;
    void Pause() override;
    void SetStress(int level) override;
    float MusicVolume() const override;
    void SetVolume(float volume) override;
};

}  // namespace Kel
