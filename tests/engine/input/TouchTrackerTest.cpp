#include "engine/input/TouchTracker.h"

#include <gtest/gtest.h>

namespace Kel::Engine {
namespace {

// A tracker and the state it keeps, advanced tick by tick like a back end does.
struct Fingers {
    TouchTracker tracker;
    InputState state;
    std::int64_t tick = 1;

    void NextTick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            state.NextTick();
            ++tick;
        }
    }
    std::int32_t Down(Vec2 p) { return *tracker.Begin(state, p, TouchType::Direct, tick); }
    void Up(std::int32_t id, Vec2 p) { tracker.End(state, id, p, tick); }
    // A tap: down now, up `holdTicks` later; returns its tap count.
    std::int32_t Tap(Vec2 p, int holdTicks = 3) {
        const std::int32_t id = Down(p);
        const std::int32_t count = state.FindTouch(id)->tapCount;
        NextTick(holdTicks);
        Up(id, p);
        NextTick();
        return count;
    }
};

TEST(TouchTracker, ATouchGoesThroughItsPhasesAndDisappearsAfterItEnds) {
    Fingers f;
    const std::int32_t id = f.Down({10, 10});
    EXPECT_EQ(id, 1);
    f.tracker.Move(f.state, id, {12, 10});  // moving on its first tick keeps Began
    EXPECT_EQ(f.state.FindTouch(id)->phase, TouchPhase::Began);
    EXPECT_EQ(f.state.FindTouch(id)->position, Vec2(12, 10));

    f.NextTick();
    EXPECT_EQ(f.state.FindTouch(id)->phase, TouchPhase::Stationary);
    f.tracker.Move(f.state, id, {20, 10});
    EXPECT_EQ(f.state.FindTouch(id)->phase, TouchPhase::Moved);

    f.NextTick();
    f.Up(id, {25, 10});
    EXPECT_EQ(f.state.FindTouch(id)->phase, TouchPhase::Ended);
    EXPECT_EQ(f.state.FindTouch(id)->position, Vec2(25, 10));
    f.tracker.Move(f.state, id, {30, 10});  // late motion of a lifted finger is ignored
    EXPECT_EQ(f.state.FindTouch(id)->position, Vec2(25, 10));

    f.NextTick();
    EXPECT_TRUE(f.state.touches.empty());
}

TEST(TouchTracker, IdsAreTheLowestFreeAndTouchesBeyondTheLimitAreIgnored) {
    Fingers f;
    for (std::size_t i = 0; i < MAX_TOUCHES; ++i) {
        EXPECT_EQ(f.Down({float(100 * i), 0}), static_cast<std::int32_t>(i + 1));
    }
    EXPECT_EQ(f.tracker.Begin(f.state, {5, 5}, TouchType::Direct, f.tick), std::nullopt);
    f.tracker.Cancel(f.state, 3);
    EXPECT_EQ(f.state.FindTouch(3)->phase, TouchPhase::Canceled);
    f.NextTick();
    EXPECT_EQ(f.Down({7, 7}), 3);
}

TEST(TouchTracker, QuickTapsInOnePlaceCountUp) {
    Fingers f;
    EXPECT_EQ(f.Tap({50, 50}), 1);
    EXPECT_EQ(f.Tap({60, 55}), 2);
    EXPECT_EQ(f.Tap({50, 50}), 3);
}

TEST(TouchTracker, ASlowFarOrLongTouchStartsTheCountAgain) {
    struct Case {
        const char* what;
        int waitTicks;  // between the first tap's lift and the second touch
        Vec2 second;
        int firstHoldTicks;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"in time", TouchTracker::TAP_TICKS - 1, {50, 50}, 3, 2},
        {"too late", TouchTracker::TAP_TICKS + 1, {50, 50}, 3, 1},
        {"too far", 2, {50 + TouchTracker::TAP_DISTANCE + 1, 50}, 3, 1},
        {"first was a hold", 2, {50, 50}, TouchTracker::TAP_TICKS + 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fingers f;
        f.Tap({50, 50}, c.firstHoldTicks);
        f.NextTick(c.waitTicks - 1);  // Tap already moved one tick past the lift
        EXPECT_EQ(f.Tap(c.second), c.expected);
    }
}

}  // namespace
}  // namespace Kel::Engine
