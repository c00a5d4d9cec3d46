// A sound as an immutable buffer of float samples (mono, or interleaved stereo) at its own rate.
// Voices share clips through std::shared_ptr<const Clip>; nothing changes a clip once it is made,
// so the audio thread may read one while the main thread holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kel::Engine {

class Clip {
public:
    static constexpr int MAX_SAMPLE_RATE = 384000;

    // A clip of `channels` (1 or 2) interleaved channels at `sampleRate` frames per second.
    // Bad input (another channel count, a rate outside (0, MAX_SAMPLE_RATE], a sample count that is
    // not a whole number of frames, non-finite samples, an empty buffer) logs a warning and yields
    // null.
    static std::shared_ptr<const Clip> Create(std::string name, int channels, int sampleRate,
                                              std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::int64_t Frames() const { return frames_; }
    // Length in seconds.
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }

    // Left and right of one frame; a mono clip gives the same value twice.
    float Left(std::int64_t frame) const { return samples_[frame * channels_]; }
    float Right(std::int64_t frame) const { return samples_[frame * channels_ + channels_ - 1]; }

private:
    Clip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<float> samples_;
    std::int64_t frames_;
};

using ClipPtr = std::shared_ptr<const Clip>;

}  // namespace Kel::Engine
