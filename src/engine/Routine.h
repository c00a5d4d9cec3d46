// Routines: work that spans ticks, written as C++20 coroutines (`Routine Fade(float s) { co_await
// Wait(s); ... }`). Starting one runs it to its first suspension at once; the RoutineScheduler
// resumes it afterwards. Parameters are taken by value: a routine outlives the call that made it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "engine/RecyclingPool.h"

namespace Kel::Engine {

struct RoutineEntry;

// What a suspended routine waits for. The stamps let the scheduler tell a wait begun in the current
// tick (or pass) from one begun earlier, so a routine never resumes in the step that suspended it.
struct RoutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, Scaled, Unscaled, Until, Routine };
    Kind kind = Kind::None;
    std::int64_t frame = 0;  // Time::Current().frameCount when the wait began
    std::uint64_t pass = 0;  // scheduler pass count when the wait began
    double seconds = 0.0;
    double elapsed = 0.0;  // summed in double so that 30 ticks of 1/60 s make 0.5 s
    std::function<bool()> until;
    std::weak_ptr<RoutineEntry> routine;
};

class RoutineChildAwaiter;

// The return type of every routine. Owns the coroutine frame until a runner starts it; a routine
// object that is never started is destroyed without having run.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() noexcept { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }

        // Frames come from the recycling pool: starting a routine does not allocate.
        static void* operator new(std::size_t size) { return RecyclingPool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RecyclingPool::Free(frame, size);
        }

        RoutineWait wait;
        std::exception_ptr exception;
        RoutineEntry* entry = nullptr;  // set by the scheduler before the first step
    };
    using Frame = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(frame_); }

    // `co_await Child(...)` starts the child in the awaiting routine's runner; the parent resumes
    // in the step where the child ends, right after it. Stopping the parent stops the child.
    RoutineChildAwaiter operator co_await() &&;

    // Hands the frame over to the scheduler.
    Frame Release() noexcept;

private:
    explicit Routine(Frame frame) : frame_(frame) {}
    Frame frame_;
};

// Awaiter of the scheduler's waits (and of routine handles, tweens and sequences).
class RoutineAwaiter {
public:
    explicit RoutineAwaiter(RoutineWait wait) : wait_(std::move(wait)) {}
    bool await_ready();
    void await_suspend(Routine::Frame frame);
    void await_resume() const noexcept {}

private:
    RoutineWait wait_;
};

class RoutineChildAwaiter {
public:
    explicit RoutineChildAwaiter(Routine child) : child_(std::move(child)) {}
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Frame parent);
    void await_resume() const noexcept {}

private:
    Routine child_;
};

// Resumes in the first routine update whose summed scaled time since the wait began reaches
// `seconds` (a time scale of 0 holds it); the tick in which it began does not count.
RoutineAwaiter Wait(float seconds);
// The same on unscaled time.
RoutineAwaiter WaitRealtime(float seconds);
// Resumes in the routine update of the next tick.
RoutineAwaiter NextFrame();
// Resumes after rendering: in this tick's end-of-frame pass, or the next one if that is running.
RoutineAwaiter EndOfFrame();
// Goes on at once if the predicate holds; otherwise tests it once per tick, in the routine update.
RoutineAwaiter WaitUntil(std::function<bool()> predicate);

// Refers to a started routine; harmless once the routine has ended or its runner is gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    // Resumes when the routine ends: right after it if it finishes, in the next routine update if
    // it is stopped. Goes on at once if it is not running.
    RoutineAwaiter operator co_await() const;

private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
    std::weak_ptr<RoutineEntry> entry_;
};

}  // namespace Kel::Engine
