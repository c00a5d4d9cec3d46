/*
 * Checks that whole frame counts per tick add up to the sample rate every second, also at rates
 * that 60 does not divide.
 */
#include "engine/audio/TickFrames.h"

#include <gtest/gtest.h>

namespace Kel::Engine {
namespace {

TEST(TickFrames, SixtyTicksAreExactlyOneSecondAtAnyRate) {
    for (int rate : {48000, 44100, 22050, 11025, 8001}) {
        TickFrames ticks(rate);
        for (int second = 1; second <= 3; ++second) {
            int total = 0;
            for (int tick = 0; tick < TICKS_PER_SECOND; ++tick) {
                const int frames = ticks.Next();
                EXPECT_GE(frames, rate / TICKS_PER_SECOND) << rate;
                // At 11025 Hz a tick is 183.75 frames long, so 45 ticks of 184 and 15 of 183 make
                // up the second.
                EXPECT_LE(frames, rate / TICKS_PER_SECOND + 1) << rate;
                total += frames;
            }
            EXPECT_EQ(total, rate) << rate << " Hz, second " << second;
        }
    }
}

}  // namespace
}  // namespace Kel::Engine
