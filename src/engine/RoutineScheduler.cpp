// The order in which routines resume, and how they end: a finished routine releases the routines
// awaiting it at once; a stopped one lets them go at the next routine update.
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/RoutineRunner.h"
#include "support/Log.h"

namespace Kel::Engine {

namespace {

// Float tick lengths summed over many ticks drift by far less than this.
constexpr double WAIT_EPSILON = 1e-6;

void LogException(const std::exception_ptr& exception, const char* where) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + where);
    }
}

}  // namespace

RoutineEntry::~RoutineEntry() {
    if (frame) {
        frame.destroy();
    }
}

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler instance;
    return instance;
}

RoutineScheduler::~RoutineScheduler() {
    Reset();
}

std::shared_ptr<RoutineEntry> RoutineScheduler::Start(Routine routine, RoutineRunner* runner) {
    if (!routine.IsValid()) {
        Log::Warning("Start called with an empty routine");
        return nullptr;
    }
    auto entry = std::allocate_shared<RoutineEntry>(RecyclingAllocator<RoutineEntry>{});
    entry->frame = routine.Release();
    entry->frame.promise().entry = entry.get();
    entry->runner = runner;
    entries_.push_back(entry);
    if (runner != nullptr) {
        runner->routines_.push_back(entry);
    }
    Resume(*entry);
    return entry;
}

void RoutineScheduler::Stop(RoutineEntry& entry) {
    if (entry.ended) {
        return;
    }
    entry.ended = true;
    entry.runner = nullptr;
    for (const auto& child : std::exchange(entry.children, {})) {
        if (const auto locked = child.lock()) {
            Stop(*locked);
        }
    }
    if (!entry.running) {
        DestroyFrame(entry);
    }
}

void RoutineScheduler::Dispatch(std::function<void()> action) {
    std::lock_guard lock(dispatchMutex_);
    dispatched_.push_back(std::move(action));
}

void RoutineScheduler::RunDispatched() {
    {
        std::lock_guard lock(dispatchMutex_);
        std::swap(dispatched_, dispatching_);
    }
    for (auto& action : dispatching_) {
        try {
            action();
        } catch (...) {
            LogException(std::current_exception(), "a dispatched action");
        }
    }
    dispatching_.clear();
}

void RoutineScheduler::Update(const Time& time) {
    if (passDepth_ > 0) {
        Log::Warning("RoutineScheduler::Update called from inside a routine; ignored");
        return;
    }
    RunDispatched();
    ++pass_;
    ++passDepth_;
    // Routines started during the pass are not in it: their first step already ran. No entry is
    // dropped while a pass runs (Compact waits for it), so each stays alive through its step.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        bool due = false;
        try {
            due = IsDue(entry, time);
        } catch (...) {
            LogException(std::current_exception(), "a routine's wait condition");
            Stop(entry);
        }
        if (due) {
            Resume(entry);
        }
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::EndOfFrame() {
    if (passDepth_ > 0) {
        Log::Warning("RoutineScheduler::EndOfFrame called from inside a routine; ignored");
        return;
    }
    ++pass_;
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *entries_[i];
        if (entry.ended || entry.running) {
            continue;
        }
        const RoutineWait& wait = entry.frame.promise().wait;
        if (wait.kind == RoutineWait::Kind::EndOfFrame && wait.pass < pass_) {
            Resume(entry);
        }
    }
    --passDepth_;
    Compact();
}

bool RoutineScheduler::IsDue(RoutineEntry& entry, const Time& time) {
    if (entry.ended || entry.running) {
        return false;
    }
    RoutineWait& wait = entry.frame.promise().wait;
    // Waits begun in this tick (before this update, or by a routine it resumed) start counting at
    // the next one.
    const bool laterTick = time.frameCount > wait.frame;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return laterTick;
        case RoutineWait::Kind::Scaled:
        case RoutineWait::Kind::Unscaled:
            if (!laterTick) {
                return false;
            }
            wait.elapsed +=
                wait.kind == RoutineWait::Kind::Scaled ? time.deltaTime : time.unscaledDeltaTime;
            return wait.elapsed + WAIT_EPSILON >= wait.seconds;
        case RoutineWait::Kind::Until:
            return laterTick && wait.until();
        case RoutineWait::Kind::Routine: {
            const auto awaited = wait.routine.lock();
            return !awaited || awaited->ended;
        }
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    if (entry.ended || entry.running) {
        return;
    }
    entry.frame.promise().wait = RoutineWait{};
    entry.running = true;
    entry.frame.resume();
    entry.running = false;
    if (entry.frame.done()) {
        End(entry);
    } else if (entry.ended) {
        DestroyFrame(entry);  // stopped while it ran
    }
}

void RoutineScheduler::End(RoutineEntry& entry) {
    if (const auto& exception = entry.frame.promise().exception) {
        LogException(exception, "a routine");
    }
    Stop(entry);
    // The routines awaiting this one go on right after it.
    for (const auto& watched : std::exchange(entry.waiters, {})) {
        const auto waiter = watched.lock();
        if (!waiter || waiter->ended || waiter->running) {
            continue;
        }
        const RoutineWait& wait = waiter->frame.promise().wait;
        if (wait.kind == RoutineWait::Kind::Routine && wait.routine.lock().get() == &entry) {
            Resume(*waiter);
        }
    }
}

void RoutineScheduler::DestroyFrame(RoutineEntry& entry) {
    // Cleared first: the destructors of the routine's locals may call back into the scheduler.
    if (const auto frame = std::exchange(entry.frame, nullptr)) {
        frame.destroy();
    }
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) {
        return;
    }
    std::erase_if(entries_, [](const auto& entry) { return entry->ended && !entry->frame; });
}

void RoutineScheduler::Reset() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto entry = entries_[i];
        Stop(*entry);
    }
    Compact();
    std::lock_guard lock(dispatchMutex_);
    dispatched_.clear();
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const auto& entry) { return !entry->ended; }));
}

}  // namespace Kel::Engine
