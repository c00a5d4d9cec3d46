// One change the main thread asks of the mixer. Commands travel to the audio thread in order and
// are applied at the start of the next buffer.
#pragma once

#include <cstdint>

#include "engine/audio/AudioGroup.h"

namespace Kel::Engine {

class Clip;

struct MixerCommand {
    enum class Type : std::uint8_t {
        ResetVoice,  // back to a fresh, stopped voice without a clip, routed to `group`
        SetClip,     // stops the voice and rewinds it
        Play,
        Pause,
        UnPause,
        Stop,
        SetTime,  // `value` in seconds
        SetVolume,
        SetPitch,
        SetLoop,  // `value` is 0 or 1
        SetGroup,
        SetGroupVolume,  // `value` is a linear gain for `group`
        SetLowpass,      // `value` in hertz
    };

    Type type = Type::Stop;
    int voice = 0;
    AudioGroup group = AudioGroup::Music;
    // The main thread keeps the clip alive until the audio thread has applied later commands.
    const Clip* clip = nullptr;
    double value = 0.0;
    std::uint64_t sequence = 0;
};

}  // namespace Kel::Engine
