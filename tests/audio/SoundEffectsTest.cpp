// Sound effects from descriptions: numbered series that rise in pitch, chords and arpeggios, the
// peak limit, and bad entries skipped with a warning while the others load.
#include "audio/SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioTestUtil.h"

namespace Kel {
namespace {

// Carries tones below 4000 Hz, half the rate; the highest one whose pitch is measured here is 800
// Hz.
constexpr int RATE = 8000;

// Sign changes per second: twice the frequency of a plain tone.
double Crossings(const Engine::Clip& clip) {
    int count = 0;
    // Starts at the second frame because each step looks at a pair. A sample of exactly zero
    // counts as positive, so touching zero from above is not a crossing.
    for (std::int64_t i = 1; i < clip.Frames(); ++i) {
        count += (clip.Left(i - 1) < 0.0f) != (clip.Left(i) < 0.0f) ? 1 : 0;
    }
    return count / clip.Length();
}

TEST(SoundEffectsTest, ANumberedSoundRisesBySemitonesPerNumber) {
    const auto entries = SoundEffects::Parse(
        R"({"sounds": [{"name": "combo", "numbers": [1, 3], "semitonesPerNumber": 12,
            "layers": [{"wave": "sine", "frequency": 200, "seconds": 0.5}]}]})",
        "test", RATE);
    // The number range includes both ends: [1, 3] makes combo1, combo2 and combo3. The first
    // number keeps the written frequency, and 12 semitones double it each time: 200, 400 and 800
    // Hz, thus 400, 800 and 1600 crossings a second.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].eventName, "combo1");
    EXPECT_EQ(entries[2].eventName, "combo3");
    EXPECT_NEAR(Crossings(*entries[0].clip), 400.0, 8.0);
    EXPECT_NEAR(Crossings(*entries[1].clip), 800.0, 8.0);
    EXPECT_NEAR(Crossings(*entries[2].clip), 1600.0, 8.0);
}

TEST(SoundEffectsTest, NotesPlayAsAChordOrOneAfterAnother) {
    SoundEffects::Layer layer;
    layer.tone.seconds = 0.1f;
    layer.tone.amplitude = 0.2f;
    layer.notes = {0.0f, 4.0f, 7.0f};
    const auto chord = SoundEffects::Render({layer}, 0.0f, RATE, "chord");
    // Each note now starts 0.05 s after the one before. The third starts at 0.1 s and lasts 0.1 s,
    // so the clip ends at 0.2 s, while the chord ends with its single 0.1 s.
    layer.noteStep = 0.05f;
    const auto arpeggio = SoundEffects::Render({layer}, 0.0f, RATE, "arpeggio");
    EXPECT_NEAR(chord->Length(), 0.1, 1e-3);
    EXPECT_NEAR(arpeggio->Length(), 0.2, 1e-3);
}

TEST(SoundEffectsTest, LoudSumsAreKeptUnderThePeak) {
    SoundEffects::Layer layer;
    layer.tone.wave = ToneWave::Square;
    layer.tone.amplitude = 1.0f;
    // Three equal square waves at full amplitude add up in phase, well over the limit. The sum
    // must be scaled down to the peak, neither cut far below it nor left above it.
    const auto clip = SoundEffects::Render({layer, layer, layer}, 0.0f, RATE, "loud");
    float peak = 0.0f;
    for (std::int64_t i = 0; i < clip->Frames(); ++i) {
        peak = std::max(peak, std::abs(clip->Left(i)));
    }
    EXPECT_NEAR(peak, SoundEffects::PEAK, 1e-5);

    // Chords whose scaled loudest sample rounded to just above the peak.
    const auto rounded = SoundEffects::Parse(
        R"({"sounds": [{"name": "step", "numbers": [0, 2], "semitonesPerNumber": -3, "layers": [
            {"wave": "square", "frequency": 220, "to": 110, "attack": 0.01, "decay": 0.01,
             "sustain": 0.5, "release": 0.01, "notes": [-12, 0, 48], "noteStep": 0.01},
            {"wave": "sine", "start": 0.02, "seconds": 0.01}]}]})",
        "test", RATE);
    ASSERT_EQ(rounded.size(), 3u);
    for (const auto& entry : rounded) {
        for (std::int64_t i = 0; i < entry.clip->Frames(); ++i) {
            // No tolerance here, on purpose: the limit must hold exactly after rounding, for every
            // sample of each of the three numbers.
            ASSERT_LE(std::abs(entry.clip->Left(i)), SoundEffects::PEAK) << entry.eventName;
        }
    }
}

TEST(SoundEffectsTest, BadEntriesAreSkippedAndTheRestLoad) {
    struct Case {
        const char* entry;
        const char* problem;
    };
    // The last two cases test the limits on length. A layer starting at 7 s and lasting 4 s ends
    // at 11 s, over the 10 allowed for one sound; numbers 0 to 100 make 101 sounds of 2 s, or 202
    // s in all, over 120.
    const Case cases[] = {
        {R"({"layers": [{}]})", "\"name\""},
        {R"({"name": "a"})", "\"layers\""},
        {R"({"name": "a", "layers": [{"wave": "saw"}]})", "\"wave\""},
        {R"({"name": "a", "layers": [{"frequency": -5}]})", "\"frequency\""},
        {R"({"name": "a", "layers": [{"amplitude": "loud"}]})", "\"amplitude\""},
        {R"({"name": "a", "layers": [{"notes": [0, 99]}]})", "note"},
        {R"({"name": "a", "numbers": [3, 1], "layers": [{}]})", "\"numbers\""},
        {R"({"name": "a", "layers": [{"seconds": 0}]})", "no samples"},
        {R"({"name": "a", "layers": [{"seconds": 4}, {"start": 7, "seconds": 4}]})",
         "lasts 11 s, more than 10"},
        {R"({"name": "a", "numbers": [0, 100], "layers": [{"seconds": 2}]})",
         "the sounds together would last more than 120 s"},
    };
    for (const Case& c : cases) {
        Engine::AudioTest::WarningCatcher warnings;
        // The bad entry comes first and a good one follows, so finding "ok" at the end shows that
        // parsing went on after the problem. Its empty layer is valid and takes the defaults.
        const auto entries = SoundEffects::Parse(
            std::string(R"({"sounds": [)") + c.entry + R"(, {"name": "ok", "layers": [{}]}]})",
            "test", RATE);
        EXPECT_EQ(entries.back().eventName, "ok") << c.entry;
        ASSERT_FALSE(warnings.messages.empty()) << c.entry;
        // Only the first warning is searched, for a fragment that names the faulty field or limit,
        // so the rest of the wording can change freely.
        EXPECT_NE(warnings.messages.front().find(c.problem), std::string::npos)
            << warnings.messages.front();
    }
}

TEST(SoundEffectsTest, AnUnreadableFileGivesNoSoundsAndAWarning) {
    for (const char* text : {"", "[1, 2]", "{\"sounds\": 3}", "{\"sounds\": [ {"}) {
        // A new catcher for each text, so that the count of exactly one warning is not mixed with
        // those of earlier texts.
        Engine::AudioTest::WarningCatcher warnings;
        EXPECT_TRUE(SoundEffects::Parse(text, "bad.json", RATE).empty()) << text;
        EXPECT_EQ(warnings.messages.size(), 1u) << text;
    }
    Engine::AudioTest::WarningCatcher warnings;
    EXPECT_TRUE(SoundEffects::Load("/nonexistent/effects.json", RATE).empty());
    EXPECT_EQ(warnings.messages.size(), 1u);
}

}  // namespace
}  // namespace Kel
