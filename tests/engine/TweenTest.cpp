// Tweens and sequences: values over time, loops, links, completion, ownership and awaiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Lifetime.h"
#include "engine/RoutineRunner.h"
#include "engine/RoutineScheduler.h"
#include "engine/Sequence.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/TweenManager.h"

namespace Kel::Engine {
namespace {

// Time, the tween manager and the routine scheduler are reached through static accessors and
// outlive a single test. Each test therefore starts from a reset of all three, so that no tween,
// routine or frame count is carried over.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        TweenManager::Instance().Reset();
        RoutineScheduler::Instance().Reset();
    }
    // The setters made by ZeroToOne hold `this`, while the manager outlives the fixture. The reset
    // drops those tweens before the fixture is destroyed.
    void TearDown() override {
        TweenManager::Instance().Reset();
        RoutineScheduler::Instance().Reset();
    }

    // A tick is a sixtieth of a second, so 30 ticks bring a linear one-second tween to 0.5.
    // Routines are updated before tweens: a routine waiting for a tween that completes in tick 30
    // resumes in tick 31.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            Time& time = Time::Current();
            time.Advance();
            RoutineScheduler::Instance().Update(time);
            TweenManager::Instance().Update(time);
            RoutineScheduler::Instance().EndOfFrame();
        }
    }

    // A float tween on `value` from 0 to 1.
    Tween ZeroToOne(float duration) {
        return Tween::FromTo<float>([this](float v) { value = v; }, 0.0f, 1.0f, duration);
    }

    // Starts outside the 0 to 1 range, so a linear tween that never wrote a value cannot pass for
    // one that did.
    float value = -1.0f;
};

TEST_F(TweenTest, ValueFollowsTheEaseAndEndsExactly) {
    struct Case {
        Ease ease;
        int updates;  // of one second
        // Worked out from the ease at t = updates / 60. InOutCubic at 15 updates has t = 0.25 and
        // gives 4 * 0.25^3 = 0.0625. The Back eases leave the 0 to 1 range on the way, hence
        // 1.0877 and -0.0877.
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 30, 0.5f},     {Ease::Linear, 15, 0.25f},    {Ease::InQuad, 30, 0.25f},
        {Ease::OutQuad, 30, 0.75f},   {Ease::OutCubic, 30, 0.875f}, {Ease::InOutCubic, 15, 0.0625f},
        {Ease::OutBack, 30, 1.0877f}, {Ease::InBack, 30, -0.0877f}, {Ease::Linear, 60, 1.0f},
        {Ease::OutBack, 60, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.ease)) + " after " + std::to_string(c.updates));
        // Most cases stop before their tween has ended. Without the reset the old tween would go
        // on writing to the same `value`.
        TweenManager::Instance().Reset();
        const Tween tween = ZeroToOne(1.0f).SetEase(c.ease);
        Ticks(c.updates);
        EXPECT_NEAR(value, c.expected, 1e-4f);
        EXPECT_EQ(tween.IsComplete(), c.updates == 60);
    }
    EXPECT_EQ(value, 1.0f);  // exactly, not a float sum
}

TEST_F(TweenTest, ToReadsTheStartWhenTheDelayIsOver) {
    value = 10.0f;
    float getterCalls = 0;
    const Tween tween = Tween::To<float>(
                            [&] {
                                ++getterCalls;
                                return value;
                            },
                            [&](float v) { value = v; }, 20.0f, 0.5f)
                            .SetDelay(0.5f);
    // 29 ticks are 0.483 s, just inside the delay of 0.5 s, so the getter must not have run yet.
    Ticks(29);
    EXPECT_EQ(getterCalls, 0);
    EXPECT_FALSE(tween.IsPlaying());
    value = 0.0f;  // moved meanwhile: the tween starts from here
    // Tick 30 ends the delay, and only now is the start value read.
    Ticks(1);
    EXPECT_TRUE(tween.IsPlaying());
    Ticks(15);
    // Halfway from 0 to 20. A start value read at creation would have been 10 and would give 15
    // here.
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    Ticks(15);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(getterCalls, 1);
}

TEST_F(TweenTest, TweenMadeDuringAnUpdateStartsInTheNextOne) {
    std::vector<float> seen;
    // The delayed call fires within the manager's own update, so the new tween is added while the
    // tweens are being updated.
    Tween::DelayedCall(1.0f / 60,
                       [&] { ZeroToOne(1.0f).OnUpdate([&] { seen.push_back(value); }); });
    Ticks(1);
    EXPECT_TRUE(seen.empty());
    Ticks(1);
    ASSERT_EQ(seen.size(), 1u);
    // The first value is one tick's worth, 1/60. The tween neither runs in the tick that made it
    // nor catches up on that tick later.
    EXPECT_NEAR(seen[0], 1.0f / 60, 1e-6f);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        // The last entry is also the resting value: a second Restart loop ends on 1, while a
        // second Yoyo loop runs back and ends on 0.
        std::vector<float> everyQuarterLoop;  // over two loops of one second
    };
    // Between two restarting loops the tick shows the next loop's start.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
    };
    for (const Case& c : cases) {
        TweenManager::Instance().Reset();
        int completions = 0;
        const Tween tween = ZeroToOne(1.0f).SetLoops(2, c.type).OnComplete([&] { ++completions; });
        std::vector<float> seen;
        for (int i = 0; i < 8; ++i) {
            // 15 ticks are a quarter of a one-second loop, so the eight steps cover 120 ticks,
            // exactly two loops.
            Ticks(15);
            seen.push_back(value);
        }
        for (std::size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NEAR(seen[i], c.everyQuarterLoop[i], 1e-4f) << "quarter " << i;
        }
        EXPECT_EQ(value, c.everyQuarterLoop.back());
        EXPECT_EQ(completions, 1);
        // Half a second past the end, to show that the finished tween does not report completion
        // again.
        Ticks(30);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedOrKilled) {
    int completions = 0;
    const Tween tween = ZeroToOne(1.0f).SetLoops(INFINITE_LOOPS).OnComplete([&] { ++completions; });
    // Ten whole loops and half of the eleventh, which puts the value at 0.5.
    Ticks(600 + 30);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-3f);
    // Endless loops have no last loop to jump to, so completing by hand takes the value to 1 and
    // fires OnComplete like a normal end.
    tween.Complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresOnCompleteOnce) {
    int completions = 0;
    const Tween tween = ZeroToOne(2.0f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    // Still within the one-second delay: completing must work on a tween that has not yet set a
    // value.
    Ticks(10);
    tween.Complete();
    tween.Complete();
    // Kill(true) completes a live tween, but this one is already finished, so the count stays at
    // one.
    tween.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    // A marker the tween would overwrite if it still ran. Delay and duration make 180 ticks, so
    // 200 go past its natural end.
    value = 5.0f;
    Ticks(200);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    int completions = 0;
    const Tween killed = ZeroToOne(1.0f).OnComplete([&] { ++completions; });
    Ticks(30);
    killed.Kill();
    const float stoppedAt = value;
    // The tween had 30 ticks left. Twice that would have finished it if the kill had only paused
    // it.
    Ticks(60);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(killed.IsActive());
    // A killed tween is neither active nor complete, which is how a handle tells a kill from a
    // normal end.
    EXPECT_FALSE(killed.IsComplete());

    const Tween completed = ZeroToOne(1.0f).OnComplete([&] { ++completions; });
    // No tick has run for this tween, so both the end value and the one completion come from the
    // kill itself.
    completed.Kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LinkedTweenDiesWithItsLifetimeBeforeTouchingItsTargetAgain) {
    // Held by pointer so that the test can destroy the owner while the tween is still running.
    auto owner = std::make_unique<Lifetime>();
    int completions = 0;
    int sets = 0;
    const Tween tween = Tween::FromTo<float>([&](float) { ++sets; }, 0.0f, 1.0f, 1.0f)
                            .SetLink(owner->Watch())
                            .OnComplete([&] { ++completions; });
    Ticks(10);
    EXPECT_EQ(sets, 10);
    owner.reset();
    // Checked before another tick: the handle reports the end of the link at once, without waiting
    // for the manager's update.
    EXPECT_FALSE(tween.IsActive());
    Ticks(100);
    // Completing after the owner is gone must call neither the setter nor OnComplete, as both
    // could reach into a destroyed object.
    tween.Complete();
    EXPECT_EQ(sets, 10);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweenMovesWhileTimeIsStopped) {
    Time::Current().timeScale = 0.0f;
    float scaled = 0.0f;
    Tween::FromTo<float>([&](float v) { scaled = v; }, 0.0f, 1.0f, 1.0f);
    // SetUpdate(true) makes the tween follow unscaled time. It reaches 0.5 after 30 ticks, while
    // the one above stays at 0 with the time scale at 0.
    ZeroToOne(1.0f).SetUpdate(true);
    Ticks(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PunchSwingsAroundTheStartAndSettlesOnIt) {
    for (const float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        TweenManager::Instance().Reset();
        Vec2 position{3.0f, 4.0f};
        Tween::Punch<Vec2>([&] { return position; }, [&](Vec2 p) { position = p; },
                           Vec2{0.0f, 2.0f}, 0.5f, 10, elasticity);
        float highest = 4.0f;
        float lowest = 4.0f;
        // 30 ticks are the whole half second of the punch, so the last pass leaves the position
        // where it settles.
        for (int i = 0; i < 30; ++i) {
            Ticks(1);
            highest = std::max(highest, position.y);
            lowest = std::min(lowest, position.y);
            EXPECT_EQ(position.x, 3.0f);
        }
        // The punch adds 2 to the start of 4, so the first swing peaks close to 6. The tolerance
        // covers a peak that falls between two ticks.
        EXPECT_NEAR(highest, 6.0f, 0.05f);
        // With elasticity 1 the swing also passes to the other side of the start. With 0 it never
        // goes below it.
        if (elasticity > 0.0f) {
            EXPECT_LT(lowest, 3.5f);
        } else {
            EXPECT_EQ(lowest, 4.0f);
        }
        // Compared exactly: a remainder of the swing would make repeated punches drift away from
        // the start.
        EXPECT_EQ(position, (Vec2{3.0f, 4.0f}));
    }
}

TEST_F(TweenTest, KillAllAndKillTarget) {
    int target = 0;
    // The target serves as a key for KillTarget. It need not be the object that the setter writes
    // to.
    const Tween mine = ZeroToOne(1.0f).SetTarget(&target);
    const Tween other = ZeroToOne(1.0f);
    TweenManager::Instance().KillTarget(&target);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(other.IsActive());
    // Passing true completes what is still running, so `other` ends on its final value instead of
    // stopping where it was.
    TweenManager::Instance().KillAll(true);
    EXPECT_TRUE(other.IsComplete());
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// Records when each element of a sequence starts and ends, in ticks.
struct Timeline {
    std::vector<std::string> events;
    // The start is recorded at the first setter call. The flag is shared because the setter runs
    // long after this function has returned. Both lambdas hold `this`, so the Timeline must
    // outlive its tweens.
    Tween Element(const std::string& name, float duration) {
        auto started = std::make_shared<bool>(false);
        return Tween::FromTo<float>(
                   [this, name, started](float) {
                       if (!*started) {
                           *started = true;
                           Mark(name + " starts");
                       }
                   },
                   0.0f, 1.0f, duration)
            .OnComplete([this, name] { Mark(name + " ends"); });
    }
    void Mark(const std::string& event) {
        events.push_back(event + " @" + std::to_string(Time::Current().frameCount));
    }
};

TEST_F(TweenTest, SequencePlacesAppendJoinInsertAndCallbacks) {
    Timeline line;
    // Before the last interval is prepended, a runs from 0 to 1 s, b from 0 to 0.5, c from 1 to
    // 1.5, d from 0.25 to 0.5, and the callback sits at 2 s. Prepending 0.5 s moves the callback
    // to 2.5 s, tick 150, although it was added earlier.
    const Sequence sequence = Sequence::Create()
                                  .Append(line.Element("a", 1.0f))
                                  .Join(line.Element("b", 0.5f))
                                  .Append(line.Element("c", 0.5f))
                                  .Insert(0.25f, line.Element("d", 0.25f))
                                  .AppendInterval(0.5f)
                                  .AppendCallback([&] { line.Mark("callback"); })
                                  .PrependInterval(0.5f)
                                  .OnComplete([&] { line.Mark("done"); });
    Ticks(200);
    // Everything moved half a second (30 ticks) by the prepended interval.
    EXPECT_EQ(line.events,
              (std::vector<std::string>{"a starts @30", "b starts @30", "d starts @45",
                                        "b ends @60", "d ends @60", "a ends @90", "c starts @90",
                                        "c ends @120", "callback @150", "done @150"}));
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, SequenceOwnsItsTweensAndLoops) {
    int callbacks = 0;
    int completions = 0;
    // The handle is kept to see what becomes of a tween once a sequence has taken it over.
    const Tween inner = ZeroToOne(0.5f);
    const Sequence sequence = Sequence::Create()
                                  .Append(inner)
                                  .AppendCallback([&] { ++callbacks; })
                                  .SetLoops(3)
                                  .OnComplete([&] { ++completions; });
    Ticks(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // moved once per tick, by the sequence only
    // Tick 29, one short of the end of the first loop.
    Ticks(14);
    EXPECT_NEAR(value, 29.0f / 30, 1e-4f);
    // Tick 45 is halfway through the second loop of 30 ticks.
    Ticks(16);
    EXPECT_NEAR(value, 0.5f, 1e-4f);  // the second loop played it again
    // Tick 135, well past the 90 ticks of three loops. The callback lies on the very end of a loop
    // and must still run once in each.
    Ticks(90);
    EXPECT_EQ(callbacks, 3);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(inner.IsComplete());

    // A tween inside a sequence cannot join another one, and a started sequence takes no more.
    Sequence other = Sequence::Create().Append(inner);
    // `inner` was refused, so `other` is empty and finishes in a single tick. The append that
    // follows must leave it complete.
    Ticks(1);
    other.Append(ZeroToOne(1.0f));
    EXPECT_TRUE(other.IsComplete());
}

TEST_F(TweenTest, KillingASequenceKillsWhatItHolds) {
    Lifetime owner;
    const Tween inner = ZeroToOne(1.0f);
    const Sequence sequence = Sequence::Create().Append(inner).SetLink(owner.Watch());
    Ticks(30);
    // Ends the lifetime without destroying it. Only the sequence is linked, so `inner` can die
    // only through the sequence that holds it.
    owner.End();
    Ticks(1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, YoyoSequencePlaysBackwards) {
    const Sequence sequence =
        Sequence::Create().Append(ZeroToOne(0.5f)).AppendInterval(0.5f).SetLoops(2, LoopType::Yoyo);
    // One loop is 60 ticks: 30 of tween, then 30 of interval. Played backwards, the interval
    // covers ticks 60 to 90 and the tween ticks 90 to 120.
    Ticks(30);
    EXPECT_EQ(value, 1.0f);
    Ticks(45);  // backwards through the interval first
    EXPECT_EQ(value, 1.0f);
    // Tick 105, halfway back through the tween.
    Ticks(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    Ticks(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, CallbacksMayResetTheManagerMidSequence) {
    int after = 0;
    // The first callback removes the sequence that is being updated at that moment. The second is
    // due at the same time, yet must not run once the manager has been reset.
    Sequence::Create()
        .AppendCallback([] { TweenManager::Instance().Reset(); })
        .AppendCallback([&] { ++after; })
        .Append(ZeroToOne(1.0f));
    Ticks(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

// The handle is taken by value, so the suspended routine keeps its own copy. The vector is only
// pointed to and must outlive the routine.
Routine AwaitTween(std::vector<std::int64_t>* resumedAt, TweenHandle tween) {
    co_await tween;
    resumedAt->push_back(Time::Current().frameCount);
}

TEST_F(TweenTest, RoutineAwaitsATweenUntilItCompletesOrIsKilled) {
    RoutineRunner runner;
    std::vector<std::int64_t> resumedAt;
    runner.Start(AwaitTween(&resumedAt, ZeroToOne(0.5f)));
    // Lasts 300 ticks, so it is still running when it is killed after tick 31.
    const Sequence killed = Sequence::Create().AppendInterval(5.0f);
    runner.Start(AwaitTween(&resumedAt, killed));
    // An empty handle has nothing to wait for: the routine runs to its end inside Start, which
    // gives the entry for frame 0.
    runner.Start(AwaitTween(&resumedAt, TweenHandle{}));
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0}));
    Ticks(30);  // completes in the tweens' update of tick 30, after the routines
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0}));
    Ticks(1);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 31}));
    // The kill comes between two ticks, and the waiting routine resumes in the next routine
    // update, tick 32. A kill must wake it too, or it would wait forever.
    killed.Kill();
    Ticks(1);
    EXPECT_EQ(resumedAt, (std::vector<std::int64_t>{0, 31, 32}));
}

}  // namespace
}  // namespace Kel::Engine
