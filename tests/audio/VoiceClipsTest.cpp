// Characters' voices: every clip is made for every voice, a higher voice sounds higher, and two
// characters of one pitch still talk differently.
#include "audio/VoiceClips.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Kel {
namespace {

constexpr int RATE = 22050;

// Zero crossings per second: enough to tell a higher voice from a lower one.
double Crossings(const Engine::Clip& clip) {
    int crossings = 0;
    for (std::int64_t i = 1; i < clip.Frames(); ++i) {
        crossings += (clip.Left(i - 1) < 0.0f) != (clip.Left(i) < 0.0f) ? 1 : 0;
    }
    return crossings / clip.Length();
}

std::vector<float> Samples(const Engine::Clip& clip) {
    std::vector<float> samples;
    for (std::int64_t i = 0; i < clip.Frames(); ++i) {
        samples.push_back(clip.Left(i));
    }
    return samples;
}

const Engine::Clip& Find(const std::vector<SoundBankEntry>& entries, std::string_view name) {
    for (const SoundBankEntry& entry : entries) {
        if (entry.eventName == name) {
            return *entry.clip;
        }
    }
    ADD_FAILURE() << "no clip " << name;
    return *entries.front().clip;
}

TEST(VoiceClipsTest, EveryVoiceSaysEveryClipInItsOwnPitchAndMelody) {
    const VoiceDescription low{120.0f, ToneWave::Triangle, 8.0f};
    const VoiceDescription high{480.0f, ToneWave::Triangle, 8.0f};
    const auto lows = VoiceClips::Make("oko", low, RATE);
    const auto highs = VoiceClips::Make("pim", high, RATE);
    ASSERT_EQ(lows.size(), VoiceClips::CLIPS.size());
    for (const std::string_view clip : VoiceClips::CLIPS) {
        SCOPED_TRACE(clip);
        const Engine::Clip& l = Find(lows, VoiceClips::ClipName("oko", clip));
        const Engine::Clip& h = Find(highs, VoiceClips::ClipName("pim", clip));
        EXPECT_GT(l.Length(), 0.05) << "a clip is heard";
        EXPECT_LT(l.Length(), 2.0) << "and short";
        if (clip != "gasp") {
            EXPECT_GT(Crossings(h), Crossings(l) * 1.5);
        }
    }
    const auto twin = VoiceClips::Make("pam", high, RATE);
    EXPECT_NE(Samples(Find(twin, "voice.pam.talk")), Samples(Find(highs, "voice.pim.talk")));
    EXPECT_EQ(Samples(Find(twin, "voice.pam.bye")), Samples(Find(highs, "voice.pim.bye")));
}

}  // namespace
}  // namespace Kel
