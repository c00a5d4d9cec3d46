// Playing a tween: delay, loops, eases, completion; and the value and punch tweens themselves.
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/TweenManager.h"

namespace Kel::Engine {

namespace {

// Float tick lengths summed over a tween's run drift by far less than this.
constexpr double TIME_EPSILON = 1e-6;

template <TweenValue T>
T Mix(T a, T b, float t) {
    if constexpr (std::same_as<T, float>) {
        return a + (b - a) * t;
    } else {
        return T::Lerp(a, b, t);
    }
}

// Without a getter (FromTo) the start given to the constructor is kept; with one (To) it is a
// placeholder until Begin.
template <TweenValue T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T start, T end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(start), end_(end) {}

protected:
    // Called once, when the delay is over, so changes to the value during the delay count. Later
    // loops reuse the same start, as Rewind does not clear started_.
    void Begin() override {
        if (getter_) {
            start_ = getter_();
        }
    }
    // The ends are set exactly; eased times beyond them (back curves) overshoot.
    void Render(double time) override {
        if (!setter_) {
            return;
        }
        const double duration = Duration();
        // Exact comparison works because EasedTime returns precisely 0 or the duration at the
        // ends.
        if (duration <= 0.0 || time == duration) {
            setter_(end_);
        } else if (time == 0.0) {
            setter_(start_);
        } else {
            setter_(Mix(start_, end_, static_cast<float>(time / duration)));
        }
    }
    // Frees whatever the functions captured; Render tests the setter, so showing the tween
    // afterwards does nothing.
    void OnRelease() override {
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_;
    T end_;
};

// The punch runs through keyframes of equal length: out by the punch, then swings alternately
// backward (scaled by the elasticity) and forward, shrinking linearly to rest at the start value.
template <PunchValue T>
class PunchTween final : public TweenCore {
public:
    // std::clamp would let NaN through, so it is replaced by full elasticity first.
    PunchTween(std::function<T()> getter, std::function<void(T)> setter, T punch, int vibrato,
               float elasticity)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          punch_(punch),
          vibrato_(std::max(vibrato, 0)),
          elasticity_(std::clamp(std::isnan(elasticity) ? 1.0f : elasticity, 0.0f, 1.0f)) {}

protected:
    void Begin() override {
        if (getter_) {
            origin_ = getter_();
        }
        // Counted here rather than in the constructor because the duration can still be changed
        // after creation. 10 swings per second over 0.5 s give 5 keyframes; at least 2 are needed,
        // as Key divides by keys_ - 1.
        keys_ = std::max(2, static_cast<int>(vibrato_ * Duration()));
    }
    void Render(double time) override {
        if (!setter_) {
            return;
        }
        const double duration = Duration();
        // Clamped because an overshooting ease would pick a keyframe that does not exist. With no
        // duration the punch is at its end, at rest.
        const double progress = duration > 0.0 ? std::clamp(time / duration, 0.0, 1.0) : 1.0;
        // With 5 keyframes, progress 0.5 gives 2.5: keyframe 2, halfway (u = 0.5). At progress 1
        // the product is 5, so the minimum keeps keyframe 4 with u = 1.
        const int key = std::min(keys_ - 1, static_cast<int>(progress * keys_));
        const float u = static_cast<float>(progress * keys_ - key);
        // Each keyframe eases from the offset of the previous one; the first starts from no
        // offset.
        const T from = key == 0 ? T{} : Key(key - 1);
        setter_(origin_ + from + (Key(key) - from) * Evaluate(Ease::OutQuad, u));
    }
    void OnRelease() override {
        getter_ = nullptr;
        setter_ = nullptr;
    }

private:
    // Offset from the origin at the end of a keyframe. With 5 keyframes and elasticity 1 the
    // factors are 1, -0.75, 0.5, -0.25 and 0, so the last one lands on the start value.
    T Key(int key) const {
        if (key == 0) {
            return punch_;
        }
        const float strength = 1.0f - static_cast<float>(key) / static_cast<float>(keys_ - 1);
        return punch_ * (key % 2 == 1 ? -elasticity_ * strength : strength);
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T punch_;
    T origin_{};
    int vibrato_;
    float elasticity_;
    int keys_ = 2;
};

// Shows nothing; the time and the completion callback handled by TweenCore are all it needs.
class DelayTween final : public TweenCore {
protected:
    void Render(double) override {}
};

}  // namespace

// A negative delay counts as 0. Delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::Span() const {
    if (settings.loops == INFINITE_LOOPS) {
        return std::numeric_limits<double>::infinity();
    }
    return std::max(0.0f, settings.delay) + Duration() * settings.loops;
}

// A finished tween stays put here, while Goto still moves it, for an enclosing sequence that plays
// backward or loops.
void TweenCore::Advance(double seconds) {
    if (killed_ || complete_) {
        return;
    }
    Goto(position_ + seconds);
}

// Callbacks run inside Show and may call back into this tween. The counter postpones a Release
// until the outermost call returns, so a function is not destroyed while it runs.
void TweenCore::Goto(double position) {
    ++busy_;
    Show(position);
    --busy_;
    if (busy_ == 0 && releasePending_) {
        Release();
    }
}

void TweenCore::Show(double position) {
    if (killed_) {
        return;
    }
    // Checked before anything else, so no getter, setter or callback runs once the watched
    // lifetime is over.
    if (settings.link.Expired()) {
        Kill(false);
        return;
    }
    position_ = position;
    double t = position - std::max(0.0f, settings.delay);
    // The tolerance starts the tween on the intended tick even if the summed steps fall just short
    // of the delay. Once started, a position within the delay shows the start instead.
    if (t + TIME_EPSILON < 0.0 && !started_) {
        return;
    }
    t = std::max(t, 0.0);  // also an enclosing sequence playing backwards past the delay
    const double duration = Duration();
    if (!started_) {
        started_ = true;
        if (duration <= 0.0 && settings.loops == INFINITE_LOOPS) {
            settings.loops = 1;  // endless loops of no length would never end
        }
        Begin();
    }
    // With no duration this is true at once, which keeps the division below from dividing by zero.
    const bool finished =
        settings.loops != INFINITE_LOOPS && t + TIME_EPSILON >= duration * settings.loops;
    // The end belongs to the last loop, not to a new one. For 3 loops of 1 s, 2.5 is loop 2 at
    // 0.5, and 3.0 is loop 2 at 1.0 rather than loop 3 at 0.
    int loop = settings.loops - 1;
    double local = duration;
    if (!finished) {
        loop = static_cast<int>(std::floor((t + TIME_EPSILON) / duration));
        local = std::clamp(t - loop * duration, 0.0, duration);
    }
    if (loop != loop_) {
        if (loop_ >= 0 && loop > loop_) {
            // A step from 0.9 to 1.1 in a 1 s loop skips its end. Showing it first lets a sequence
            // finish its last elements and callbacks before OnLoopStart rewinds them. A backward
            // loop ends at 0.
            Render(IsForward(loop_) ? duration : 0.0);  // the end of the loop left behind
        }
        loop_ = loop;
        OnLoopStart(loop, IsForward(loop));
        // Starting a loop can show nested tweens, whose callbacks may kill this one.
        if (killed_) {
            return;
        }
    }
    Render(EasedTime(local, IsForward(loop)));
    if (killed_) {
        return;
    }
    // Runs after Render, so the callback sees the new value.
    if (settings.onUpdate) {
        settings.onUpdate();
    }
    // onUpdate may have killed the tween, hence the second test. complete_ is set before the
    // callback, so the tween is already inactive inside it and calling Complete there does
    // nothing.
    if (finished && !complete_ && !killed_) {
        complete_ = true;
        if (settings.onComplete) {
            settings.onComplete();
        }
    }
}

// Loops count from 0, so with Yoyo the even ones play forward and the odd ones backward.
bool TweenCore::IsForward(int loop) const {
    return settings.loopType == LoopType::Restart || loop % 2 == 0;
}

// A backward loop mirrors the time before easing, so it retraces the same curve: with duration 2,
// local 0.5 maps to 1.5, progress 0.75. The ends bypass the ease so that its rounding cannot miss
// them.
double TweenCore::EasedTime(double local, bool forward) const {
    const double duration = Duration();
    const double mapped = forward ? local : duration - local;
    if (mapped <= 0.0) {
        return 0.0;
    }
    if (mapped >= duration) {
        return duration;
    }
    const auto progress = static_cast<float>(mapped / duration);
    return duration * Evaluate(settings.ease, progress, settings.overshoot);
}

// Goes through Goto, so the final value is shown and the callbacks run as in normal play. An
// endless tween in loop 4 gets 5 loops; one that has not started gets 1.
void TweenCore::Complete() {
    if (killed_ || complete_) {
        return;
    }
    if (settings.loops == INFINITE_LOOPS) {
        settings.loops = std::max(loop_, 0) + 1;  // ends with the loop under way
    }
    Goto(Span());
}

void TweenCore::Kill(bool complete) {
    if (complete) {
        Complete();
    }
    // Tested after completing, because onComplete may itself have killed the tween; OnKill then
    // runs just once.
    if (killed_) {
        return;
    }
    killed_ = true;
    OnKill();
}

// started_ stays set, so the start value is not read again. Clearing complete_ lets onComplete
// fire again in the next loop of the sequence.
void TweenCore::Rewind() {
    loop_ = -1;
    position_ = 0.0;
    complete_ = false;
}

void TweenCore::Release() {
    if (busy_ > 0) {
        releasePending_ = true;
        return;
    }
    releasePending_ = false;
    // A callback that captures a handle to its own tween keeps the core alive through itself;
    // emptying it ends that cycle.
    settings.onComplete = nullptr;
    settings.onUpdate = nullptr;
    OnRelease();
}

void TweenHandle::Complete() const {
    if (core_) {
        core_->Complete();
    }
}

void TweenHandle::Kill(bool complete) const {
    if (core_) {
        core_->Kill(complete);
    }
}

// The condition holds its own reference to the core, so awaiting a temporary handle works. An
// expired link also ends the wait, and an empty handle counts as over.
RoutineAwaiter TweenHandle::operator co_await() const {
    return WaitUntil([core = core_] { return !core || !core->IsActive(); });
}

// The manager gets its reference before the core is moved into the handle. Settings chained on
// that handle still apply, since they are read when the tween plays.
Tween Tween::Register(std::shared_ptr<TweenCore> core) {
    TweenManager::Instance().Add(core);
    return Tween(std::move(core));
}

template <TweenValue T>
Tween Tween::To(Getter<T> getter, Setter<T> setter, T end, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), T{}, end);
    core->settings.duration = duration;
    return Register(std::move(core));
}

template <TweenValue T>
Tween Tween::FromTo(Setter<T> setter, T start, T end, float duration) {
    auto core = std::make_shared<ValueTween<T>>(nullptr, std::move(setter), start, end);
    core->settings.duration = duration;
    return Register(std::move(core));
}

template <PunchValue T>
Tween Tween::Punch(Getter<T> getter, Setter<T> setter, T punch, float duration, int vibrato,
                   float elasticity) {
    auto core = std::make_shared<PunchTween<T>>(std::move(getter), std::move(setter), punch,
                                                vibrato, elasticity);
    core->settings.duration = duration;
    return Register(std::move(core));
}

// The callback occupies the OnComplete slot: setting OnComplete on the returned tween replaces it,
// and killing the tween without completing drops the call.
Tween Tween::DelayedCall(float seconds, std::function<void()> callback) {
    auto core = std::make_shared<DelayTween>();
    core->settings.duration = seconds;
    core->settings.onComplete = std::move(callback);
    return Register(std::move(core));
}

// The template bodies are visible in this source alone, so other sources link to these instances.
// A type added to TweenValue or PunchValue needs its lines here.
template Tween Tween::To<float>(Getter<float>, Setter<float>, float, float);
template Tween Tween::To<Vec2>(Getter<Vec2>, Setter<Vec2>, Vec2, float);
template Tween Tween::To<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float);
template Tween Tween::To<Color>(Getter<Color>, Setter<Color>, Color, float);
template Tween Tween::FromTo<float>(Setter<float>, float, float, float);
template Tween Tween::FromTo<Vec2>(Setter<Vec2>, Vec2, Vec2, float);
template Tween Tween::FromTo<Vec3>(Setter<Vec3>, Vec3, Vec3, float);
template Tween Tween::FromTo<Color>(Setter<Color>, Color, Color, float);
template Tween Tween::Punch<float>(Getter<float>, Setter<float>, float, float, int, float);
template Tween Tween::Punch<Vec2>(Getter<Vec2>, Setter<Vec2>, Vec2, float, int, float);
template Tween Tween::Punch<Vec3>(Getter<Vec3>, Setter<Vec3>, Vec3, float, int, float);

}  // namespace Kel::Engine
