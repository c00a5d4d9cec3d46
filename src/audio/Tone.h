// One synthesized note: a wave gliding between two pitches, softened by a low-pass and shaped by
// an envelope. Both the sound effects and the music are sums of these.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"

namespace Kel {

enum class ToneWave { Sine, Triangle, Square, Noise };

struct Tone {
    ToneWave wave = ToneWave::Sine;
    // Hertz at the start and at the end (an exponential glide); 0 at the end holds the start.
    float frequency = 440.0f;
    float endFrequency = 0.0f;
    float seconds = 0.1f;
    float amplitude = 0.5f;
    Engine::Synth::Envelope envelope;
    // One-pole low-pass cut-off in hertz; 0 leaves the wave as it is.
    float lowpass = 0.0f;
    // Noise is drawn from a generator with this seed, so a tone always renders the same.
    std::uint64_t seed = 1;

    std::vector<float> Render(int sampleRate) const;
    // Adds the rendered tone into `buffer` from frame `start`. With `wrap`, frames past the end go
    // on at the beginning, so a looped piece has no gap or click at its seam.
    void MixInto(std::vector<float>& buffer, std::int64_t start, int sampleRate, bool wrap) const;

    // Scales a sum of tones down, when needed, so no sample goes beyond `peak`.
    static void LimitPeak(std::vector<float>& samples, float peak);
};

}  // namespace Kel
