// Validation of clip buffers.
#include "engine/audio/Clip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "support/Log.h"

namespace Kel::Engine {

namespace {
// Play positions are 32.32 fixed point in frames; this keeps any position far from overflow.
constexpr std::int64_t MAX_FRAMES = std::numeric_limits<std::int32_t>::max();
}  // namespace

// Relies on the checks in Create, as it divides by `channels`. The frame count reads the member
// samples_, because the parameter has already been moved from; this works because frames_ is
// declared after samples_. Six stereo samples make 3 frames.
Clip::Clip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      frames_(static_cast<std::int64_t>(samples_.size()) / channels) {}

std::shared_ptr<const Clip> Clip::Create(std::string name, int channels, int sampleRate,
                                         std::vector<float> samples) {
    std::string problem;
    // The channel count is checked first because later branches divide by it. The first failing
    // check decides the message, and the scan over every sample comes last, once the cheap checks
    // have passed.
    if (channels != 1 && channels != 2) {
        problem = "has " + ToText(channels) + " channels (1 or 2 are supported)";
    } else if (sampleRate <= 0 || sampleRate > MAX_SAMPLE_RATE) {
        problem = "has a sample rate of " + ToText(sampleRate);
    } else if (samples.empty()) {
        problem = "has no samples";
    } else if (samples.size() % channels != 0) {
        // Five samples in stereo leave a remainder of 1, half a frame.
        problem = "does not hold a whole number of frames";
    } else if (static_cast<std::int64_t>(samples.size() / channels) > MAX_FRAMES) {
        problem = "is too long";
    } else if (!std::all_of(samples.begin(), samples.end(),
                            [](float s) { return std::isfinite(s); })) {
        problem = "holds samples that are not finite";
    }
    if (!problem.empty()) {
        Log::Warning("Audio clip " + problem + "; it is ignored", name);
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<const Clip>(
        new Clip(std::move(name), channels, sampleRate, std::move(samples)));
}

}  // namespace Kel::Engine
