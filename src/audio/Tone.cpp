// Oscillators, glide, low-pass and envelope of one note.
#include "audio/Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/Random.h"

namespace Kel {

namespace {
double WaveAt(ToneWave wave, double phase, Random& random) {
    switch (wave) {
        case ToneWave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case ToneWave::Triangle:
            return 1.0 - 4.0 * std::abs(phase - 0.5);
        case ToneWave::Square:
            return phase < 0.5 ? 1.0 : -1.0;
        case ToneWave::Noise:
            return random.NextDouble() * 2.0 - 1.0;
    }
    return 0.0;
}
}  // namespace

std::vector<float> Tone::Render(int sampleRate) const {
    const auto frames = static_cast<std::size_t>(
        std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate)));
    std::vector<float> samples(frames);
    const double ratio = endFrequency > 0.0f ? endFrequency / frequency : 1.0;
    // An exponential glide multiplies the pitch by the same factor every frame.
    const double glide = frames > 0 ? std::pow(ratio, 1.0 / static_cast<double>(frames)) : 1.0;
    double hertz = frequency;
    // Without a filter the smoothing factor is 1, so the output is the wave itself.
    const double smoothing =
        lowpass > 0.0f ? 1.0 - std::exp(-2.0 * std::numbers::pi * lowpass / sampleRate) : 1.0;
    Random random(seed);
    double phase = 0.0;
    double filtered = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        filtered += smoothing * (WaveAt(wave, phase, random) - filtered);
        samples[i] = static_cast<float>(filtered * amplitude);
        phase += hertz / sampleRate;
        phase -= std::floor(phase);
        hertz *= glide;
    }
    Engine::Synth::Shape(samples, sampleRate, envelope);
    return samples;
}

void Tone::MixInto(std::vector<float>& buffer, std::int64_t start, int sampleRate,
                   bool wrap) const {
    const std::vector<float> samples = Render(sampleRate);
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (size == 0) {
        return;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        std::int64_t at = start + static_cast<std::int64_t>(i);
        if (at >= size) {
            if (!wrap) {
                return;
            }
            at %= size;
        }
        buffer[static_cast<std::size_t>(at)] += samples[i];
    }
}

void Tone::LimitPeak(std::vector<float>& samples, float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > peak) {
        // Clamped as well: the loudest sample scaled may round to just above the peak.
        const float scale = peak / loudest;
        for (float& s : samples) {
            s = std::clamp(s * scale, -peak, peak);
        }
    }
}

}  // namespace Kel
