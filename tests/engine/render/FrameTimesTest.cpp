// The frame-time figures: the 99th percentile by nearest rank, the window of the last frames, the
// ticks played without being drawn, and the overlay's text refreshed only every few frames.
#include "engine/render/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/FrameTimeOverlay.h"

namespace Kel::Engine {
namespace {

TEST(FrameTimes, Percentile99IsTheNearestRankOfTheFramesKept) {
    const struct {
        const char* name;
        std::vector<double> milliseconds;
        double p99;
    } cases[] = {
        {"one frame", {16}, 16},
        {"a steady loop", std::vector<double>(100, 16), 16},
        // 99 of 100 at 16 ms: the one slow frame is above the percentile.
        {"one hitch in a hundred",
         [] {
             std::vector<double> v(99, 16);
             v.push_back(50);
             return v;
         }(),
         16},
        // Two of a hundred: the percentile sees the hitches.
        {"two hitches in a hundred",
         [] {
             std::vector<double> v(98, 16);
             v.insert(v.end(), {40, 50});
             return v;
         }(),
         40},
        {"unsorted", {30, 10, 20}, 30},
    };
    for (const auto& c : cases) {
        FrameTimes times;
        for (const double ms : c.milliseconds) {
            times.Add(ms / 1000, 1);
        }
        EXPECT_NEAR(times.Percentile99Seconds() * 1000, c.p99, 1e-3) << c.name;
        EXPECT_NEAR(times.LastSeconds() * 1000, c.milliseconds.back(), 1e-3) << c.name;
    }
}

TEST(FrameTimes, KeepsOnlyTheLastWindowOfFramesAndCountsTheTicksNotDrawn) {
    FrameTimes times;
    EXPECT_EQ(times.Percentile99Seconds(), 0);
    EXPECT_EQ(times.LastSeconds(), 0);
    // A stutter: slow frames that each played three ticks, then a window of good frames.
    for (int i = 0; i < 10; ++i) {
        times.Add(0.05, 3);
    }
    EXPECT_EQ(times.TicksBehind(), 20);
    EXPECT_NEAR(times.Percentile99Seconds(), 0.05, 1e-6);
    for (std::size_t i = 0; i < FrameTimes::WINDOW; ++i) {
        times.Add(0.016, 1);
    }
    EXPECT_EQ(times.Count(), FrameTimes::WINDOW);
    EXPECT_EQ(times.TicksBehind(), 0);
    EXPECT_NEAR(times.Percentile99Seconds(), 0.016, 1e-6);
    // A frame with no tick (or a clock that went back) counts as no tick behind and no time.
    times.Add(-1.0, 0);
    EXPECT_EQ(times.LastSeconds(), 0);
    EXPECT_EQ(times.TicksBehind(), 0);
}

TEST(FrameTimeOverlay, ItsTextChangesOnlyEveryFewFrames) {
    FrameTimeOverlay overlay;
    overlay.AddFrame(0.0167, 1);
    EXPECT_EQ(overlay.Text(), "frame 16.7 ms  p99 16.7 ms  behind 0 ticks");
    for (int i = 1; i < FrameTimeOverlay::REFRESH_FRAMES; ++i) {
        overlay.AddFrame(0.05, 3);
        EXPECT_EQ(overlay.Text(), "frame 16.7 ms  p99 16.7 ms  behind 0 ticks") << i;
    }
    overlay.AddFrame(0.05, 3);
    EXPECT_EQ(overlay.Text(), "frame 50.0 ms  p99 50.0 ms  behind 30 ticks");
}

}  // namespace
}  // namespace Kel::Engine
