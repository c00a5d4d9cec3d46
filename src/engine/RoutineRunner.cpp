// Starting and stopping routines on behalf of their owner.
#include "engine/RoutineRunner.h"

#include <algorithm>
#include <utility>

#include "engine/RoutineScheduler.h"

namespace Kel::Engine {

// Ties routines to an owner: the scheduler holds the entries and does the work, while the runner
// keeps weak references to those it started and stops them when it is destroyed.
RoutineRunner::~RoutineRunner() {
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    // Ended routines are dropped from the list only here, which keeps it from growing with every
    // start.
    std::erase_if(routines_, [](const auto& watched) {
        const auto entry = watched.lock();
        return !entry || entry->ended;
    });
    return RoutineHandle(RoutineScheduler::Instance().Start(std::move(routine), this));
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    const auto entry = handle.entry_.lock();
    // A stopped or ended entry has a null runner, so stale handles and those of other runners do
    // nothing.
    if (entry && entry->runner == this) {
        RoutineScheduler::Instance().Stop(*entry);
    }
}

void RoutineRunner::StopAll() {
    auto& scheduler = RoutineScheduler::Instance();
    // The list is detached first because destroying frames runs destructors that may change
    // routines_.
    for (const auto& routine : std::exchange(routines_, {})) {
        if (const auto entry = routine.lock()) {
            scheduler.Stop(*entry);
        }
    }
}

bool RoutineRunner::IsRunning(const RoutineHandle& handle) const {
    const auto entry = handle.entry_.lock();
    return entry && !entry->ended && entry->runner == this;
}

RoutineRunner& RoutineRunner::Shared() {
    // Touching the scheduler first makes it outlive this runner at exit.
    RoutineScheduler::Instance();
    static RoutineRunner shared;
    return shared;
}

void RoutineRunner::Dispatch(std::function<void()> action) {
    RoutineScheduler::Instance().Dispatch(std::move(action));
}

}  // namespace Kel::Engine
