// A stereo two-pole low-pass filter (Butterworth, Q = 1/sqrt(2)), built as a trapezoidal
// state-variable filter: its state is the signal itself rather than past products of the
// coefficients, so the cut-off can sweep while sound plays without clicks. At or above
// NO_FILTER_HZ it passes the signal untouched, but keeps its state following the input so that
// lowering the cut-off later starts smoothly.
#pragma once

namespace Kel::Engine {

class LowpassFilter {
public:
    static constexpr float NO_FILTER_HZ = 22000.0f;
    static constexpr float MIN_CUTOFF_HZ = 10.0f;

    explicit LowpassFilter(int sampleRate);

    // Clamped to [MIN_CUTOFF_HZ, NO_FILTER_HZ].
    void SetCutoff(float hertz);
    float Cutoff() const { return cutoff_; }

    void Process(float& left, float& right);

private:
    struct Channel {
        float band = 0.0f;  // the integrators' states
        float low = 0.0f;
    };
    float Filter(Channel& channel, float input) const;

    int sampleRate_;
    float cutoff_ = NO_FILTER_HZ;
    bool bypass_ = true;
    float a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    Channel left_, right_;
};

}  // namespace Kel::Engine
