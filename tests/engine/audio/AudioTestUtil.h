// Small helpers shared by the audio tests: mixing into a buffer, measuring it, and catching the
// warnings the audio code logs.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Clip.h"
#include "engine/audio/Mixer.h"
#include "support/Event.h"
#include "support/Log.h"

namespace Kel::Engine::AudioTest {

inline constexpr int RATE = 48000;

// `frames` stereo frames from the mixer, interleaved.
inline std::vector<float> MixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * Mixer::OUTPUT_CHANNELS);
    mixer.Mix(out.data(), frames);
    return out;
}

inline std::vector<float> LeftChannel(const std::vector<float>& stereo) {
    std::vector<float> left;
    for (std::size_t i = 0; i < stereo.size(); i += Mixer::OUTPUT_CHANNELS) {
        left.push_back(stereo[i]);
    }
    return left;
}

inline double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// A mono clip at RATE holding exactly these samples.
inline ClipPtr ClipOf(std::vector<float> samples, int rate = RATE) {
    return Clip::Create("test", 1, rate, std::move(samples));
}

// A mono clip of `frames` frames whose every sample is `value`.
inline ClipPtr Constant(int frames, float value = 1.0f, int rate = RATE) {
    return ClipOf(std::vector<float>(static_cast<std::size_t>(frames), value), rate);
}

// Collects warnings while it lives.
class WarningCatcher {
public:
    WarningCatcher()
        : subscription_(Log::LogWarning(), [this](const std::string& message, std::string_view) {
              messages.push_back(message);
          }) {}
    std::vector<std::string> messages;

private:
    ScopedSubscription subscription_;
};

}  // namespace Kel::Engine::AudioTest
