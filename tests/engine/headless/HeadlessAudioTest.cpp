/*
 * Runs voices on a clock of game ticks, with no sound card, and checks that they keep the timing
 * real playback would have. Each AdvanceTick moves the mixer's voices on by a sixtieth of a
 * second, whatever the device rate. The same step also has to let go of replaced clips, since
 * these tests never call the mixer's Update themselves.
 */
#include "engine/headless/HeadlessAudio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioTestUtil.h"

namespace Kel::Engine {
namespace {

using AudioTest::Constant;

TEST(HeadlessAudio, AHalfSecondClipEndsAfterExactlyThirtyTicks) {
    const struct {
        int deviceRate;
        int clipRate;
    } cases[] = {{48000, 48000}, {48000, 44100}, {44100, 48000},
                 {22050, 22050}, {22050, 44100}, {11025, 11025}};
    for (const auto& c : cases) {
        HeadlessAudio audio(c.deviceRate);
        Voice voice = audio.GetMixer().CreateVoice(AudioGroup::Effects);
        // At 11025 Hz the division gives 5512 frames, and a tick averages 183.75. After 29 ticks
        // some 183 frames are left, so the end falls in the thirtieth.
        voice.SetClip(Constant(c.clipRate / 2, 0.5f, c.clipRate));
        voice.Play();
        for (int tick = 1; tick < 30; ++tick) {
            audio.AdvanceTick();
            ASSERT_TRUE(voice.isPlaying()) << c.deviceRate << "/" << c.clipRate << " tick " << tick;
        }
        // Within the one frame a tick may round away at rates that are not a multiple of 60.
        EXPECT_NEAR(voice.time(), 29.0 / 60.0, 1.0 / c.deviceRate);
        audio.AdvanceTick();
        EXPECT_FALSE(voice.isPlaying()) << c.deviceRate << "/" << c.clipRate;
        EXPECT_EQ(voice.time(), 0.0);
    }
}

TEST(HeadlessAudio, LoopsWrapAndPausedVoicesHold) {
    HeadlessAudio audio;
    Voice looping = audio.GetMixer().CreateVoice(AudioGroup::Music);
    Voice paused = audio.GetMixer().CreateVoice(AudioGroup::Music);
    looping.SetClip(Constant(HeadlessAudio::DEFAULT_SAMPLE_RATE));
    looping.SetLoop(true);
    paused.SetClip(Constant(HeadlessAudio::DEFAULT_SAMPLE_RATE));
    looping.Play();
    paused.Play();
    for (int tick = 0; tick < 90; ++tick) {
        audio.AdvanceTick();
        if (tick == 5) {
            paused.Pause();
        }
    }
    EXPECT_TRUE(looping.isPlaying());
    // 90 ticks are 1.5 s, so the one-second clip has wrapped once and stands at its middle.
    EXPECT_DOUBLE_EQ(looping.time(), 0.5);
    EXPECT_FALSE(paused.isPlaying());
    // The pause follows the advance of tick 5, and counting starts at 0, so six ticks were played:
    // 6 / 60 s.
    EXPECT_DOUBLE_EQ(paused.time(), 0.1);
    EXPECT_TRUE(audio.IsSilent());
}

TEST(HeadlessAudio, ClipsAreFreedOnceReplaced) {
    HeadlessAudio audio;
    Voice voice = audio.GetMixer().CreateVoice(AudioGroup::Effects);
    std::weak_ptr<const Clip> first;
    {
        ClipPtr clip = Constant(1000);
        first = clip;
        voice.SetClip(std::move(clip));
    }
    voice.Play();
    audio.AdvanceTick();
    voice.SetClip(Constant(1000));
    // Two ticks must be enough for the mixer to move on from the old clip and for it to be freed.
    audio.AdvanceTick();
    audio.AdvanceTick();
    EXPECT_TRUE(first.expired());
}

}  // namespace
}  // namespace Kel::Engine
