/*
 * Drives voices through a real mixer and judges them by the samples that come out and by the state
 * they report. No device or second thread is involved: a call to MixFrames stands for the audio
 * thread's work, and everything between such calls is the main thread's. That lets a test choose
 * exactly when a command has been seen by the mixer, which the tests on immediate state and on
 * clip lifetime depend on. Clips with a ramp show which frame was played, while constant clips
 * serve where only timing or ownership matters.
 */
#include "engine/audio/Voice.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>

#include "engine/audio/AudioTestUtil.h"
#include "engine/audio/Mixer.h"

namespace Kel::Engine {
namespace {

using namespace AudioTest;

// A clip whose sample k is k / 1000, so the output tells which frame was played.
ClipPtr Ramp(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int k = 0; k < frames; ++k) {
        samples[k] = static_cast<float>(k) / 1000.0f;
    }
    return ClipOf(std::move(samples));
}

// The mixer has to be declared before the voice, because members are initialised in that order and
// the voice is created from the mixer.
struct Fixture {
    Mixer mixer{RATE};
    Voice voice = mixer.CreateVoice(AudioGroup::Effects);
};

TEST(Voice, ALoopingVoiceWrapsWithoutAGap) {
    Fixture f;
    f.voice.SetClip(Ramp(100));
    f.voice.SetLoop(true);
    f.voice.Play();
    const auto out = LeftChannel(MixFrames(f.mixer, 150));
    for (int k = 0; k < 150; ++k) {
        EXPECT_FLOAT_EQ(out[k], static_cast<float>(k % 100) / 1000.0f) << "frame " << k;
    }
    EXPECT_TRUE(f.voice.isPlaying());
    // 150 frames through a clip of 100 leave the position at frame 50 of the second pass.
    EXPECT_DOUBLE_EQ(f.voice.time(), 50.0 / RATE);
}

TEST(Voice, ANonLoopingVoiceEndsStoppedAndRewound) {
    Fixture f;
    f.voice.SetClip(Ramp(100));
    f.voice.Play();
    const auto out = LeftChannel(MixFrames(f.mixer, 150));
    // Frame 99 is the clip's last, so it must still be heard before the silence starts.
    EXPECT_FLOAT_EQ(out[99], 0.099f);
    for (int k = 100; k < 150; ++k) {
        EXPECT_EQ(out[k], 0.0f) << "frame " << k;
    }
    EXPECT_FALSE(f.voice.isPlaying());
    EXPECT_EQ(f.voice.time(), 0.0);
}

// Frames a non-looping clip plays for, found by mixing one frame at a time.
std::optional<int> FramesUntilEnd(Voice& voice, Mixer& mixer, int limit) {
    for (int frames = 1; frames <= limit; ++frames) {
        // Mixing a single frame per step gives the exact end. A larger buffer would only tell in
        // which buffer the voice stopped.
        MixFrames(mixer, 1);
        if (!voice.isPlaying()) {
            return frames;
        }
    }
    // An empty result equals no expected count, so a voice that never ends fails the comparison
    // instead of looping forever.
    return std::nullopt;
}

TEST(Voice, PitchAndClipRateSetTheSpeed) {
    const struct {
        float pitch;
        int clipRate;
        int expectedFrames;
    } cases[] = {
        {1.0f, RATE, RATE / 2},     {2.0f, RATE, RATE / 4},     {0.5f, RATE, RATE},
        {1.0f, RATE / 2, RATE / 2}, {2.0f, RATE / 2, RATE / 4}, {1.0f, 44100, RATE / 2},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.voice.SetClip(Constant(c.clipRate / 2, 0.5f, c.clipRate));  // half a second
        f.voice.SetPitch(c.pitch);
        f.voice.Play();
        // The clip's own rate must not change how long it lasts. A clip at RATE / 2 holds RATE / 4
        // frames, each spanning two output frames, so at pitch 1 it plays for RATE / 2 frames.
        // Pitch 2 halves that.
        EXPECT_EQ(FramesUntilEnd(f.voice, f.mixer, 2 * RATE), c.expectedFrames)
            << "pitch " << c.pitch << ", clip at " << c.clipRate << " Hz";
    }
}

TEST(Voice, ResamplingInterpolatesBetweenFrames) {
    Fixture f;
    f.voice.SetClip(Ramp(100));
    f.voice.SetPitch(0.5f);
    f.voice.Play();
    const auto out = LeftChannel(MixFrames(f.mixer, 4));
    // At half speed, output frame 1 reads position 0.5, midway between the samples 0 and 0.001.
    // Frame 3 reads position 1.5.
    EXPECT_FLOAT_EQ(out[1], 0.0005f);
    EXPECT_FLOAT_EQ(out[3], 0.0015f);
}

TEST(Voice, PauseKeepsThePositionAndStopRewinds) {
    Fixture f;
    f.voice.SetClip(Constant(RATE));
    f.voice.Play();
    MixFrames(f.mixer, 4800);
    f.voice.Pause();
    EXPECT_FALSE(f.voice.isPlaying());
    // Time passes for the mixer but not for the paused voice, which stays at 4800 frames, or 0.1
    // s.
    MixFrames(f.mixer, 4800);
    EXPECT_DOUBLE_EQ(f.voice.time(), 0.1);
    f.voice.UnPause();
    EXPECT_TRUE(f.voice.isPlaying());
    MixFrames(f.mixer, 4800);
    EXPECT_DOUBLE_EQ(f.voice.time(), 0.2);
    f.voice.Stop();
    EXPECT_EQ(f.voice.time(), 0.0);
    // Stop was answered before the mixer ran. Mixing once more checks that the mixer's own view
    // does not bring the old position back.
    MixFrames(f.mixer, 10);
    EXPECT_FALSE(f.voice.isPlaying());
    EXPECT_EQ(f.voice.time(), 0.0);
}

TEST(Voice, PlayStartsWhereTimeWasSetAndRestartsAPlayingVoice) {
    Fixture f;
    f.voice.SetClip(Ramp(1000));
    f.voice.SetTime(0.5);  // clamped to the clip's length
    EXPECT_DOUBLE_EQ(f.voice.time(), 1000.0 / RATE);
    f.voice.SetTime(200.0 / RATE);
    f.voice.Play();
    // The ramp makes the position audible: starting at frame 200 gives a first sample of 200 /
    // 1000.
    EXPECT_FLOAT_EQ(LeftChannel(MixFrames(f.mixer, 1)).front(), 0.2f);
    f.voice.SetTime(500.0 / RATE);  // a running voice jumps
    EXPECT_FLOAT_EQ(LeftChannel(MixFrames(f.mixer, 1)).front(), 0.5f);
    // Play keeps a position set on a stopped voice, but on a voice already playing it starts again
    // from frame 0.
    f.voice.Play();
    EXPECT_EQ(f.voice.time(), 0.0);
    EXPECT_FLOAT_EQ(LeftChannel(MixFrames(f.mixer, 1)).front(), 0.0f);
}

TEST(Voice, StateAnswersAtOnceBeforeTheAudioThreadHasRun) {
    Fixture f;
    f.voice.SetClip(Constant(RATE));
    f.voice.Play();
    EXPECT_TRUE(f.voice.isPlaying());
    f.voice.Stop();
    EXPECT_FALSE(f.voice.isPlaying());
    f.voice.Play();
    f.voice.SetTime(0.25);
    // Nothing has been mixed so far, so the answers have to reflect the commands just given and
    // not what the mixer last reported.
    EXPECT_DOUBLE_EQ(f.voice.time(), 0.25);
    f.voice.Pause();
    EXPECT_FALSE(f.voice.isPlaying());
    EXPECT_DOUBLE_EQ(f.voice.time(), 0.25);
    // The mixer now catches up with all the commands at once. It has to arrive at the same state,
    // with the pause keeping these 100 frames from moving the position.
    MixFrames(f.mixer, 100);
    EXPECT_FALSE(f.voice.isPlaying());
    EXPECT_DOUBLE_EQ(f.voice.time(), 0.25);
}

TEST(Voice, PlayWithoutAClipDoesNothing) {
    Fixture f;
    f.voice.Play();
    EXPECT_FALSE(f.voice.isPlaying());
    MixFrames(f.mixer, 10);
    EXPECT_FALSE(f.voice.isPlaying());
}

TEST(Voice, SettingAClipStopsTheVoice) {
    Fixture f;
    f.voice.SetClip(Constant(RATE));
    f.voice.Play();
    MixFrames(f.mixer, 100);
    f.voice.SetClip(Constant(RATE));
    EXPECT_FALSE(f.voice.isPlaying());
    MixFrames(f.mixer, 100);
    // Checked again after mixing, since a late report about the old clip must not make the voice
    // look as if it were playing.
    EXPECT_FALSE(f.voice.isPlaying());
    EXPECT_EQ(f.voice.time(), 0.0);
}

TEST(Voice, SettersClampAndIgnoreNaN) {
    Fixture f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    f.voice.SetVolume(3.0f);
    EXPECT_EQ(f.voice.volume(), 1.0f);
    f.voice.SetVolume(-1.0f);
    EXPECT_EQ(f.voice.volume(), 0.0f);
    // NaN has no nearest limit to clamp to, so the value set before it stays, here 0.
    f.voice.SetVolume(nan);
    EXPECT_EQ(f.voice.volume(), 0.0f);
    f.voice.SetPitch(100.0f);
    EXPECT_EQ(f.voice.pitch(), Mixer::MAX_PITCH);
    // Negative pitch is clamped to 0, so a voice does not play backwards.
    f.voice.SetPitch(-2.0f);
    EXPECT_EQ(f.voice.pitch(), 0.0f);
}

TEST(Voice, AReplacedClipIsFreedOnTheMainThreadOnlyAfterTheMixerMovedOn) {
    Fixture f;
    std::weak_ptr<const Clip> first;
    {
        // The pointer is moved into the voice and goes out of scope, so this test holds no owning
        // reference. The weak pointer can then tell when the last owner lets go.
        ClipPtr clip = Constant(RATE);
        first = clip;
        f.voice.SetClip(std::move(clip));
    }
    f.voice.Play();
    MixFrames(f.mixer, 10);
    f.voice.SetClip(Constant(RATE));
    // No frames were mixed since the swap, so this Update must not free the old clip yet. It takes
    // a mix and then an Update, in that order.
    f.mixer.Update();
    EXPECT_FALSE(first.expired()) << "the audio thread may still be reading it";
    MixFrames(f.mixer, 10);
    EXPECT_FALSE(first.expired()) << "only the main thread frees clips";
    f.mixer.Update();
    EXPECT_TRUE(first.expired());
}

TEST(Voice, AReleasedVoiceFallsSilentAndKeepsItsClipUntilTheMixerMovedOn) {
    Mixer mixer(RATE);
    std::weak_ptr<const Clip> clip;
    {
        // The voice is destroyed at the end of this block while it is still playing. Because it
        // loops, the silence checked below can only come from the release and not from the clip
        // running out.
        Voice voice = mixer.CreateVoice(AudioGroup::Effects);
        ClipPtr shared = Constant(RATE);
        clip = shared;
        voice.SetClip(std::move(shared));
        voice.SetLoop(true);
        voice.Play();
        MixFrames(mixer, 10);
    }
    EXPECT_FALSE(clip.expired());
    const auto out = MixFrames(mixer, 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    mixer.Update();
    EXPECT_TRUE(clip.expired());
}

TEST(Voice, AVoiceOutlivingItsMixerIsHarmless) {
    // Declared outside the block so that the mixer is destroyed first. The calls after it must
    // cope with a voice whose mixer is gone.
    Voice voice;
    {
        Mixer mixer(RATE);
        voice = mixer.CreateVoice(AudioGroup::Music);
        voice.SetClip(Constant(RATE));
        voice.Play();
    }
    EXPECT_FALSE(voice.IsValid());
    EXPECT_FALSE(voice.isPlaying());
    voice.Stop();
}

TEST(Voice, AdvanceMovesVoicesExactlyAsMixDoes) {
    const struct {
        float pitch;
        int clipRate;
        bool loop;
    } cases[] = {
        {1.0f, RATE, true}, {1.37f, 44100, true}, {0.73f, 22050, false}, {3.1f, 44100, true}};
    for (const auto& c : cases) {
        Mixer mixed(RATE);
        Mixer advanced(RATE);
        Voice a = mixed.CreateVoice(AudioGroup::Music);
        Voice b = advanced.CreateVoice(AudioGroup::Music);
        for (Voice* voice : {&a, &b}) {
            // A third of a second is short enough for each looping case to wrap within the 22648
            // frames below. The voice that does not loop ends after about 21918 frames, inside the
            // buffer of 12345, so stopping is compared as well.
            voice->SetClip(Constant(c.clipRate / 3, 0.1f, c.clipRate));
            voice->SetPitch(c.pitch);
            voice->SetLoop(c.loop);
            voice->Play();
        }
        // Uneven buffer sizes, as a device may ask for.
        for (int frames : {1, 511, 800, 1024, 7, 4096, 3000, 800, 12345, 64}) {
            MixFrames(mixed, frames);
            advanced.Advance(frames);
            ASSERT_EQ(a.isPlaying(), b.isPlaying()) << c.pitch << " after " << frames;
            // Compared for equality and not with a tolerance, so that the smallest rounding
            // difference between the two paths shows up before it can grow.
            ASSERT_EQ(a.time(), b.time()) << c.pitch << " after " << frames;
        }
    }
}

}  // namespace
}  // namespace Kel::Engine
