// Audio without output: each tick moves the voices on by exactly one tick of frames, so clips end,
// loops wrap and play positions advance as they would with a sound card. Deterministic.
#pragma once

#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/TickFrames.h"

namespace Kel::Engine {

class HeadlessAudio final : public AudioOutput {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 48000;

    explicit HeadlessAudio(int sampleRate = DEFAULT_SAMPLE_RATE);

    Mixer& GetMixer() override { return mixer_; }
    void AdvanceTick() override;
    bool IsSilent() const override { return true; }

private:
    Mixer mixer_;
    TickFrames tickFrames_;
};

}  // namespace Kel::Engine
