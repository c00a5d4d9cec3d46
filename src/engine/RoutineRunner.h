// The owner of routines: every behaviour holds one, so its routines stop when it dies. Stopping a
// routine destroys its frame (the destructors of its locals run) unless it is the one running, in
// which case that happens when it next suspends.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"

namespace Kel::Engine {

class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    // Runs the routine to its first suspension before returning.
    RoutineHandle Start(Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll();
    bool IsRunning(const RoutineHandle& handle) const;

    // A runner that survives scene loads, for routines that must outlive the scene starting them.
    static RoutineRunner& Shared();
    // Queues an action for the next routine update on the main thread. Safe from any thread.
    static void Dispatch(std::function<void()> action);

private:
    friend class RoutineScheduler;
    // From the recycling pool, like the entries: StopAll gives its list away.
    RoutineEntry::Watchers routines_;
};

}  // namespace Kel::Engine
