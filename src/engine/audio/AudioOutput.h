// What every audio back end offers the engine: the mixer to play through, and a tick hook. With a
// device, sound is pulled by the device's thread; without one, AdvanceTick moves the voices on by
// one tick's worth of frames, so play states and positions behave the same either way.
#pragma once

#include "engine/audio/Mixer.h"

namespace Kel::Engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual Mixer& GetMixer() = 0;
    // Once per tick, on the main thread.
    virtual void AdvanceTick() = 0;
    // True when nothing reaches a speaker.
    virtual bool IsSilent() const = 0;
};

}  // namespace Kel::Engine
