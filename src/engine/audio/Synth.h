// Sounds made in code: plain waves and noise, shaped by an envelope and turned into clips. The
// game builds its effects from these, and tests use them as known signals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"

namespace Kel::Engine::Synth {

enum class Wave { Sine, Square, Noise };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
};

// `seconds` of a wave at `frequency` (ignored for noise) and peak `amplitude`, mono. Noise draws
// from a generator seeded with `seed`, so the same call gives the same samples.
std::vector<float> Tone(Wave wave, float frequency, float seconds, int sampleRate,
                        float amplitude = 1.0f, std::uint64_t seed = 1);

// Multiplies the samples by the envelope; the release ends at the last sample.
void Shape(std::vector<float>& samples, int sampleRate, const Envelope& envelope);

// A mono clip of the samples (null, with a warning, when they cannot form a clip).
ClipPtr MakeClip(std::string name, std::vector<float> samples, int sampleRate);

}  // namespace Kel::Engine::Synth
