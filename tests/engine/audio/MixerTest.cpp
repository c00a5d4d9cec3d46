/*
 * Drives the mixer without an audio device: a test creates voices, sets clips, volumes and named
 * parameters, then pulls frames and examines the samples. With constant clips the output shows the
 * gain directly, so levels and ramps can be read from it, while sine tones are used for the
 * filter. Voice commands pass through a queue that mixing empties, and Update moves waiting
 * commands into it, so an overfull queue needs both in turn.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioTestUtil.h"
#include "engine/audio/Synth.h"

namespace Kel::Engine {
namespace {

using namespace AudioTest;

TEST(Mixer, SilencedVoicesAndGroupsGiveExactZeros) {
    const struct {
        const char* what;
        AudioGroup group;
        float volume;
        const char* parameter;
        float decibels;
        bool silent;
    } cases[] = {
        {"full volume", AudioGroup::Effects, 1.0f, "VolumeSFX", 0.0f, false},
        {"voice at volume 0", AudioGroup::Effects, 0.0f, "VolumeSFX", 0.0f, true},
        {"effects at -80 dB", AudioGroup::Effects, 1.0f, "VolumeSFX", -80.0f, true},
        {"music at -80 dB", AudioGroup::Music, 1.0f, "VolumeMusic", -80.0f, true},
        {"below -80 dB", AudioGroup::Music, 1.0f, "VolumeMusic", -200.0f, true},
        {"the other group at -80 dB", AudioGroup::Music, 1.0f, "VolumeSFX", -80.0f, false},
    };
    for (const auto& c : cases) {
        Mixer mixer(RATE);
        Voice voice = mixer.CreateVoice(c.group);
        voice.SetClip(Constant(RATE, 0.5f));
        voice.SetVolume(c.volume);
        ASSERT_TRUE(mixer.SetFloat(c.parameter, c.decibels));
        voice.Play();
        // A tenth of a second out of a one-second clip, so a voice that has stopped did not simply
        // reach its end.
        const auto out = MixFrames(mixer, 4800);
        // Exact zeros are required. As a plain gain -80 dB would be 0.0001 and leave a faint
        // signal, so the bottom of the range has to mean no output at all.
        const bool silent = std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; });
        EXPECT_EQ(silent, c.silent) << c.what;
        EXPECT_TRUE(voice.isPlaying()) << c.what << ": silence must not stop the voice";
    }
}

TEST(Mixer, GroupVolumeFollowsDecibels) {
    Mixer mixer(RATE);
    Voice voice = mixer.CreateVoice(AudioGroup::Music);
    voice.SetClip(Constant(RATE, 0.5f));
    ASSERT_TRUE(mixer.SetFloat("VolumeMusic", -6.0f));
    voice.Play();
    const auto out = MixFrames(mixer, 1000);
    // -6 dB is a factor of about 0.501, so the clip's 0.5 comes out near 0.2506.
    EXPECT_NEAR(out.back(), 0.5 * std::pow(10.0, -6.0 / 20.0), 1e-6);
}

// RMS of the second half of a second of a tone through the mixer, so the filter has settled.
double FilteredRms(float cutoff, float frequency) {
    Mixer mixer(RATE);
    Voice voice = mixer.CreateVoice(AudioGroup::Music);
    voice.SetClip(
        Synth::MakeClip("tone", Synth::Tone(Synth::Wave::Sine, frequency, 1.0f, RATE, 0.5f), RATE));
    // Set before the first frame is mixed, so the whole tone is heard through the same cut-off.
    mixer.SetFloat("LowpassFrequency", cutoff);
    voice.Play();
    MixFrames(mixer, RATE / 2);
    return Rms(LeftChannel(MixFrames(mixer, RATE / 2)));
}

TEST(Mixer, LowpassFrequencyFiltersTheOutput) {
    // The RMS of a sine is its amplitude divided by the square root of two, here about 0.354.
    const double unfiltered = 0.5 / std::sqrt(2.0);
    const struct {
        float cutoff;
        float frequency;
        double minDb;
        double maxDb;
    } cases[] = {
        {800.0f, 5000.0f, -100.0, -12.0},  // strongly cut
        {800.0f, 200.0f, -1.0, 0.5},       // passes almost unchanged
        {800.0f, 800.0f, -3.5, -2.5},      // the cut-off itself is the -3 dB point
        {22000.0f, 5000.0f, -0.01, 0.01},  // no filtering at the top
        {22000.0f, 15000.0f, -0.01, 0.01},
    };
    for (const auto& c : cases) {
        // The level relative to the unfiltered tone: 0 dB is unchanged, and half the amplitude is
        // about -6 dB.
        const double db = 20.0 * std::log10(FilteredRms(c.cutoff, c.frequency) / unfiltered);
        EXPECT_GE(db, c.minDb) << c.cutoff << " Hz cut-off, " << c.frequency << " Hz tone";
        EXPECT_LE(db, c.maxDb) << c.cutoff << " Hz cut-off, " << c.frequency << " Hz tone";
    }
}

TEST(Mixer, SweepingTheCutOffWhileATonePlaysDoesNotClick) {
    // The game sweeps from no filtering to 800 Hz in 0.3 s, one step per tick.
    Mixer mixer(RATE);
    Voice voice = mixer.CreateVoice(AudioGroup::Music);
    voice.SetClip(
        Synth::MakeClip("tone", Synth::Tone(Synth::Wave::Sine, 200.0f, 1.0f, RATE, 0.5f), RATE));
    voice.SetLoop(true);
    voice.Play();
    std::vector<float> out = LeftChannel(MixFrames(mixer, RATE / 60));
    // 18 ticks of a sixtieth of a second make the 0.3 s.
    constexpr int STEPS = 18;
    for (int step = 1; step <= STEPS; ++step) {
        mixer.SetFloat("LowpassFrequency", std::lerp(22000.0f, 800.0f, step / float(STEPS)));
        const auto tick = LeftChannel(MixFrames(mixer, RATE / 60));
        // Joined into one signal so that a jump at the border between two buffers is measured too.
        out.insert(out.end(), tick.begin(), tick.end());
    }
    // A 200 Hz sine at 0.5 moves at most 0.013 per sample; a click moves much more.
    float largest = 0.0f;
    for (std::size_t i = 1; i < out.size(); ++i) {
        largest = std::max(largest, std::abs(out[i] - out[i - 1]));
    }
    EXPECT_LT(largest, 0.015f);
}

TEST(Mixer, ParametersReadBackClampedAndRefuseUnknownNamesAndNaN) {
    Mixer mixer(RATE);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows share one mixer and depend on their order: the NaN row expects the 20 left by the
    // clamped 35 above it.
    const struct {
        const char* name;
        float value;
        bool accepted;
        float readBack;
    } cases[] = {
        {"VolumeMusic", -16.86f, true, -16.86f},    {"VolumeMusic", -500.0f, true, -80.0f},
        {"VolumeSFX", 35.0f, true, 20.0f},          {"LowpassFrequency", 800.0f, true, 800.0f},
        {"LowpassFrequency", 1e9f, true, 22000.0f}, {"LowpassFrequency", 1.0f, true, 10.0f},
        {"VolumeSFX", nan, false, 20.0f},           {"volumemusic", 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        WarningCatcher warnings;
        EXPECT_EQ(mixer.SetFloat(c.name, c.value), c.accepted) << c.name << " " << c.value;
        // Clamping is silent. Only a refused call logs a warning.
        EXPECT_EQ(warnings.messages.empty(), c.accepted) << c.name << " " << c.value;
        float value = 0.0f;
        // NaN is refused under a known name, so the parameter must still read back its earlier
        // value. An unknown name cannot be read at all.
        if (c.accepted || std::isnan(c.value)) {
            ASSERT_TRUE(mixer.GetFloat(c.name, value));
            EXPECT_FLOAT_EQ(value, c.readBack) << c.name << " " << c.value;
        } else {
            EXPECT_FALSE(mixer.GetFloat(c.name, value));
        }
    }
}

TEST(Mixer, DefaultsAreFullVolumeAndNoFilter) {
    const Mixer mixer(RATE);
    // Differs from every default, so a GetFloat that returned true without writing would be
    // noticed.
    float value = -1.0f;
    for (const char* name : {"VolumeMusic", "VolumeSFX"}) {
        ASSERT_TRUE(mixer.GetFloat(name, value));
        EXPECT_EQ(value, 0.0f);
    }
    ASSERT_TRUE(mixer.GetFloat("LowpassFrequency", value));
    EXPECT_EQ(value, 22000.0f);
}

TEST(Mixer, GainStepsAreRampedWithoutJumps) {
    const struct {
        const char* what;
        bool group;
    } cases[] = {{"voice volume", false}, {"group volume", true}};
    for (const auto& c : cases) {
        Mixer mixer(RATE);
        Voice voice = mixer.CreateVoice(AudioGroup::Effects);
        voice.SetClip(Constant(RATE, 1.0f));
        voice.SetLoop(true);
        voice.Play();
        // Lets full volume reach the output first. A volume changed before any frame is out
        // applies at once, and there would be no ramp to measure.
        MixFrames(mixer, 500);
        if (c.group) {
            mixer.SetFloat("VolumeSFX", -80.0f);
        } else {
            voice.SetVolume(0.0f);
        }
        const auto out = LeftChannel(MixFrames(mixer, 2 * mixer.RampFrames()));
        // A straight ramp from 1 to 0 over RampFrames changes by 1 / RampFrames per sample. The
        // small extra allows for float rounding.
        const float maxStep = 1.0f / static_cast<float>(mixer.RampFrames()) + 1e-6f;
        float previous = 1.0f;
        for (float s : out) {
            EXPECT_LE(std::abs(s - previous), maxStep) << c.what;
            previous = s;
        }
        // The first sample after the change is still close to full volume, so the step did not
        // take effect in one go.
        EXPECT_GT(out.front(), 0.9f) << c.what;
        EXPECT_EQ(out[mixer.RampFrames() - 1], 0.0f) << c.what << ": the ramp ends on its target";
        EXPECT_EQ(out.back(), 0.0f) << c.what;
    }
}

TEST(Mixer, AVolumeSetWithPlayTakesEffectAtOnce) {
    Mixer mixer(RATE);
    Voice voice = mixer.CreateVoice(AudioGroup::Effects);
    voice.SetClip(Constant(RATE, 1.0f));
    voice.SetVolume(0.0f);
    voice.Play();
    voice.SetVolume(0.25f);  // before any frame is out: no ramp from 0
    // A ramp starting from the earlier volume of 0 would make this first sample smaller than 0.25.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1).front(), 0.25f);
}

TEST(Mixer, OutputIsLimitedToFullScale) {
    Mixer mixer(RATE);
    Voice a = mixer.CreateVoice(AudioGroup::Effects);
    Voice b = mixer.CreateVoice(AudioGroup::Effects);
    for (Voice* voice : {&a, &b}) {
        voice->SetClip(Constant(100, -0.75f));
        voice->Play();
    }
    // The two voices add up to -1.5, which has to come out as exactly -1.
    const auto out = MixFrames(mixer, 10);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == -1.0f; }));
}

TEST(Mixer, AllVoicesInUseGivesAnInvalidVoiceThatDoesNothing) {
    Mixer mixer(RATE);
    std::vector<Voice> voices;
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) {
        voices.push_back(mixer.CreateVoice(AudioGroup::Effects));
        ASSERT_TRUE(voices.back().IsValid());
    }
    {
        WarningCatcher warnings;
        Voice extra = mixer.CreateVoice(AudioGroup::Effects);
        EXPECT_FALSE(extra.IsValid());
        EXPECT_EQ(warnings.messages.size(), 1u);
        // Calls on an invalid voice must have no effect, so game code can go on using it when no
        // voice was free.
        extra.SetClip(Constant(10));
        extra.Play();
        EXPECT_FALSE(extra.isPlaying());
        EXPECT_EQ(extra.clip(), nullptr);
    }
    // Destroying the handle is what frees the voice. Nothing else has to be called before a new
    // one can be created.
    voices.pop_back();  // gives its voice back
    EXPECT_TRUE(mixer.CreateVoice(AudioGroup::Effects).IsValid());
}

TEST(Mixer, CommandsBeyondTheQueueAreKeptInOrder) {
    Mixer mixer(RATE);
    Voice voice = mixer.CreateVoice(AudioGroup::Effects);
    voice.SetClip(Constant(RATE, 1.0f));
    // The volume changes alone fill the queue three times over, so most of the commands have to
    // wait outside it.
    const int commands = 3 * static_cast<int>(CommandQueue::CAPACITY);
    for (int i = 0; i < commands; ++i) {
        voice.SetVolume(static_cast<float>(i % 2));
    }
    // The earlier volumes are only 0 and 1, so an output of 0.5 proves that this last one arrived,
    // and arrived after them.
    voice.SetVolume(0.5f);
    voice.Play();
    // Mixing and refilling take turns because one mix can only take what is in the queue. The mix
    // at the end of the test takes what the last Update handed over.
    for (int i = 0; i < 3; ++i) {
        MixFrames(mixer, 1);  // each buffer drains the queue, Update refills it
        mixer.Update();
    }
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1).front(), 0.5f);
}

}  // namespace
}  // namespace Kel::Engine
