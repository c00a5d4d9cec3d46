// Routines: when each kind of wait resumes within the tick, nesting, stopping and failures.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

using Trace = std::vector<std::string>;

// Placed as a local in a routine, it counts the destruction of that routine's frame, whether the
// routine ended or was stopped while suspended.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Time and the scheduler are shared by the whole process, so SetUp resets both. TearDown resets
// the scheduler while trace and runner still exist, since routines hold pointers to them.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RoutineScheduler::Instance().Reset();
    }
    void TearDown() override { RoutineScheduler::Instance().Reset(); }

    // One tick as the app runs it: behaviours (here `step3`), routines, rendering, end of frame.
    void Tick(const std::function<void()>& step3 = {}) {
        // Time moves first, so everything later in the tick sees the new frame count.
        time().Advance();
        if (step3) {
            step3();
        }
        RoutineScheduler::Instance().Update(time());
        trace.push_back("render");
        RoutineScheduler::Instance().EndOfFrame();
    }
    static Time& time() { return Time::Current(); }

    RoutineRunner runner;
    Trace trace;
};

// The name is taken by value because the coroutine frame must own it: a reference to the caller's
// temporary would dangle after the first suspension. The mark comes after the wait, so nothing is
// recorded inside Start.
Routine Every(Trace* trace, std::string name, bool endOfFrame) {
    for (;;) {
        if (endOfFrame) {
            co_await EndOfFrame();
        } else {
            co_await NextFrame();
        }
        trace->push_back(name);
    }
}

TEST_F(RoutineTest, ResumesInStartOrderWithEndOfFrameAfterRendering) {
    runner.Start(Every(&trace, "a", false));
    runner.Start(Every(&trace, "b", true));
    runner.Start(Every(&trace, "c", false));
    Tick();
    Tick();
    // "c" was started after "b" but comes before it, since start order counts only among routines
    // resumed at the same point of the tick.
    EXPECT_EQ(trace, (Trace{"a", "c", "render", "b", "a", "c", "render", "b"}));
}

Routine Steps(Trace* trace) {
    trace->push_back("first");
    co_await NextFrame();
    trace->push_back("second");
    co_await EndOfFrame();
    trace->push_back("third");
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    const RoutineHandle handle = runner.Start(Steps(&trace));
    EXPECT_EQ(trace, (Trace{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    // One tick is enough for both waits: NextFrame ends in the routine update, and the EndOfFrame
    // reached there ends after rendering in the same tick.
    Tick();
    EXPECT_EQ(trace, (Trace{"first", "second", "render", "third"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

// A NextFrame awaited before the routine update must not end in that same update, or a routine
// started by a behaviour would take two steps in one tick.
TEST_F(RoutineTest, RoutineStartedDuringATickWaitsForTheNextTick) {
    // Started by a behaviour before the routine update of the same tick.
    Tick([&] { runner.Start(Steps(&trace)); });
    EXPECT_EQ(trace, (Trace{"first", "render"}));
    Tick();
    EXPECT_EQ(trace, (Trace{"first", "render", "second", "render", "third"}));
}

// Stores the number of the frame in which the wait ended; callers preset -1 to mean "not yet".
Routine WaitThenMark(int* resumedAt, float seconds, bool realtime) {
    co_await (realtime ? WaitRealtime(seconds) : Wait(seconds));
    *resumedAt = static_cast<int>(Time::Current().frameCount);
}

TEST_F(RoutineTest, WaitResumesInTheTickItsTimeIsReached) {
    struct Case {
        float timeScale;
        float seconds;
        int ticks;  // after the tick that started it
    };
    // A tick is 1/60 s of unscaled time, so 0.5 s takes 30 ticks at scale 1, 60 at scale 0.5 and
    // 15 at scale 2. Zero and negative waits still take one tick.
    const Case cases[] = {
        {1.0f, 0.5f, 30}, {1.0f, 1.0f / 60, 1}, {1.0f, 0.0f, 1},   {0.5f, 0.5f, 60},
        {2.0f, 0.5f, 15}, {1.0f, 10.0f, 600},   {0.1f, 1.0f, 600}, {1.0f, -3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.timeScale) + " x " + std::to_string(c.seconds));
        // Restarts the frame count, so each case starts its routine in frame 1.
        Time::Reset();
        time().timeScale = c.timeScale;
        int resumedAt = -1;
        Tick([&] { runner.Start(WaitThenMark(&resumedAt, c.seconds, false)); });
        // The five spare ticks let a late wait report its real frame, while still ending the loop
        // if it does not resume at all.
        for (int i = 0; i < c.ticks + 5 && resumedAt < 0; ++i) {
            Tick();
        }
        // For the first row that is frame 31: started in frame 1, then 30 ticks.
        EXPECT_EQ(resumedAt, 1 + c.ticks);
    }
}

TEST_F(RoutineTest, ScaledWaitHoldsUnderZeroTimeScaleWhileRealtimeGoesOn) {
    time().timeScale = 0.0f;
    int scaled = -1;
    int realtime = -1;
    Tick([&] {
        runner.Start(WaitThenMark(&scaled, 0.5f, false));
        runner.Start(WaitThenMark(&realtime, 0.5f, true));
    });
    for (int i = 0; i < 300; ++i) {
        Tick();
    }
    EXPECT_EQ(scaled, -1);
    // Started in frame 1 and ended 30 ticks later, as if the time scale were 1.
    EXPECT_EQ(realtime, 31);
    time().timeScale = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Tick();
    }
    // The first tick and the 300 held ones end at frame 301. No scaled time has passed by then, so
    // the full 0.5 s still takes 30 ticks.
    EXPECT_EQ(scaled, 331);
}

Routine WaitForFlag(Trace* trace, const bool* flag, int* checks) {
    // The lambda captures the pointers by value, so it does not depend on where the parameters
    // live while the routine is suspended.
    co_await WaitUntil([flag, checks] {
        ++*checks;
        return *flag;
    });
    trace->push_back("go");
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceOrTestsOncePerTick) {
    bool flag = true;
    int checks = 0;
    runner.Start(WaitForFlag(&trace, &flag, &checks));
    // The condition already holds at the co_await, so the routine does not suspend and finishes
    // inside Start.
    EXPECT_EQ(trace, (Trace{"go"}));

    trace.clear();
    flag = false;
    checks = 0;
    runner.Start(WaitForFlag(&trace, &flag, &checks));
    Tick();
    Tick();
    EXPECT_EQ(checks, 3);  // at the co_await, then once in each tick
    flag = true;
    Tick();
    EXPECT_EQ(trace, (Trace{"render", "render", "go", "render"}));
}

Routine Child(Trace* trace, int frames) {
    trace->push_back("child start");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    trace->push_back("child end");
}

// Awaiting a Routine directly starts it as a child, and the parent goes on once the child has
// ended.
Routine Parent(Trace* trace, int childFrames) {
    trace->push_back("parent start");
    co_await Child(trace, childFrames);
    trace->push_back("parent resumed");
}

// The child ends in the second tick and its parent resumes at once, ahead of "later". Were the
// parent queued behind the other routines, it would come after it.
TEST_F(RoutineTest, ParentResumesInTheStepTheChildFinishesRightAfterIt) {
    runner.Start(Parent(&trace, 2));
    runner.Start(Every(&trace, "later", false));
    Tick();
    Tick();
    EXPECT_EQ(trace, (Trace{"parent start", "child start", "later", "render", "child end",
                            "parent resumed", "later", "render"}));
}

TEST_F(RoutineTest, ChildThatNeverSuspendsDoesNotSuspendTheParent) {
    runner.Start(Parent(&trace, 0));
    EXPECT_EQ(trace, (Trace{"parent start", "child start", "child end", "parent resumed"}));
}

// Takes the handle of a routine that was started on its own, unlike Parent, which creates the
// routine it awaits.
Routine AwaitHandle(Trace* trace, RoutineHandle handle) {
    co_await handle;
    trace->push_back("awaited");
}

TEST_F(RoutineTest, AwaitingAStartedRoutine) {
    const RoutineHandle child = runner.Start(Child(&trace, 1));
    runner.Start(AwaitHandle(&trace, child));
    Tick();
    EXPECT_EQ(trace, (Trace{"child start", "child end", "awaited", "render"}));

    // A stopped routine lets its awaiter go at the next routine update.
    trace.clear();
    const RoutineHandle stopped = runner.Start(Child(&trace, 5));
    runner.Start(AwaitHandle(&trace, stopped));
    runner.Stop(stopped);
    Tick();
    // "child end" is missing because the child was stopped; its awaiter must still be released, or
    // it would hang.
    EXPECT_EQ(trace, (Trace{"child start", "awaited", "render"}));

    trace.clear();
    // An empty handle has nothing to wait for, so the routine goes on without suspending.
    runner.Start(AwaitHandle(&trace, RoutineHandle{}));
    EXPECT_EQ(trace, (Trace{"awaited"}));
}

// Does not end by itself, so its guard is destroyed only when the suspended frame is destroyed
// from outside.
Routine GuardedForever(int* destroyed) {
    Guard guard{destroyed};
    for (;;) {
        co_await NextFrame();
    }
}

Routine GuardedParent(int* destroyed) {
    Guard guard{destroyed};
    co_await GuardedForever(destroyed);
}

TEST_F(RoutineTest, StoppingDestroysFramesAndLeavesHandlesStale) {
    int destroyed = 0;
    RoutineHandle handle;
    {
        // The inner scope ends this runner while its routines are suspended, and its destructor
        // has to stop them.
        RoutineRunner owner;
        handle = owner.Start(GuardedForever(&destroyed));
        owner.Start(GuardedParent(&destroyed));  // its child stops with it
        Tick();
        EXPECT_TRUE(owner.IsRunning(handle));
        EXPECT_FALSE(runner.IsRunning(handle));  // not this runner's
        EXPECT_EQ(destroyed, 0);
    }
    // Three guards: the routine started alone, the parent and the parent's child.
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(handle.IsRunning());
    runner.Stop(handle);  // harmless
    Tick();
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildItAwaits) {
    int destroyed = 0;
    const RoutineHandle parent = runner.Start(GuardedParent(&destroyed));
    // A child being awaited counts as a running routine of its own.
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 2u);
    runner.Stop(parent);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(RoutineScheduler::Instance().RunningCount(), 0u);
}

// A coroutine frame must not be destroyed while its code is executing, so stopping from inside
// takes effect at the next suspension. After the delete, the routine uses only trace, never
// runner.
Routine StopsItself(Trace* trace, RoutineRunner* runner, int* destroyed, bool wholeRunner) {
    Guard guard{destroyed};
    co_await NextFrame();
    trace->push_back("stopping");
    if (wholeRunner) {
        runner->StopAll();
    } else {
        delete runner;
    }
    trace->push_back("runs on to its next suspension");
    co_await NextFrame();
    trace->push_back("never");
}

TEST_F(RoutineTest, RoutineMayStopItsRunnerFromInside) {
    for (const bool wholeRunner : {true, false}) {
        SCOPED_TRACE(wholeRunner ? "StopAll" : "runner deleted");
        trace.clear();
        int destroyed = 0;
        // A raw pointer, because in the second round the routine itself deletes the runner; the
        // delete at the end of the loop is for the StopAll round only.
        auto* owner = new RoutineRunner;
        // The neighbours started before and after make the stop remove entries on both sides of
        // the one being resumed.
        owner->Start(GuardedForever(&destroyed));
        owner->Start(StopsItself(&trace, owner, &destroyed, wholeRunner));
        owner->Start(GuardedForever(&destroyed));
        Tick();
        Tick();
        EXPECT_EQ(trace, (Trace{"stopping", "runs on to its next suspension", "render", "render"}));
        EXPECT_EQ(destroyed, 3);
        if (wholeRunner) {
            delete owner;
        }
    }
}

Routine Throws(Trace* trace) {
    trace->push_back("before");
    co_await NextFrame();
    throw std::runtime_error("broken routine");
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsOnlyThatRoutine) {
    std::vector<std::string> logged;
    // Subscribed before the routine can throw, and unsubscribed when the test's scope ends.
    const ScopedSubscription sink(Log::LogException(),
                                  [&](const std::exception& e) { logged.push_back(e.what()); });
    const RoutineHandle failing = runner.Start(Throws(&trace));
    runner.Start(Every(&trace, "other", false));
    Tick();
    Tick();
    EXPECT_EQ(logged, (std::vector<std::string>{"broken routine"}));
    EXPECT_FALSE(failing.IsRunning());
    // "other" runs in the tick of the exception too: the update carries on with the routines that
    // follow.
    EXPECT_EQ(trace, (Trace{"before", "other", "render", "other", "render"}));
}

TEST_F(RoutineTest, DispatchedActionsRunAtTheNextRoutineUpdate) {
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            RoutineRunner::Dispatch([&] { ++ran; });
        }
    });
    // Joining first means the count is read with no thread racing it. The actions then run on the
    // thread that calls Tick, so the increment needs no lock.
    worker.join();
    EXPECT_EQ(ran, 0);
    Tick();
    EXPECT_EQ(ran, 100);
    Tick();
    // Actions run once and are not kept for later ticks.
    EXPECT_EQ(ran, 100);
}

}  // namespace
}  // namespace Kel::Engine
