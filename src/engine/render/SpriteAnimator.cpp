// Frame selection for sprite animations.
#include "engine/render/SpriteAnimator.h"

#include <algorithm>
#include <cmath>

#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Clock times are sums of 1/60 s steps; without this a frame boundary that falls exactly on a
// tick could land a hair early.
constexpr double FRAME_EPSILON = 1e-6;

// Returns -1 without frames and 0 for a rate that is not positive; negative times count as 0. With
// 8 frames at 12 per second, 1 s has passed 12 frames: a loop shows 12 mod 8 = 4, a single pass
// stays on 7.
int FrameAt(const SpriteAnimation& animation, double seconds) {
    const int count = static_cast<int>(animation.frames.size());
    if (count == 0) {
        return -1;
    }
    if (animation.frameRate <= 0) {
        return 0;
    }
    const double frames = std::floor(std::max(seconds, 0.0) * animation.frameRate + FRAME_EPSILON);
    // Clamped before the cast so a long-running loop cannot overflow an int.
    const double bounded =
        animation.loop ? std::fmod(frames, count) : std::min(frames, count - 1.0);
    return static_cast<int>(bounded);
}

// CurrentName returns a reference, so the empty name needs storage that outlives the call.
const std::string& NoName() {
    static const std::string empty;
    return empty;
}

}  // namespace

void SpriteAnimator::SetAnimations(std::vector<SpriteAnimation> animations) {
    // current_ is an index into the old list and would pick an unrelated animation, or none, in
    // the new one.
    current_ = -1;
    animations_ = std::move(animations);
}

const SpriteAnimation* SpriteAnimator::Find(std::string_view name) const {
    for (const SpriteAnimation& animation : animations_) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

bool SpriteAnimator::Play(std::string_view name) {
    const SpriteAnimation* found = Find(name);
    startTime_ = clock_->time;
    if (found == nullptr) {
        current_ = -1;
        Log::Warning("Sprite animation not found: " + std::string(name));
        return false;
    }
    current_ = static_cast<int>(found - animations_.data());
    return true;
}

void SpriteAnimator::Stop() {
    current_ = -1;
}

const SpriteAnimation* SpriteAnimator::Current() const {
    return current_ >= 0 ? &animations_[static_cast<std::size_t>(current_)] : nullptr;
}

double SpriteAnimator::Elapsed() const {
    return clock_->time - startTime_;
}

bool SpriteAnimator::IsDone() const {
    const SpriteAnimation* current = Current();
    // The same tolerance as in FrameAt, here in seconds. An animation without frames lasts 0 s, so
    // unless it loops it is done at once.
    return current != nullptr && !current->loop && Elapsed() + FRAME_EPSILON >= current->Duration();
}

SpriteAnimator::Showing SpriteAnimator::Now() const {
    const SpriteAnimation* current = Current();
    if (current == nullptr) {
        return {};
    }
    if (IsDone()) {
        const SpriteAnimation* rest = restAnimation.empty() ? nullptr : Find(restAnimation);
        // An unknown rest name, or one naming the animation that just ended, falls through and
        // holds the last frame.
        if (rest != nullptr && rest != current) {
            // Timed from the end of the first animation: 0.7 s into one that lasts 0.5 s, the rest
            // animation is at 0.2 s. The tolerance in IsDone can make the difference slightly
            // negative, which FrameAt treats as 0.
            return {rest, FrameAt(*rest, Elapsed() - current->Duration())};
        }
    }
    return {current, FrameAt(*current, Elapsed())};
}

const std::string& SpriteAnimator::CurrentName() const {
    const Showing now = Now();
    return now.animation != nullptr ? now.animation->name : NoName();
}

const Sprite* SpriteAnimator::CurrentFrame() const {
    const Showing now = Now();
    // Tests the frame, not the animation, since an animation without frames can be playing with
    // index -1.
    return now.frame >= 0 ? &now.animation->frames[static_cast<std::size_t>(now.frame)] : nullptr;
}

int SpriteAnimator::CurrentFrameIndex() const {
    return Now().frame;
}

}  // namespace Kel::Engine
