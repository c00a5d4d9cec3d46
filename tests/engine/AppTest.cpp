// The tick: order of calls, behaviours added or destroyed mid-tick, time, run loops, finding.
#include "engine/App.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/RoutineScheduler.h"
#include "engine/StaticInstance.h"
#include "engine/TweenManager.h"

namespace Kel::Engine {
namespace {

using Trace = std::vector<std::string>;

// Records every call it gets as "name.Call"; actions let a test act from inside a call.
class Recorder : public Behaviour {
public:
    // Holds the trace by reference, so the trace must outlive the recorder and the node that owns
    // it.
    Recorder(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}
    std::function<void()> onStart, onUpdate, onDestroy;

protected:
    void Start() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", nullptr); }
    void OnEnable() override { Record("OnEnable", nullptr); }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    // The call is logged before its action runs, so anything the action causes comes later in the
    // trace: "a.Update" precedes the "late.OnEnable" it triggers.
    void Record(const char* call, const std::function<void()>& action) {
        trace_.push_back(name_ + "." + call);
        if (action) {
            action();
        }
    }
    Trace& trace_;
    std::string name_;
};

// Waits before its first entry, so a routine started during Start writes nothing until the
// following tick. It never returns by itself; it ends when its node or the scheduler drops it. The
// name is passed by value to live in the coroutine, while the trace is a pointer that must stay
// valid.
Routine EveryFrame(Trace* trace, std::string name) {
    while (true) {
        co_await NextFrame();
        trace->push_back(name);
    }
}

// Resumes after Present in the tick that started it, so unlike EveryFrame it already shows up in
// the first trace.
Routine EveryEndOfFrame(Trace* trace, std::string name) {
    while (true) {
        co_await EndOfFrame();
        trace->push_back(name);
    }
}

// Logs the three backend steps of a tick. The clock and Sleep are inert because its test calls
// Tick directly and needs no pacing.
class TracingBackend final : public Backend {
public:
    explicit TracingBackend(Trace& trace) : trace_(trace) {}
    void PollInput() override { trace_.push_back("poll"); }
    void Render(const App&) override { trace_.push_back("render"); }
    void Present() override { trace_.push_back("present"); }
    bool QuitRequested() const override { return false; }
    double NowSeconds() override { return 0.0; }
    void Sleep(double) override {}

private:
    Trace& trace_;
};

class AppTest : public ::testing::Test {
protected:
    // The scheduler and the tween manager are shared by the whole process, so they are reset here
    // and again in the destructor to keep routines and tweens from reaching another test.
    AppTest() {
        RoutineScheduler::Instance().Reset();
        TweenManager::Instance().Reset();
        app.Scenes().RegisterScene("Main", [](Scene&) {});
        app.Scenes().LoadScene("Main");
        // Brings in the scene requested above, so Root() can be used in the tests. This tick
        // counts: each test using the fixture starts at frameCount 1.
        app.Tick();
        trace.clear();
    }
    ~AppTest() override {
        RoutineScheduler::Instance().Reset();
        TweenManager::Instance().Reset();
    }
    Node& Root() { return app.Scenes().ActiveScene()->Root(); }
    // Adding the behaviour logs OnEnable at once, before any tick. The node owns the recorder, so
    // the reference is valid until that node or behaviour is freed.
    Recorder& AddRecorder(const std::string& name) {
        return Root().CreateChild(name).AddBehaviour<Recorder>(trace, name);
    }
    // The calls of one tick.
    Trace TickTrace() {
        // Clearing first drops what the setup logged, such as OnEnable, so the result holds just
        // this tick.
        trace.clear();
        app.Tick();
        return trace;
    }

    // Declared before app and therefore destroyed after it, so recorders that log while the app
    // goes down still have a trace to write to.
    Trace trace;
    App app;
};

// Two ticks are compared because the first differs: it has the Start calls, and the routine begun
// in a.Start has not yet reached its next frame. Both traces place routines after all updates and
// before tweens.
TEST(AppTick, CallsEachStepInOrder) {
    RoutineScheduler::Instance().Reset();
    TweenManager::Instance().Reset();
    Trace trace;
    // Must outlive the app that refers to it, hence declared first.
    TracingBackend backend(trace);
    App traced(backend);
    traced.Scenes().RegisterScene("Main", [](Scene&) {});
    traced.Scenes().LoadScene("Main");
    traced.Tick();
    Node& root = traced.Scenes().ActiveScene()->Root();
    Recorder& a = root.CreateChild("a").AddBehaviour<Recorder>(trace, "a");
    root.CreateChild("b").AddBehaviour<Recorder>(trace, "b");
    a.onStart = [&] {
        a.StartRoutine(EveryFrame(&trace, "routine"));
        a.StartRoutine(EveryEndOfFrame(&trace, "endOfFrame"));
    };
    float value = 0.0f;
    // Endless loops keep the tween alive through both ticks, so its callback is seen in each.
    Tween::FromTo<float>([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f)
        .SetLoops(INFINITE_LOOPS)
        .OnUpdate([&] { trace.push_back("tween"); });

    trace.clear();
    traced.Tick();
    EXPECT_EQ(trace, (Trace{"poll", "a.Start", "b.Start", "a.Update", "b.Update", "tween",
                            "a.LateUpdate", "b.LateUpdate", "render", "present", "endOfFrame"}));
    trace.clear();
    traced.Tick();
    EXPECT_EQ(trace, (Trace{"poll", "a.Update", "b.Update", "routine", "tween", "a.LateUpdate",
                            "b.LateUpdate", "render", "present", "endOfFrame"}));
    // The tween would run on with references to value and trace, which are about to go out of
    // scope.
    TweenManager::Instance().Reset();
}

// A behaviour added during Update gets OnEnable immediately but takes no other part in that tick,
// not even LateUpdate. In the next tick its Start runs ahead of all updates.
TEST_F(AppTest, BehaviourAddedDuringUpdateStartsNextTick) {
    Recorder& a = AddRecorder("a");
    a.onUpdate = [&] {
        a.onUpdate = nullptr;
        a.node().AddBehaviour<Recorder>(trace, "late");
    };
    EXPECT_EQ(TickTrace(), (Trace{"a.Start", "a.Update", "late.OnEnable", "a.LateUpdate"}));
    EXPECT_EQ(TickTrace(),
              (Trace{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

// Both the node's active flag and the behaviour's enabled flag must be on. Turning on just the
// node starts nothing; SetEnabled then calls OnEnable directly, and Start follows in the next
// tick.
TEST_F(AppTest, InactiveBehaviourStartsOnTheFirstTickItIsActive) {
    Recorder& a = AddRecorder("a");
    a.node().SetActive(false);
    a.SetEnabled(false);
    EXPECT_EQ(TickTrace(), Trace{});
    a.node().SetActive(true);
    EXPECT_EQ(TickTrace(), Trace{});
    trace.clear();
    a.SetEnabled(true);
    EXPECT_EQ(trace, Trace{"a.OnEnable"});
    EXPECT_EQ(TickTrace(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
}

// A behaviour that waits unstarted, and one freed before it ever started, keep the start order of
// the others.
TEST_F(AppTest, WaitingAndFreedUnstartedBehavioursKeepTheStartOrder) {
    Recorder& waiting = AddRecorder("waiting");
    waiting.node().SetActive(false);
    Recorder& freed = AddRecorder("freed");
    freed.node().SetActive(false);
    app.Tick();
    App::Destroy(freed.node());
    AddRecorder("b");
    app.Tick();
    waiting.node().SetActive(true);
    AddRecorder("c");
    // Calls follow creation order, not activation order: "waiting" was made first, so it starts
    // before c and updates before b, although b has been running since the tick before.
    EXPECT_EQ(TickTrace(),
              (Trace{"waiting.Start", "c.Start", "waiting.Update", "b.Update", "c.Update",
                     "waiting.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
}

// Destroy only marks the node. From then on b is hidden from FindChild and gets no Update,
// LateUpdate or routine step, but its memory stays until the tick ends, when OnDisable and
// OnDestroy run once each.
TEST_F(AppTest, DestructionDuringUpdateWaitsForTheEndOfTheTick) {
    Recorder& a = AddRecorder("a");
    Recorder& b = AddRecorder("b");
    app.Tick();
    int routineSteps = 0;
    // The counter is a parameter and not a capture because the lambda object dies at the end of
    // this statement. A coroutine reading a capture later would use a dead object, while
    // parameters are copied into the coroutine.
    b.StartRoutine([](int* steps) -> Routine {
        while (true) {
            co_await NextFrame();
            ++*steps;
        }
    }(&routineSteps));
    Node& bNode = b.node();
    const LifetimeWatch watch = bNode.Watch();
    b.onDestroy = [&] { EXPECT_EQ(Root().FindChild("b"), nullptr) << "already gone for the game"; };
    a.onUpdate = [&] {
        App::Destroy(bNode);
        App::Destroy(bNode);  // twice: still one OnDestroy
        EXPECT_FALSE(watch.Expired()) << "freed only at the end of the tick";
    };

    EXPECT_EQ(TickTrace(), (Trace{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(routineSteps, 0) << "a node marked in Update runs no routine step after it";
    EXPECT_TRUE(watch.Expired());
    EXPECT_EQ(Root().Children().size(), 1u);
    // The hook refers to b's node, which is now freed, so it must be removed before the next tick.
    a.onUpdate = nullptr;
    EXPECT_EQ(TickTrace(), (Trace{"a.Update", "a.LateUpdate"}));
}

TEST_F(AppTest, BehavioursAddedAndDestroyedInOneUpdateKeepTheOthersInOrder) {
    std::vector<Recorder*> recorders;
    for (const char* name : {"a", "b", "c", "d"}) {
        recorders.push_back(&AddRecorder(name));
    }
    const Node& aNode = recorders[0]->node();
    app.Tick();
    recorders[1]->onUpdate = [&] {
        // Passing a behaviour destroys that behaviour alone; passing a node, as in the next line,
        // takes the node with all it holds.
        App::Destroy(*recorders[0]);         // already updated
        App::Destroy(recorders[1]->node());  // itself
        App::Destroy(*recorders[2]);         // not yet updated: skipped
        for (int i = 0; i < 50; ++i) {       // enough to move the app's list in memory
            Root().CreateChild("new").AddBehaviour<Recorder>(trace, "new");
        }
        recorders[1]->onUpdate = nullptr;
    };
    trace.clear();
    app.Tick();
    std::erase(trace, "new.OnEnable");
    // The teardown order is not the marking order: b, destroyed through its node, comes before the
    // single behaviours a and c. d is untouched by its neighbours' removal, and the new recorders
    // do not update yet.
    EXPECT_EQ(trace,
              (Trace{"a.Update", "b.Update", "d.Update", "d.LateUpdate", "b.OnDisable",
                     "b.OnDestroy", "a.OnDisable", "a.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(aNode.Behaviours().size(), 0u) << "a's node stays";
    // The 50 new recorders and d make 51.
    EXPECT_EQ(App::FindObjectsOfType<Recorder>().size(), 51u);
}

// Callbacks run for the parent before the child, and the tree stays whole until both are done: the
// parent still lists its child, and the child can still reach its parent.
TEST_F(AppTest, DestroyedSubtreeHearsParentsFirstAndCanStillReachBoth) {
    Node& parent = Root().CreateChild("parent");
    Recorder& p = parent.AddBehaviour<Recorder>(trace, "parent");
    Recorder& c = parent.CreateChild("child").AddBehaviour<Recorder>(trace, "child");
    p.onDestroy = [&] { EXPECT_EQ(parent.Children().size(), 1u); };
    c.onDestroy = [&] { EXPECT_EQ(c.node().Parent(), &parent); };
    App::Destroy(parent);
    EXPECT_EQ(TickTrace(),
              (Trace{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}))
        << "marked before its first tick: no Start";
    EXPECT_TRUE(Root().Children().empty());
}

TEST_F(AppTest, DeactivatingANodeStopsItsRoutinesAndRefusesNewOnes) {
    Recorder& a = AddRecorder("a");
    int steps = 0;
    // Captures nothing and takes the count by pointer, so the running coroutine does not depend on
    // this lambda object.
    auto counter = [](int* count) -> Routine {
        while (true) {
            co_await NextFrame();
            ++*count;
        }
    };
    a.StartRoutine(counter(&steps));
    a.SetEnabled(false);  // disabling alone keeps routines running
    app.RunTicks(2);
    // Started between ticks, the routine takes its first step in the very next one, so two ticks
    // give two steps.
    EXPECT_EQ(steps, 2);
    a.node().SetActive(false);
    app.RunTicks(2);
    EXPECT_EQ(steps, 2);
    // Starting on an inactive node does not throw or queue; it returns a handle that is not
    // running.
    EXPECT_FALSE(a.StartRoutine(counter(&steps)).IsRunning());
}

TEST_F(AppTest, TimeAdvancesPerTickUnderTheTimeScale) {
    app.RunTicks(2);
    App::SetTimeScale(0.5f);
    App::SetTimeScale(-1.0f);  // refused
    app.RunTicks(2);
    const Time& time = Time::Current();
    // One tick from the fixture, two at full speed and two at half speed make 5.
    EXPECT_EQ(time.frameCount, 5);
    EXPECT_FLOAT_EQ(time.deltaTime, 0.5f / 60.0f);
    EXPECT_DOUBLE_EQ(time.unscaledTime, 5.0 / 60.0);
    // Three full ticks and two half ticks add up to 4/60 of a second of scaled time, while
    // unscaled time reaches 5/60. A small tolerance covers the rounding of repeated additions.
    EXPECT_NEAR(time.time, 3.0 / 60.0 + 2 * 0.5 / 60.0, 1e-12);
}

// The result tells how the run ended: true when the predicate held, false when the limit came
// first. The counts run on through the test: 5, then 3 more to 8, then the one quitting tick to 9.
TEST_F(AppTest, RunUntilStopsAtThePredicateTheLimitOrAQuit) {
    const std::int64_t start = Time::Current().frameCount;
    auto ticks = [&] { return Time::Current().frameCount - start; };
    EXPECT_TRUE(app.RunUntil([&] { return ticks() == 5; }, 10));
    EXPECT_EQ(ticks(), 5);
    EXPECT_FALSE(app.RunUntil([] { return false; }, 3));
    EXPECT_EQ(ticks(), 8);

    AddRecorder("quitter").onUpdate = [] { App::Quit(); };
    app.RunTicks(10);
    EXPECT_EQ(ticks(), 9) << "the quitting tick ends, no other runs";
    EXPECT_TRUE(App::IsQuitting());
    app.RunTicks(1);
    EXPECT_EQ(ticks(), 9);
}

// A clock read from a list (in ticks); past its end it stands still and asks to quit.
class ScriptedClock final : public Backend {
public:
    explicit ScriptedClock(std::vector<double> ticks) : ticks_(std::move(ticks)) {}
    void PollInput() override {}
    void Render(const App&) override { ++renders; }
    void Present() override {}
    // next_ counts readings, so this turns true after one reading past the end. With {0, 3} that
    // is the third reading.
    bool QuitRequested() const override { return next_ > ticks_.size(); }
    double NowSeconds() override {
        // The index is clamped, so readings past the end repeat the last time and make no further
        // ticks due. The list must not be empty, or size() - 1 would wrap around.
        const double now = ticks_[std::min(next_, ticks_.size() - 1)] * TICK_SECONDS;
        ++next_;
        return now;
    }
    // Counts the call and does not wait, so the test needs no real time.
    void Sleep(double) override { ++sleeps; }
    int renders = 0;
    int sleeps = 0;

private:
    std::vector<double> ticks_;
    std::size_t next_ = 0;
};

TEST(AppWindowed, CatchesUpAtMostAFewTicksAndRendersOncePerPass) {
    struct Case {
        const char* name;
        std::vector<double> clock;
        std::int64_t ticks;
        int renders;
        int sleeps;
    };
    // Readings are in ticks. At half a tick per pass, the passes at 0.5 and 1.5 have nothing due,
    // so they sleep and do not render: 3 ticks, 3 renders, 2 sleeps. After the clock falls to -5,
    // the step to 1 counts as 6 ticks and is cut to MAX_CATCH_UP_TICKS.
    const Case cases[] = {
        {"steady", {0, 1, 2, 3}, 4, 4, 0},
        {"display twice as fast", {0, 0.5, 1, 1.5, 2}, 3, 3, 2},
        {"late by three ticks", {0, 3}, 4, 2, 0},
        {"a long stall is dropped", {0, 100}, 1 + App::MAX_CATCH_UP_TICKS, 2, 0},
        {"a clock going back", {0, -5, 1}, 1 + App::MAX_CATCH_UP_TICKS, 2, 1},
    };
    for (const Case& c : cases) {
        // A new clock and app for each case let frameCount start over; the clock comes first
        // because the app uses it until destroyed.
        ScriptedClock clock(c.clock);
        App app(clock);
        app.RunWindowed();
        EXPECT_EQ(Time::Current().frameCount, c.ticks) << c.name;
        EXPECT_EQ(clock.renders, c.renders) << c.name;
        EXPECT_EQ(clock.sleeps, c.sleeps) << c.name;
    }
}

TEST(AppWindowed, NullBackendRunsOneTickPerPassUntilQuit) {
    App app;
    app.Scenes().RegisterScene("Main", [](Scene& scene) {
        class QuitAtTen : public Behaviour {
            void Update() override {
                if (Time::Current().frameCount == 10) {
                    App::Quit();
                }
            }
        };
        scene.Root().AddBehaviour<QuitAtTen>();
    });
    app.Scenes().LoadScene("Main");
    app.RunWindowed();
    EXPECT_EQ(Time::Current().frameCount, 10);
}

class Marker : public Behaviour {};
class SpecialMarker : public Marker {};

// A search for Marker also finds the derived SpecialMarker. Passing true adds inactive behaviours
// but still leaves out the one marked for destruction, although no tick has freed it yet.
TEST_F(AppTest, FindObjectsOfTypeInCreationOrderSkippingInactiveAndDying) {
    Marker& first = Root().CreateChild("first").AddBehaviour<Marker>();
    SpecialMarker& second = Root().CreateChild("second").AddBehaviour<SpecialMarker>();
    Marker& inactive = Root().CreateChild("inactive").AddBehaviour<Marker>();
    inactive.node().SetActive(false);
    Marker& dying = Root().CreateChild("dying").AddBehaviour<Marker>();
    App::Destroy(dying);

    EXPECT_EQ(App::FindObjectOfType<Marker>(), &first);
    EXPECT_EQ(App::FindObjectOfType<SpecialMarker>(), &second);
    EXPECT_EQ(App::FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &second}));
    EXPECT_EQ(App::FindObjectsOfType<Marker>(true),
              (std::vector<Marker*>{&first, &second, &inactive}));
    EXPECT_EQ(App::FindObjectOfType<Recorder>(), nullptr);
}

class Tagged {
public:
    virtual ~Tagged() = default;
};
// The two bases are unrelated, so a search for Tagged has to convert the pointer properly; the
// Tagged part need not share the Marker's address.
class TaggedMarker : public Marker, public Tagged {};

// Searches after the first see the behaviours added and freed since, in creation order, also for
// a type that is not a behaviour itself; a new app starts from its own behaviours.
TEST_F(AppTest, FindObjectsOfTypeFollowsBehavioursAddedAndFreedAfterASearch) {
    Marker& first = Root().CreateChild("first").AddBehaviour<Marker>();
    EXPECT_EQ(App::FindObjectsOfType<Marker>(), std::vector<Marker*>{&first});
    // An empty result must not stick: the same search has to find the TaggedMarker added below.
    EXPECT_EQ(App::FindObjectsOfType<Tagged>(), std::vector<Tagged*>{});

    TaggedMarker& second = Root().CreateChild("second").AddBehaviour<TaggedMarker>();
    // Sits on the first node but is created after second, which shows that results follow creation
    // and not the tree. Destroying that node later removes both first and third.
    Marker& third = first.node().AddBehaviour<Marker>();
    EXPECT_EQ(App::FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &second, &third}));
    EXPECT_EQ(App::FindObjectsOfType<Tagged>(), std::vector<Tagged*>{&second});

    App::Destroy(first.node());
    app.Tick();
    Marker& fourth = Root().CreateChild("fourth").AddBehaviour<Marker>();
    EXPECT_EQ(App::FindObjectsOfType<Marker>(), (std::vector<Marker*>{&second, &fourth}));
    EXPECT_EQ(App::FindObjectOfType<Marker>(), &second);

    {
        // A new app becomes the current one for the static searches. When it is destroyed, the
        // fixture's app does not become current again.
        App other;
        EXPECT_EQ(App::FindObjectsOfType<Marker>(), std::vector<Marker*>{});
    }
    EXPECT_EQ(App::FindObjectsOfType<Marker>(), std::vector<Marker*>{});  // no app is current
}

// The pattern of a scene-wide singleton.
class Bank : public Behaviour, public StaticInstance<Bank> {
public:
    int plays = 0;
};
// With true the first instance stays in place. A later one sees in Start that it is not the
// instance and destroys its own node.
class FirstBank : public Behaviour, public StaticInstance<FirstBank, true> {
protected:
    void Start() override {
        if (!IsInstance()) {
            App::Destroy(node());
        }
    }
};

// Operations on a missing instance do nothing.
void Play() {
    // Looks the instance up on each call and does not keep the pointer, since the behaviour may
    // have been destroyed in between.
    if (Bank* bank = Bank::Instance()) {
        ++bank->plays;
    }
}

// By default the newest instance takes over. Destroying it leaves none: the older Bank, still in
// the scene, is not restored.
TEST_F(AppTest, StaticInstanceIsSetOnCreationAndClearedOnDestruction) {
    Play();
    Bank& older = Root().CreateChild("older").AddBehaviour<Bank>();
    Bank& newer = Root().CreateChild("newer").AddBehaviour<Bank>();
    EXPECT_EQ(Bank::Instance(), &newer);
    Play();
    EXPECT_EQ(newer.plays, 1);
    EXPECT_EQ(older.plays, 0);
    App::Destroy(newer.node());
    app.Tick();
    EXPECT_EQ(Bank::Instance(), nullptr);
    Play();

    FirstBank& kept = Root().CreateChild("kept").AddBehaviour<FirstBank>();
    Root().CreateChild("duplicate").AddBehaviour<FirstBank>();
    // One tick is enough: the duplicate marks its node in Start and is freed at the end of that
    // same tick.
    app.Tick();
    EXPECT_EQ(FirstBank::Instance(), &kept);
    EXPECT_EQ(Root().FindChild("duplicate"), nullptr);
}

}  // namespace
}  // namespace Kel::Engine
