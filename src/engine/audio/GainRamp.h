// A gain that moves to a new target in a straight line over a fixed number of frames, so that
// volume changes never jump (a jump in gain is heard as a click).
#pragma once

namespace Kel::Engine {

class GainRamp {
public:
    GainRamp() = default;
    explicit GainRamp(float gain) : current_(gain), target_(gain) {}

    // Ramps from the current gain to `target` over `frames` frames (at once when frames <= 0).
    void SetTarget(float target, int frames) {
        target_ = target;
        remaining_ = frames;
        if (frames <= 0) {
            current_ = target;
            remaining_ = 0;
        } else {
            step_ = (target - current_) / static_cast<float>(frames);
        }
    }
    // Jumps to the target; used where no sound is playing yet.
    void Snap() { SetTarget(target_, 0); }

    bool Ramping() const { return remaining_ > 0; }
    float Current() const { return current_; }
    float Target() const { return target_; }

    // The gain for the next frame.
    float Next() {
        if (remaining_ > 0) {
            --remaining_;
            current_ = remaining_ == 0 ? target_ : current_ + step_;
        }
        return current_;
    }

private:
    float current_ = 1.0f;
    float target_ = 1.0f;
    float step_ = 0.0f;
    int remaining_ = 0;
};

}  // namespace Kel::Engine
