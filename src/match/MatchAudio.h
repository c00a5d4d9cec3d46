// The sounds a board asks for, by name: the sound bank's one-shots, the speed-up loop and the
// music's low-pass filter. Every call does nothing by default; the audio layer overrides them.
#pragma once

#include <string_view>

namespace Kel {

class MatchAudio {
public:
    virtual ~MatchAudio() = default;

    virtual void PlaySound(std::string_view /*name*/) {}
    virtual void PlayLoop(std::string_view /*name*/) {}
    virtual void StopLoop(std::string_view /*name*/) {}
    virtual bool IsLoopPlaying(std::string_view /*name*/) const { return false; }
    virtual void SetMusicLowpass(bool /*on*/) {}
};

}  // namespace Kel
