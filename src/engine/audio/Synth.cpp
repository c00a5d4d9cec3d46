// Wave generation and envelopes for sounds made in code.
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/Random.h"

namespace Kel::Engine::Synth {

// Builds sounds as plain mono sample vectors: Tone generates a wave, Shape scales it in place by
// an envelope, and MakeClip hands the samples over to a clip. Zero or negative seconds give an
// empty vector, which Shape leaves alone. Only noise draws from the random generator, one number
// per sample.
std::vector<float> Tone(Wave wave, float frequency, float seconds, int sampleRate, float amplitude,
                        std::uint64_t seed) {
    const auto frames = static_cast<std::size_t>(
        std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate)));
    std::vector<float> samples(frames);
    Random random(seed);
    for (std::size_t i = 0; i < frames; ++i) {
        // The phase from the frame index, not a running sum, so long tones do not drift.
        const double cycles = static_cast<double>(i) * frequency / sampleRate;
        // At 440 Hz and 48000 Hz, sample 150 is 1.375 cycles in, so the phase is 0.375 and a
        // square wave is still high.
        const double phase = cycles - std::floor(cycles);
        double value = 0.0;
        switch (wave) {
            case Wave::Sine:
                value = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Wave::Square:
                value = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Wave::Noise:
                value = random.NextDouble() * 2.0 - 1.0;
                break;
        }
        samples[i] = static_cast<float>(value * amplitude);
    }
    return samples;
}

void Shape(std::vector<float>& samples, int sampleRate, const Envelope& envelope) {
    const double count = static_cast<double>(samples.size());
    const double attackEnd = std::max(0.0f, envelope.attack) * static_cast<double>(sampleRate);
    const double decayEnd =
        attackEnd + std::max(0.0f, envelope.decay) * static_cast<double>(sampleRate);
    // The release never cuts into attack or decay. With 25 samples, a decay ending at 20 and a
    // 10-sample release, it starts at 20, not 15, and is squeezed into 5 samples.
    const double releaseStart = std::max(
        decayEnd, count - std::max(0.0f, envelope.release) * static_cast<double>(sampleRate));
    const double sustain = envelope.sustain;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double at = static_cast<double>(i);
        double level = sustain;
        if (at < attackEnd) {
            level = at / attackEnd;
        } else if (at < decayEnd) {
            level = 1.0 + (sustain - 1.0) * (at - attackEnd) / (decayEnd - attackEnd);
        }
        // The second test avoids dividing by zero when no samples are left for a release. In the
        // example above, the last sample gets (25 - 24) / 5 = 0.2 of its level, not zero.
        if (at >= releaseStart && count > releaseStart) {
            level *= (count - at) / (count - releaseStart);
        }
        samples[i] = static_cast<float>(samples[i] * level);
    }
}

ClipPtr MakeClip(std::string name, std::vector<float> samples, int sampleRate) {
    return Clip::Create(std::move(name), 1, sampleRate, std::move(samples));
}

}  // namespace Kel::Engine::Synth
