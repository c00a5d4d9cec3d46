// The shipped descriptions: every sound the game plays exists and is heard; the four tracks load,
// and the stress track keeps in step with the game track. With TAVRIK_AUDIO_WAV_DIR set, writes a
// sound and the start of three tracks there as WAV files, for a look at (or a listen to) them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/MusicFile.h"
#include "audio/SoundEffects.h"
#include "engine/audio/AudioTestUtil.h"

namespace Kel {
namespace {

// The clips are loaded at this rate and WriteWav puts it in its header, so frames copied one for
// one keep their speed and pitch.
constexpr int RATE = Engine::AudioTest::RATE;
const std::string SOUNDS = std::string(TAVRIK_SOURCE_DIR) + "/data/sounds/";

// Kept by hand: a name left out of this list is not checked by the test below.
std::vector<std::string> PlayedNames() {
    std::vector<std::string> names = {
        "newline", "fallend", "garbage_fallend", "garbage", "fast_forward_start",
        "fast_forward_loop", "fast_forward_stop", "power_ready", "power_versus", "move",
        "block_select", "convert", "player_gameover", "win", "jingle_win", "jingle_lose",
        "firework", "objective_progress", "objective_completed", "level_up", "boss_appears",
        "level_launch", "spaceship_arrive", "spaceship_behind", "spaceship_leave", "whoosh", "clic",
        "back", "engage",
        // Each power's own sound.
        "power_bomb", "power_timefreeze", "power_simplificator", "power_garbagebreaker",
        "power_linehider", "power_rareblockspawner"};
    for (int n = 1; n <= 10; ++n) {
        names.push_back("combo" + std::to_string(n));
    }
    for (int n = 1; n <= 4; ++n) {
        names.push_back("chains" + std::to_string(n));
    }
    for (int n = 1; n <= 5; ++n) {
        names.push_back("explosion" + std::to_string(n));
    }
    return names;
}

// Reads the left channel only, so loudness and peak are judged on that side alone.
std::vector<float> Samples(const Engine::Clip& clip) {
    std::vector<float> samples;
    for (std::int64_t i = 0; i < clip.Frames(); ++i) {
        samples.push_back(clip.Left(i));
    }
    return samples;
}

// Writes 16-bit mono PCM, and does nothing while the variable is unset, so a normal run leaves no
// files. The folder must exist already: an ofstream creates the file but not its directory.
void WriteWav(const std::string& name, const Engine::Clip& clip, double seconds) {
    const char* dir = std::getenv("TAVRIK_AUDIO_WAV_DIR");
    if (dir == nullptr) {
        return;
    }
    // A clip shorter than the wanted time is written whole. The type is spelled out because
    // llround returns long long, which need not be the same type as int64_t.
    const auto frames = std::min<std::int64_t>(clip.Frames(), std::llround(seconds * RATE));
    std::ofstream out(std::string(dir) + "/" + name, std::ios::binary);
    // RIFF numbers are little-endian, so the low byte goes first whatever the host's order:
    // put(0x1234, 2) writes 34, then 12.
    auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.put(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    out << "RIFF";
    // This size counts what follows it: 36 bytes of header plus two per frame. For 100 frames it
    // is 236, and the data size below is 200.
    put(static_cast<std::uint32_t>(36 + frames * 2), 4);
    out << "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(RATE, 4), put(RATE * 2, 4), put(2, 2), put(16, 2);
    out << "data";
    put(static_cast<std::uint32_t>(frames * 2), 4);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Clamping comes before scaling, as a sample beyond 1 would wrap around in 16 bits. The
        // unsigned cast keeps the two's complement bits: -1.0 becomes -32767, stored as 0x8001.
        put(static_cast<std::uint16_t>(std::lround(std::clamp(clip.Left(i), -1.0f, 1.0f) * 32767)),
            2);
    }
}

TEST(ShippedSoundsTest, EverySoundTheGamePlaysIsThereAndHeard) {
    Engine::AudioTest::WarningCatcher warnings;
    const std::vector<SoundBankEntry> entries = SoundEffects::Load(SOUNDS + "effects.json", RATE);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    std::map<std::string, Engine::ClipPtr> byName;
    for (const SoundBankEntry& entry : entries) {
        byName[entry.eventName] = entry.clip;
    }
    for (const std::string& name : PlayedNames()) {
        // Has to come before byName[name], which would insert a null clip for an unknown name.
        ASSERT_TRUE(byName.contains(name)) << name;
        const Engine::ClipPtr& clip = byName[name];
        ASSERT_NE(clip, nullptr) << name;
        const std::vector<float> samples = Samples(*clip);
        // The projection only steers the comparison: max returns the sample with its own sign,
        // hence the second abs below.
        const float peak = std::ranges::max(samples, {}, [](float s) { return std::abs(s); });
        EXPECT_GT(Engine::AudioTest::Rms(samples), 0.01) << name;
        EXPECT_LE(std::abs(peak), SoundEffects::PEAK + 1e-6f) << name;
        // Effects are short: none holds a voice of the pool for long.
        EXPECT_LT(clip->Length(), 2.0) << name;
    }
    WriteWav("combo5.wav", *byName["combo5"], 1.0);
}

TEST(ShippedSoundsTest, TheFourTracksLoadAndTheStressTrackKeepsInStep) {
    Engine::AudioTest::WarningCatcher warnings;
    const MusicTracks tracks = MusicFile::Load(SOUNDS + "music.json", RATE);
    EXPECT_TRUE(warnings.messages.empty()) << warnings.messages.front();
    for (const Engine::ClipPtr& clip :
         {tracks.menuMusic, tracks.gameMusic, tracks.gameStressMusic, tracks.puzzleMusic}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->Length(), 8.0) << clip->Name();
        EXPECT_GT(Engine::AudioTest::Rms(Samples(*clip)), 0.02) << clip->Name();
    }
    // Compared in frames, not seconds: with both tracks repeating side by side, a difference of a
    // single frame would grow by one on each pass.
    EXPECT_EQ(tracks.gameStressMusic->Frames(), tracks.gameMusic->Frames());
    // The stress layer is the busier arrangement.
    EXPECT_GT(Engine::AudioTest::Rms(Samples(*tracks.gameStressMusic)),
              Engine::AudioTest::Rms(Samples(*tracks.gameMusic)));
    WriteWav("music_game.wav", *tracks.gameMusic, 6.0);
    WriteWav("music_stress.wav", *tracks.gameStressMusic, 6.0);
    WriteWav("music_menu.wav", *tracks.menuMusic, 6.0);
}

}  // namespace
}  // namespace Kel
