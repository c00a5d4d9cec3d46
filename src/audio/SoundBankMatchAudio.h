// The boards' sounds and the speed-up's low-pass, handed to the scene's sound bank and the music
// player. Holds nothing itself: with no bank or player the calls do nothing.
#pragma once

#include "match/MatchAudio.h"

namespace Kel {

class SoundBankMatchAudio final : public MatchAudio {
public:
    void PlaySound(std::string_view name) override;
    void PlayLoop(std::string_view name) override;
    void StopLoop(std::string_view name) override;
    bool IsLoopPlaying(std::string_view name) const override;
    void SetMusicLowpass(bool on) override;
};

}  // namespace Kel
