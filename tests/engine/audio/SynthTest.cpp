/*
 * Checks generated tones by measuring them instead of comparing them with stored samples. Waves
 * are judged by their zero crossings and RMS level, noise by its bounds and its seed, and the
 * envelope by single samples at chosen times. The last test passes a tone on to clip creation,
 * where generated samples become something a voice can play.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioTestUtil.h"

namespace Kel::Engine {
namespace {

// Zero counts as not negative, so a wave that starts at exactly 0 and then rises adds no crossing.
int ZeroCrossings(const std::vector<float>& samples) {
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    }
    return crossings;
}

TEST(Synth, WavesHaveTheirFrequencyAndLevel) {
    const struct {
        Synth::Wave wave;
        double rms;
    } cases[] = {{Synth::Wave::Sine, 0.5 / std::sqrt(2.0)}, {Synth::Wave::Square, 0.5}};
    for (const auto& c : cases) {
        const auto samples = Synth::Tone(c.wave, 440.0f, 1.0f, 48000, 0.5f);
        ASSERT_EQ(samples.size(), 48000u);
        // A wave crosses zero twice per period, so 440 periods give 880. The margin covers
        // crossings lost at the two ends.
        EXPECT_NEAR(ZeroCrossings(samples), 880, 2);
        EXPECT_NEAR(AudioTest::Rms(samples), c.rms, 1e-3);
    }
}

TEST(Synth, NoiseIsBoundedAndRepeatsForItsSeed) {
    const auto a = Synth::Tone(Synth::Wave::Noise, 0.0f, 0.1f, 48000, 0.25f, 7);
    const auto b = Synth::Tone(Synth::Wave::Noise, 0.0f, 0.1f, 48000, 0.25f, 7);
    const auto c = Synth::Tone(Synth::Wave::Noise, 0.0f, 0.1f, 48000, 0.25f, 8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float s) { return std::abs(s) <= 0.25f; }));
    // Silence would pass the bound above, so the level needs a floor too. Values spread evenly
    // over -0.25 to 0.25 have an RMS of about 0.144.
    EXPECT_GT(AudioTest::Rms(a), 0.1);
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    // 1 s of ones at 100 Hz: attack 0.1 s, decay 0.1 s to 0.5, release over the last 0.2 s.
    std::vector<float> samples(100, 1.0f);
    Synth::Shape(samples, 100, {.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f});
    EXPECT_FLOAT_EQ(samples[0], 0.0f);
    EXPECT_FLOAT_EQ(samples[5], 0.5f);    // half way up
    EXPECT_FLOAT_EQ(samples[10], 1.0f);   // peak
    EXPECT_FLOAT_EQ(samples[15], 0.75f);  // half way down
    EXPECT_FLOAT_EQ(samples[50], 0.5f);   // sustain
    EXPECT_FLOAT_EQ(samples[90], 0.25f);  // half way through the release
    // The last sample lies 0.01 s before the end, so a straight release leaves 0.5 * 0.01 / 0.2 =
    // 0.025.
    EXPECT_LT(samples[99], 0.05f);
}

TEST(Synth, MakeClipGivesAMonoClip) {
    const ClipPtr clip =
        Synth::MakeClip("beep", Synth::Tone(Synth::Wave::Sine, 1000.0f, 0.5f, 44100), 44100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(Synth::MakeClip("empty", {}, 44100), nullptr);
}

}  // namespace
}  // namespace Kel::Engine
