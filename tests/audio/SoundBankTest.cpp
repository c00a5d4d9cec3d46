// The sound bank: its pool of voices, names in any case, missing sounds, loops and the volume.
#include "audio/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/AudioFixture.h"
#include "audio/SoundBankMatchAudio.h"
#include "support/Random.h"

namespace Kel {
namespace {

class SoundBankTest : public AudioTest {
protected:
    // Tests may ignore the returned bank: the static calls such as SoundBank::Play reach it
    // through Instance().
    SoundBank& MakeBank(std::vector<SoundBankEntry> sounds) {
        return Holder().CreateChild("SoundBank").AddBehaviour<SoundBank>(mixer, std::move(sounds));
    }
    // Needs a bank, since Instance() is dereferenced without a check; call it after MakeBank.
    int Playing() const {
        const auto& sources = SoundBank::Instance()->Sources();
        return static_cast<int>(std::ranges::count_if(
            sources, [](const SoundBank::AudioSource& s) { return s.voice.isPlaying(); }));
    }
    // The lengths matter to the waits below: Seconds(0.6) outlasts this clip, and Seconds(1.0)
    // spans four rounds of the loop.
    Engine::ClipPtr beep = Clip(0.5);
    Engine::ClipPtr loop = Clip(0.25);
};

TEST_F(SoundBankTest, FifteenNamedVoicesIdleAtStart) {
    const SoundBank& bank = MakeBank({});
    ASSERT_EQ(bank.Sources().size(), 15u);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(bank.Sources()[i].name, "AudioSource" + std::to_string(i + 1));
        EXPECT_TRUE(bank.Sources()[i].voice.IsValid());
        EXPECT_EQ(bank.Sources()[i].voice.group(), Engine::AudioGroup::Effects);
    }
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundBankTest, TheSixteenthSoundIsDroppedUntilAVoiceIsFree) {
    MakeBank({{"clic", beep}});
    // A set of addresses: fifteen plays giving fifteen different entries shows that no busy voice
    // was taken over. A null would count as one entry too, so it is ruled out separately.
    std::set<const SoundBank::AudioSource*> used;
    for (int i = 0; i < 15; ++i) {
        used.insert(SoundBank::Play("clic"));
    }
    EXPECT_EQ(used.size(), 15u);
    EXPECT_FALSE(used.contains(nullptr));
    EXPECT_EQ(SoundBank::Play("clic"), nullptr);
    // A full pool drops the sound silently; only missing names and clips warn.
    EXPECT_TRUE(warnings.messages.empty());
    // The first voice in creation order is taken again once its sound has ended.
    Seconds(0.6);
    EXPECT_EQ(Playing(), 0);
    EXPECT_EQ(SoundBank::Play("clic"), &SoundBank::Instance()->Sources()[0]);
}

TEST_F(SoundBankTest, NamesMatchInAnyCaseAndPlaceTheSoundHalfway) {
    // The entry with an empty name is accepted without a warning: the list checked at the end
    // holds only the one for "silent".
    MakeBank({{"Jingle_Win", beep}, {"", beep}, {"silent", nullptr}});
    const SoundBank::AudioSource* source = SoundBank::Play("JINGLE_win", Vec3{4.0f, -2.0f, 6.0f});
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->voice.clip(), beep);
    EXPECT_FLOAT_EQ(source->position.x, 2.0f);
    EXPECT_FLOAT_EQ(source->position.y, -1.0f);
    EXPECT_FLOAT_EQ(source->position.z, 3.0f);
    // Entries without a clip were left out of the dictionary.
    EXPECT_EQ(SoundBank::Play("silent"), nullptr);
    EXPECT_EQ(warnings.messages, std::vector<std::string>{"Missing sound [silent]"});
}

TEST_F(SoundBankTest, MissingNamesAndClipsWarnAndPlayNothing) {
    MakeBank({{"clic", beep}});
    // An empty name means no sound and stays quiet, while an unknown name or a null clip warns.
    EXPECT_EQ(SoundBank::Play(""), nullptr);
    EXPECT_TRUE(warnings.messages.empty());
    EXPECT_EQ(SoundBank::Play("nope"), nullptr);
    EXPECT_EQ(SoundBank::Play(Engine::ClipPtr{}, Vec3{}), nullptr);
    EXPECT_EQ(warnings.messages,
              (std::vector<std::string>{"Missing sound [nope]", "Missing AudioClip for []"}));
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundBankTest, SeveralEntriesOfANameArePickedAtRandom) {
    const Engine::ClipPtr other = Clip(0.5);
    MakeBank({{"explosion1", beep}, {"explosion1", other}});
    std::set<Engine::ClipPtr> picked;
    for (int i = 0; i < 50; ++i) {
        // Get only picks an entry and starts no voice, so fifty picks do not run into the limit of
        // fifteen. With even odds, the chance that one clip never shows up is 2 in 2^50.
        picked.insert(SoundBank::Get("explosion1")->clip);
    }
    EXPECT_EQ(picked, (std::set<Engine::ClipPtr>{beep, other}));
}

TEST_F(SoundBankTest, PickingAmongClipsLeavesTheGamesGeneratorAlone) {
    // The match (the computer's search, garbage kinds) draws from the global generator, so a
    // sound that drew from it would make a match depend on how many clips a name has.
    MakeBank({{"explosion1", beep}, {"explosion1", Clip(0.5)}, {"explosion1", loop}});
    Random::Global().SetSeed(77);
    // No time passes between the plays, so the first fifteen fill the pool and the last five are
    // dropped; neither path may draw from the global generator.
    for (int i = 0; i < 20; ++i) {
        SoundBank::Play("explosion1");
    }
    // A fresh generator with the same seed gives the number the global one must give next. A
    // single draw by the bank would shift the sequence and break the match.
    Random expected(77);
    EXPECT_EQ(Random::Global().NextUInt(), expected.NextUInt());
}

TEST_F(SoundBankTest, WithoutABankEveryCallDoesNothing) {
    EXPECT_EQ(SoundBank::Play("clic"), nullptr);
    EXPECT_EQ(SoundBank::Get("clic"), nullptr);
    SoundBank::PlayLoop("fast_forward_loop");
    EXPECT_FALSE(SoundBank::IsLoopPlaying("fast_forward_loop"));
    EXPECT_TRUE(warnings.messages.empty());
}

TEST_F(SoundBankTest, TheSpeedUpLoopPlaysOnceUntilStopped) {
    MakeBank({{"fast_forward_loop", loop}, {"clic", beep}});
    SoundBankMatchAudio audio;
    audio.PlayLoop("fast_forward_loop");
    // Asking again for a loop that is already playing must not take a second voice.
    audio.PlayLoop("fast_forward_loop");
    EXPECT_EQ(Playing(), 1);
    Seconds(1.0);  // four times its length
    EXPECT_TRUE(audio.IsLoopPlaying("fast_forward_loop"));
    audio.StopLoop("fast_forward_loop");
    EXPECT_FALSE(audio.IsLoopPlaying("fast_forward_loop"));
    EXPECT_EQ(Playing(), 0);
    // The freed voice plays one-shots again, which end.
    audio.PlaySound("clic");
    // The voice still carried the loop flag from its last use. Were it not cleared, the one-shot
    // would repeat and never give the voice back.
    EXPECT_FALSE(SoundBank::Instance()->Sources()[0].voice.loop());
    Seconds(0.6);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundBankTest, VolumesReachTheMixerInDecibels) {
    struct Case {
        float volume;
        float decibels;
    };
    // The curve is 20 times the natural logarithm: 20 * ln(0.5) = -13.8629, where a base-10
    // logarithm would give about -6. Volumes are held to 0..1, so 2 acts like 1 and -1 like 0, and
    // silence is -80 instead of minus infinity.
    const Case cases[] = {
        {0.0f, -80.0f}, {1.0f, 0.0f}, {0.5f, -13.8629f}, {2.0f, 0.0f}, {-1.0f, -80.0f}};
    MakeBank({});
    for (const Case& c : cases) {
        SoundBank::SetVolume(c.volume);
        EXPECT_NEAR(Parameter("VolumeSFX"), c.decibels, 1e-3) << c.volume;
    }
}

TEST_F(SoundBankTest, ABankCreatedLaterTakesTheVolumeSetBefore) {
    // No bank exists yet, so the value has to be kept outside the instance and applied when one is
    // created.
    SoundBank::SetVolume(0.5f);
    MakeBank({});
    EXPECT_NEAR(Parameter("VolumeSFX"), -13.8629f, 1e-3);
    // The volume outlives the bank, so it is put back to full or later tests in this process would
    // start at half.
    SoundBank::SetVolume(1.0f);
}

}  // namespace
}  // namespace Kel
