// The routine object, its awaiters and handles; the scheduler does the resuming.
#include "engine/Routine.h"

#include <utility>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/Time.h"

namespace Kel::Engine {

namespace {

// Turns what a routine awaits into a RoutineWait record that the scheduler can test. The wait
// functions and RoutineHandle fill in a record and wrap it in a RoutineAwaiter, which may let the
// routine go straight on, or else stamps the record and moves it into the promise. Awaiting a
// child starts it through the scheduler first, and records a wait on it only if it is still
// running after its first step.
bool HasEnded(const std::weak_ptr<RoutineEntry>& routine) {
    const auto entry = routine.lock();
    return !entry || entry->ended;
}

RoutineAwaiter MakeWait(RoutineWait::Kind kind, float seconds = 0.0f) {
    RoutineWait wait;
    wait.kind = kind;
    // !(x > 0) also catches NaN: a bad duration resumes at the next update instead of never.
    wait.seconds = seconds > 0.0f ? seconds : 0.0;
    return RoutineAwaiter(std::move(wait));
}

}  // namespace

Routine::Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}

// Without the self check, a self-move would destroy the frame it is meant to keep.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) {
            frame_.destroy();
        }
        frame_ = std::exchange(other.frame_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) {
        frame_.destroy();
    }
}

// The caller now owns the frame; the destructor finds null and leaves it alone.
Routine::Frame Routine::Release() noexcept {
    return std::exchange(frame_, nullptr);
}

RoutineChildAwaiter Routine::operator co_await() && {
    return RoutineChildAwaiter(std::move(*this));
}

// An empty predicate counts as true here, so the scheduler never gets to call an empty function.
bool RoutineAwaiter::await_ready() {
    switch (wait_.kind) {
        case RoutineWait::Kind::Until:
            return !wait_.until || wait_.until();
        case RoutineWait::Kind::Routine:
            return HasEnded(wait_.routine);
        default:
            return false;
    }
}

void RoutineAwaiter::await_suspend(Routine::Frame frame) {
    wait_.frame = Time::Current().frameCount;
    // A wait begun in end-of-frame pass 7 is stamped 7 and needs a later pass; one stamped 6 in
    // the update before it resumes in pass 7.
    wait_.pass = RoutineScheduler::Instance().pass_;
    wait_.elapsed = 0.0;
    RoutineEntry* waiter = frame.promise().entry;
    // Only waits on a routine have something to lock. Registering as a waiter is what lets End
    // resume this routine right after the awaited one.
    if (const auto awaited = wait_.routine.lock(); awaited && waiter != nullptr) {
        awaited->waiters.push_back(waiter->weak_from_this());
    }
    frame.promise().wait = std::move(wait_);
}

bool RoutineChildAwaiter::await_suspend(Routine::Frame parent) {
    RoutineEntry* parentEntry = parent.promise().entry;
    if (parentEntry == nullptr || parentEntry->ended) {
        return true;  // the parent was stopped from inside; it is destroyed once it suspends
    }
    auto& scheduler = RoutineScheduler::Instance();
    // The child shares the parent's runner, so StopAll on that runner reaches it too.
    const auto child = scheduler.Start(std::move(child_), parentEntry->runner);
    if (!child || child->ended) {
        return false;  // finished in its first step
    }
    std::erase_if(parentEntry->children, HasEnded);  // a parent may await children in a loop
    parentEntry->children.push_back(child);
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = child;
    RoutineAwaiter(std::move(wait)).await_suspend(parent);
    return true;
}

// Wait(0) still suspends, until the next tick's update.
RoutineAwaiter Wait(float seconds) {
    return MakeWait(RoutineWait::Kind::Scaled, seconds);
}

RoutineAwaiter WaitRealtime(float seconds) {
    return MakeWait(RoutineWait::Kind::Unscaled, seconds);
}

RoutineAwaiter NextFrame() {
    return MakeWait(RoutineWait::Kind::NextFrame);
}

RoutineAwaiter EndOfFrame() {
    return MakeWait(RoutineWait::Kind::EndOfFrame);
}

RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Until;
    wait.until = std::move(predicate);
    return RoutineAwaiter(std::move(wait));
}

bool RoutineHandle::IsRunning() const {
    return !HasEnded(entry_);
}

RoutineAwaiter RoutineHandle::operator co_await() const {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Routine;
    wait.routine = entry_;
    return RoutineAwaiter(std::move(wait));
}

}  // namespace Kel::Engine
