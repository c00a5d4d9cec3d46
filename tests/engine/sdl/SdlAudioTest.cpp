#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioTestUtil.h"

namespace Kel::Engine {
namespace {

using AudioTest::Constant;

class SdlAudioTest : public ::testing::Test {
protected:
    // CTest sets the dummy driver; this keeps a direct run from needing a sound card.
    void SetUp() override { SDL_setenv("SDL_AUDIODRIVER", "dummy", 0); }
};

TEST_F(SdlAudioTest, TheDeviceOpensAndItsThreadPlaysVoices) {
    SdlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    Mixer& mixer = audio.GetMixer();
    EXPECT_GT(mixer.SampleRate(), 0);
    Voice voice = mixer.CreateVoice(AudioGroup::Effects);
    voice.SetClip(Constant(mixer.SampleRate() / 20, 0.5f, mixer.SampleRate()));  // 50 ms
    voice.Play();
    // Ticks do not move voices while a device plays them; only the device's thread does.
    for (int waited = 0; voice.isPlaying() && waited < 5000; waited += 5) {
        audio.AdvanceTick();
        SDL_Delay(5);
    }
    EXPECT_FALSE(voice.isPlaying()) << "the device never mixed the clip to its end";
}

TEST_F(SdlAudioTest, WithoutADeviceItWarnsAndAdvancesVoicesByTicks) {
    AudioTest::WarningCatcher warnings;
    SdlAudio audio("no such device");
    ASSERT_TRUE(audio.IsSilent());
    EXPECT_EQ(warnings.messages.size(), 1u);
    Voice voice = audio.GetMixer().CreateVoice(AudioGroup::Music);
    voice.SetClip(Constant(SdlAudio::PREFERRED_SAMPLE_RATE / 2));
    voice.Play();
    for (int tick = 1; tick < 30; ++tick) {
        audio.AdvanceTick();
    }
    EXPECT_TRUE(voice.isPlaying());
    audio.AdvanceTick();
    EXPECT_FALSE(voice.isPlaying());
}

}  // namespace
}  // namespace Kel::Engine
