/*
 * Checks how interleaved samples become a clip and which buffers are refused. An accepted clip is
 * read back frame by frame through its left and right channels. A refused one gives a null pointer
 * and one warning, so callers have to test the result.
 */
#include "engine/audio/Clip.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/audio/AudioTestUtil.h"

namespace Kel::Engine {
namespace {

using AudioTest::WarningCatcher;

TEST(Clip, StereoFramesAreReadAsLeftAndRight) {
    const ClipPtr clip = Clip::Create("pair", 2, 22050, {0.1f, -0.1f, 0.2f, -0.2f});
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 22050);
    // Frame 1 begins at sample 2 of the interleaved buffer: 0.2 on the left, then -0.2 on the
    // right.
    EXPECT_FLOAT_EQ(clip->Left(1), 0.2f);
    EXPECT_FLOAT_EQ(clip->Right(1), -0.2f);

    const ClipPtr mono = Clip::Create("mono", 1, 22050, {0.5f});
    ASSERT_NE(mono, nullptr);
    EXPECT_FLOAT_EQ(mono->Left(0), mono->Right(0));
}

TEST(Clip, BadBuffersAreRefusedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row breaks a single rule and is otherwise valid, so no other check can hide a missing
    // one.
    const struct {
        const char* what;
        int channels;
        int rate;
        std::vector<float> samples;
    } cases[] = {
        {"no channels", 0, 48000, {0.0f}},
        {"three channels", 3, 48000, {0.0f, 0.0f, 0.0f}},
        {"zero rate", 1, 0, {0.0f}},
        {"negative rate", 1, -48000, {0.0f}},
        {"rate too high", 1, Clip::MAX_SAMPLE_RATE + 1, {0.0f}},
        {"empty", 1, 48000, {}},
        {"half a stereo frame", 2, 48000, {0.0f, 0.0f, 0.0f}},
        {"not a number", 1, 48000, {0.0f, nan}},
    };
    for (const auto& c : cases) {
        WarningCatcher warnings;
        EXPECT_EQ(Clip::Create("bad", c.channels, c.rate, c.samples), nullptr) << c.what;
        ASSERT_EQ(warnings.messages.size(), 1u) << c.what;
    }
}

}  // namespace
}  // namespace Kel::Engine
