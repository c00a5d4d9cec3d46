#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/AudioTestUtil.h"
#include "engine/audio/Mixer.h"

namespace Kel::Engine {
namespace {

using namespace AudioTest;

// The main thread drives voices hard while another thread mixes, as a device would. Run under
// ThreadSanitizer this checks the hand-over; in any build it checks that the state settles.
TEST(MixerThreads, VoicesCanBeDrivenWhileAnotherThreadMixes) {
    Mixer mixer(RATE);
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(256 * Mixer::OUTPUT_CHANNELS);
        while (running.load()) {
            mixer.Mix(buffer.data(), 256);
        }
    });

    std::vector<Voice> voices;
    for (int i = 0; i < 16; ++i) {
        voices.push_back(mixer.CreateVoice(i % 2 == 0 ? AudioGroup::Music : AudioGroup::Effects));
    }
    for (int round = 0; round < 2000; ++round) {
        Voice& voice = voices[round % voices.size()];
        voice.SetClip(Constant(100 + round % 50, 0.1f));
        voice.SetLoop(round % 3 == 0);
        voice.SetVolume(static_cast<float>(round % 10) / 10.0f);
        voice.Play();
        mixer.SetFloat("VolumeSFX", -static_cast<float>(round % 40));
        mixer.SetFloat("LowpassFrequency", 800.0f + static_cast<float>(round % 20) * 1000.0f);
        (void)voice.time();
        (void)voice.isPlaying();
        if (round % 7 == 0) {
            voices[(round + 3) % voices.size()] = mixer.CreateVoice(AudioGroup::Effects);
        }
        mixer.Update();
    }
    Voice& last = voices.front();
    last.SetClip(Constant(RATE));
    last.SetLoop(true);
    last.Play();
    running.store(false);
    device.join();

    // Commands the device thread had no time to take may still wait in the main thread's
    // overflow (thousands, on a loaded machine): hand them over, as the next ticks would.
    for (int tick = 0; tick < 10000 && last.time() <= 0.0; ++tick) {
        mixer.Update();
        MixFrames(mixer, 10);
    }
    EXPECT_TRUE(last.isPlaying());
    EXPECT_GT(last.time(), 0.0);
}

}  // namespace
}  // namespace Kel::Engine
