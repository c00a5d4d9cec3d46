/*
 * Checks which frame an animator shows for a given number of clock ticks, at 60 ticks a second.
 * The animator works from the fixture's clock, which moves only when RunTo advances it, so the
 * results do not depend on real time. Animations are built from numbered frames, handed over with
 * SetAnimations and started by name with Play; the queries then read the state at the clock's
 * current tick.
 */
#include "engine/render/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <string>

namespace Kel::Engine {
namespace {

// Frames are told apart by their rectangle's x.
Sprite Frame(int n) {
    return {{1, 64, 16}, {static_cast<float>(n) * 16, 0, 16, 16}};
}

SpriteAnimation Animation(std::string name, int frames, float rate, bool loop) {
    SpriteAnimation animation{std::move(name), {}, rate, loop};
    for (int i = 0; i < frames; ++i) {
        animation.frames.push_back(Frame(i));
    }
    return animation;
}

class SpriteAnimatorTest : public ::testing::Test {
protected:
    // Advances the clock to the given tick.
    void RunTo(int frame) {
        // Runs forward only: a tick already passed leaves the clock untouched.
        while (clock.frameCount < frame) {
            clock.Advance();
        }
    }

    Time clock;
    SpriteAnimator animator{clock};
};

TEST_F(SpriteAnimatorTest, FrameAtTicksLoopingAndNot) {
    // 4 frames at 10 per second: 6 ticks per frame, 24 ticks a pass.
    struct Case {
        bool loop;
        int tick;
        int frame;
        bool done;
    };
    // Non-looping, tick 23 is still frame 3 (23 / 6) and tick 24 is done but keeps showing it.
    // Looping, tick 30 is 6 ticks into the second pass, frame 1, and tick 6000 is exactly 250
    // passes, so no drift may build up.
    const Case cases[] = {
        {false, 0, 0, false}, {false, 5, 0, false},  {false, 6, 1, false},   {false, 23, 3, false},
        {false, 24, 3, true}, {false, 600, 3, true}, {true, 0, 0, false},    {true, 18, 3, false},
        {true, 24, 0, false}, {true, 30, 1, false},  {true, 6000, 0, false},
    };
    for (const Case& c : cases) {
        // Assigning resets the very clock the animator was built on. RunTo could not go back to a
        // smaller tick.
        clock = Time{};
        animator.SetAnimations({Animation("walk", 4, 10, c.loop)});
        ASSERT_TRUE(animator.Play("walk"));
        RunTo(c.tick);
        SCOPED_TRACE("loop " + std::to_string(c.loop) + " tick " + std::to_string(c.tick));
        EXPECT_EQ(animator.CurrentFrameIndex(), c.frame);
        ASSERT_NE(animator.CurrentFrame(), nullptr);
        EXPECT_EQ(animator.CurrentFrame()->rect.x, c.frame * 16.0f);
        EXPECT_EQ(animator.IsDone(), c.done);
    }
}

TEST_F(SpriteAnimatorTest, TimeIsCountedFromPlayAndReplayRestarts) {
    animator.SetAnimations({Animation("blink", 3, 10, false)});
    RunTo(100);
    animator.Play("blink");
    RunTo(106);
    EXPECT_EQ(animator.CurrentFrameIndex(), 1);
    animator.Play("blink");
    EXPECT_EQ(animator.CurrentFrameIndex(), 0);
}

TEST_F(SpriteAnimatorTest, FollowsScaledTime) {
    animator.SetAnimations({Animation("walk", 4, 10, true)});
    clock.timeScale = 0.5f;
    animator.Play("walk");
    RunTo(6);
    // At half speed 6 ticks count as 3, short of the 6 that a frame lasts; 12 ticks count as 6 and
    // reach frame 1.
    EXPECT_EQ(animator.CurrentFrameIndex(), 0);
    RunTo(12);
    EXPECT_EQ(animator.CurrentFrameIndex(), 1);
}

TEST_F(SpriteAnimatorTest, AfterAOnceAnimationTheRestAnimationShows) {
    animator.SetAnimations({Animation("explode", 2, 10, false), Animation("default", 3, 10, true)});
    animator.restAnimation = "default";
    animator.Play("explode");
    RunTo(6);
    EXPECT_EQ(animator.CurrentName(), "explode");
    RunTo(12 + 7);  // explode ends at tick 12; one frame of default later
    // IsDone keeps speaking of the animation that was played, even while the looping rest
    // animation is on show.
    EXPECT_TRUE(animator.IsDone());
    EXPECT_EQ(animator.CurrentName(), "default");
    EXPECT_EQ(animator.CurrentFrameIndex(), 1);
}

TEST_F(SpriteAnimatorTest, UnknownNameOrNoFramesShowNothing) {
    animator.SetAnimations({Animation("walk", 2, 10, true), Animation("empty", 0, 10, false)});
    animator.Play("walk");
    // A failed Play also stops the walk that was running.
    EXPECT_FALSE(animator.Play("missing"));
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentFrame(), nullptr);
    EXPECT_EQ(animator.CurrentName(), "");

    EXPECT_TRUE(animator.Play("empty"));
    EXPECT_EQ(animator.CurrentFrame(), nullptr);
    EXPECT_TRUE(animator.IsDone());
}

TEST_F(SpriteAnimatorTest, ACopyPlaysFromItsOwnAnimations) {
    animator.SetAnimations({Animation("walk", 4, 10, true)});
    animator.Play("walk");
    SpriteAnimator copy = animator;
    // Emptying the original's list must not pull the frames from under the copy, while both still
    // follow the same clock.
    animator.SetAnimations({});
    RunTo(6);
    EXPECT_EQ(copy.CurrentFrameIndex(), 1);
}

}  // namespace
}  // namespace Kel::Engine
