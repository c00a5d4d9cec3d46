// The state-variable filter after A. Simper's "linear trapezoidal integrated SVF".
#include "engine/audio/LowpassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kel::Engine {

namespace {
constexpr double DAMPING = std::numbers::sqrt2;  // 1 / Q
// Near the Nyquist frequency the prewarped gain grows without bound.
constexpr double MAX_CUTOFF_FRACTION = 0.45;
// States decaying after a sound would reach denormal floats, which are very slow on some CPUs;
// this far below hearing they are simply zero.
constexpr float DENORMAL_LIMIT = 1e-20f;

float Flushed(float state) {
    return std::abs(state) < DENORMAL_LIMIT ? 0.0f : state;
}
}  // namespace

LowpassFilter::LowpassFilter(int sampleRate) : sampleRate_(sampleRate) {
    SetCutoff(NO_FILTER_HZ);
}

void LowpassFilter::SetCutoff(float hertz) {
    cutoff_ = std::clamp(hertz, MIN_CUTOFF_HZ, NO_FILTER_HZ);
    bypass_ = cutoff_ >= NO_FILTER_HZ;
    const double cutoff = std::min<double>(cutoff_, MAX_CUTOFF_FRACTION * sampleRate_);
    const double g = std::tan(std::numbers::pi * cutoff / sampleRate_);
    const double a1 = 1.0 / (1.0 + g * (g + DAMPING));
    a1_ = static_cast<float>(a1);
    a2_ = static_cast<float>(g * a1);
    a3_ = static_cast<float>(g * g * a1);
}

float LowpassFilter::Filter(Channel& channel, float input) const {
    const float v3 = input - channel.low;
    const float v1 = a1_ * channel.band + a2_ * v3;
    const float v2 = channel.low + a2_ * channel.band + a3_ * v3;
    channel.band = Flushed(2.0f * v1 - channel.band);
    channel.low = Flushed(2.0f * v2 - channel.low);
    return v2;
}

void LowpassFilter::Process(float& left, float& right) {
    const float filteredLeft = Filter(left_, left);
    const float filteredRight = Filter(right_, right);
    if (!bypass_) {
        left = filteredLeft;
        right = filteredRight;
    }
}

}  // namespace Kel::Engine
