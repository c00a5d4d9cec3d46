// Tweens: a value driven from a start to an end over a duration, through a setter, by the
// TweenManager once per tick. Handles are cheap shared references that stay safe after the tween
// ends; a default handle refers to nothing and ignores every call.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Lifetime.h"
#include "engine/Routine.h"
#include "support/Easing.h"
#include "support/Math.h"

namespace Kel::Engine {

enum class LoopType { Restart, Yoyo };

// Loop count meaning "forever".
inline constexpr int INFINITE_LOOPS = -1;

// The state of one tween or sequence, shared by its handles, the manager and an enclosing sequence.
class TweenCore {
public:
    struct Settings {
        float duration = 0.0f;
        float delay = 0.0f;
        Ease ease = Ease::Linear;
        float overshoot = DEFAULT_BACK_OVERSHOOT;
        int loops = 1;  // INFINITE_LOOPS for ever
        LoopType loopType = LoopType::Restart;
        bool unscaled = false;
        LifetimeWatch link;
        const void* target = nullptr;
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
    };

    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    Settings settings;
    bool nested = false;  // owned by a sequence, which moves it instead of the manager

    bool IsActive() const { return !killed_ && !complete_ && !settings.link.Expired(); }
    bool IsStarted() const { return started_; }
    bool IsComplete() const { return complete_; }
    // Delay, plus every loop; infinite for endless loops.
    double Span() const;

    // Moves the play position by `seconds` (the manager's step).
    void Advance(double seconds);
    // Shows the tween at `position` seconds from its creation (delay included).
    void Goto(double position);
    void Complete();
    void Kill(bool complete);
    // Back to the first loop, not complete, for an enclosing sequence that starts a new loop.
    void Rewind();
    // Drops callbacks and targets once the tween is over, which breaks cycles through handles
    // captured by its own callbacks. Deferred while the tween is showing itself.
    void Release();

protected:
    double Duration() const { return settings.duration > 0.0f ? settings.duration : 0.0; }
    bool IsKilled() const { return killed_; }

    // Reads start values when the tween first plays.
    virtual void Begin() {}
    // Shows the tween at `time` within one loop, eased: exactly 0 or the duration at the ends,
    // and beyond them on the way for back curves.
    virtual void Render(double time) = 0;
    virtual void OnLoopStart(int /*loop*/, bool /*forward*/) {}
    virtual void OnKill() {}
    virtual void OnRelease() {}

private:
    void Show(double position);
    bool IsForward(int loop) const;
    double EasedTime(double local, bool forward) const;

    double position_ = 0.0;
    int loop_ = -1;  // loop being shown; -1 before the first render of a run
    bool started_ = false;
    bool complete_ = false;
    bool killed_ = false;
    int busy_ = 0;  // nested Goto calls: callbacks run inside them
    bool releasePending_ = false;
};

// A reference to any tween or sequence.
class TweenHandle {
public:
    TweenHandle() = default;

    bool IsValid() const { return core_ != nullptr; }
    // Neither complete nor killed (a tween whose link expired is no longer active).
    bool IsActive() const { return core_ && core_->IsActive(); }
    // Active and past its delay.
    bool IsPlaying() const { return IsActive() && core_->IsStarted(); }
    bool IsComplete() const { return core_ && core_->IsComplete(); }

    // Jumps to the end (firing the callbacks on the way and OnComplete once).
    void Complete() const;
    // Stops for good; with `complete`, completes first.
    void Kill(bool complete = false) const;

    // Resumes the awaiting routine once the tween completes or is killed.
    RoutineAwaiter operator co_await() const;

protected:
    explicit TweenHandle(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> core_;

    friend class Sequence;
};

// The settings shared by tweens and sequences, returning the handle for chaining.
template <typename Self>
class TweenControls : public TweenHandle {
public:
    Self& SetDuration(float seconds) {
        return Set([&](auto& s) { s.duration = seconds; });
    }
    Self& SetDelay(float seconds) {
        return Set([&](auto& s) { s.delay = seconds; });
    }
    Self& SetEase(Ease ease, float overshoot = DEFAULT_BACK_OVERSHOOT) {
        return Set([&](auto& s) {
            s.ease = ease;
            s.overshoot = overshoot;
        });
    }
    // A count of 0 or less than INFINITE_LOOPS plays once.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([&](auto& s) {
            s.loops = loops == INFINITE_LOOPS || loops > 0 ? loops : 1;
            s.loopType = type;
        });
    }
    // Runs on unscaled time (menus, pauses); ignored inside a sequence, which sets the clock.
    Self& SetUpdate(bool unscaled) {
        return Set([&](auto& s) { s.unscaled = unscaled; });
    }
    // Dies with the watched lifetime, before it touches its target again.
    Self& SetLink(LifetimeWatch link) {
        return Set([&](auto& s) { s.link = std::move(link); });
    }
    // Any pointer that names the animated object, for TweenManager::KillTarget.
    Self& SetTarget(const void* target) {
        return Set([&](auto& s) { s.target = target; });
    }
    Self& OnComplete(std::function<void()> callback) {
        return Set([&](auto& s) { s.onComplete = std::move(callback); });
    }
    Self& OnUpdate(std::function<void()> callback) {
        return Set([&](auto& s) { s.onUpdate = std::move(callback); });
    }

protected:
    using TweenHandle::TweenHandle;

private:
    template <typename F>
    Self& Set(F&& change) {
        if (core_) {
            change(core_->settings);
        }
        return static_cast<Self&>(*this);
    }
};

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> ||
    std::same_as<T, Color>;
template <typename T>
concept PunchValue = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3>;

// A single value tween. Every factory registers the tween with the TweenManager; it first moves in
// the manager's next update (the one of this tick when made before it).
class Tween : public TweenControls<Tween> {
public:
    template <typename T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <typename T>
    using Setter = std::type_identity_t<std::function<void(T)>>;

    Tween() = default;

    // From the getter's value when the tween starts (after its delay) to `end`.
    template <TweenValue T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration);
    // From `start` to `end`; nothing is set before the tween starts.
    template <TweenValue T>
    static Tween FromTo(Setter<T> setter, T start, T end, float duration);
    // A vibration around the value at the start that decays back to it: first out by `punch`,
    // then `vibrato` swings per second, each backward swing scaled by `elasticity` (0 to 1).
    template <PunchValue T>
    static Tween Punch(Getter<T> getter, Setter<T> setter, T punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    // Calls `callback` after `seconds`.
    static Tween DelayedCall(float seconds, std::function<void()> callback);

private:
    using TweenControls<Tween>::TweenControls;
    static Tween Register(std::shared_ptr<TweenCore> core);
};

}  // namespace Kel::Engine
