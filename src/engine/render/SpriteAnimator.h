// Plays named sprite animations on the engine clock it is given. It keeps no state per tick: the
// frame shown is computed from the clock's scaled time and the moment Play was called, so it needs
// no update call and gives the same frame with or without a window.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Time.h"
#include "engine/render/SpriteAnimation.h"

namespace Kel::Engine {

class SpriteAnimator {
public:
    explicit SpriteAnimator(const Time& clock = Time::Current()) : clock_(&clock) {}

    // Replaces the set; whatever played stops.
    void SetAnimations(std::vector<SpriteAnimation> animations);
    const std::vector<SpriteAnimation>& Animations() const { return animations_; }
    const SpriteAnimation* Find(std::string_view name) const;

    // Shown once a non-looping animation has ended (the "default" of a block, say), timed from
    // that end. Empty: the last frame stays.
    std::string restAnimation;

    // Starts the animation from its first frame, even if it was playing. An unknown name logs a
    // warning, stops and returns false.
    bool Play(std::string_view name);
    void Stop();

    // The animation showing now: the one played, or the rest animation after it ended; empty when
    // nothing plays.
    const std::string& CurrentName() const;
    // The frame to show now; null when nothing plays.
    const Sprite* CurrentFrame() const;
    // The index of that frame in its animation; -1 when nothing plays.
    int CurrentFrameIndex() const;
    // The last animation played does not loop and has passed its last frame.
    bool IsDone() const;
    bool IsPlaying() const { return current_ >= 0; }

private:
    struct Showing {
        const SpriteAnimation* animation = nullptr;
        int frame = -1;
    };
    Showing Now() const;
    const SpriteAnimation* Current() const;
    double Elapsed() const;

    const Time* clock_;
    std::vector<SpriteAnimation> animations_;
    // An index rather than a pointer, so a copied animator plays from its own list.
    int current_ = -1;
    double startTime_ = 0.0;
};

}  // namespace Kel::Engine
