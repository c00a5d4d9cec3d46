// Resumes every running routine, in start order, at the two points of a tick where routines run:
// the routine update (after the behaviours' Update) and the end of the frame (after rendering).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Routine.h"
#include "engine/Time.h"

namespace Kel::Engine {

class RoutineRunner;

// One started routine. The scheduler owns it; runners and handles watch it. It and its lists
// live in the recycling pool, as its frame does.
struct RoutineEntry : std::enable_shared_from_this<RoutineEntry> {
    using Watchers =
        std::vector<std::weak_ptr<RoutineEntry>, RecyclingAllocator<std::weak_ptr<RoutineEntry>>>;

    Routine::Frame frame;             // null once destroyed
    RoutineRunner* runner = nullptr;  // null once stopped or ended
    // Routines started by `co_await Child()`, stopped together with this one.
    Watchers children;
    // Routines awaiting this one, in the order they began to wait.
    Watchers waiters;
    bool running = false;  // inside resume(): its frame may only be destroyed once it suspends
    bool ended = false;

    RoutineEntry() = default;
    RoutineEntry(const RoutineEntry&) = delete;
    RoutineEntry& operator=(const RoutineEntry&) = delete;
    ~RoutineEntry();
};

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Step 4 of a tick: runs the dispatched actions, then resumes the routines that wait for the
    // next frame, a time, a condition or a stopped routine.
    void Update(const Time& time);
    // Step 6 of a tick: resumes the routines that wait for the end of the frame.
    void EndOfFrame();
    // Stops every routine and drops the dispatched actions (tests, shutdown).
    void Reset();

    std::size_t RunningCount() const;

private:
    friend class RoutineRunner;
    friend class RoutineAwaiter;
    friend class RoutineChildAwaiter;

    std::shared_ptr<RoutineEntry> Start(Routine routine, RoutineRunner* runner);
    void Stop(RoutineEntry& entry);
    void Dispatch(std::function<void()> action);

    void RunDispatched();
    bool IsDue(RoutineEntry& entry, const Time& time);
    // The caller keeps the entry alive: a shared pointer of its own, or the pass under way.
    void Resume(RoutineEntry& entry);
    void End(RoutineEntry& entry);
    void DestroyFrame(RoutineEntry& entry);
    void Compact();

    std::vector<std::shared_ptr<RoutineEntry>> entries_;  // in start order
    std::uint64_t pass_ = 0;
    int passDepth_ = 0;

    std::mutex dispatchMutex_;
    std::vector<std::function<void()>> dispatched_;
    std::vector<std::function<void()>> dispatching_;
};

}  // namespace Kel::Engine
