// The music player: the track per mode and level, resuming, the stress layer's timing, fades, the
// low-pass sweep and the volume.
#include "audio/MusicPlayer.h"

#include <gtest/gtest.h>

#include "audio/AudioFixture.h"
#include "audio/MusicPlayerMatchMusic.h"
#include "players/UserSettings.h"

namespace Kel {
namespace {

using LevelType = MusicPlayer::LevelType;

// Drives the player through its static calls and reads the outcome from its two voices and the
// mixer's parameters. The main voice carries the track and the secondary one the stress layer;
// both run together, and danger only shifts the volume between them. Starting a track takes effect
// at once, while fades, the filter sweep and the stress timing need ticks between the call and the
// check. The static calls act on the one player that Instance() returns, so the fixture creates it
// and ticks once before a test begins.
class MusicPlayerTest : public AudioTest {
protected:
    // Each clip lasts a minute, longer than any test here plays, so positions grow without
    // wrapping at the loop. The tests tell tracks apart by comparing clip pointers.
    MusicPlayerTest() {
        tracks = {Clip(60), Clip(60), Clip(60), Clip(60)};
        player = &Holder().CreateChild("Music").AddBehaviour<MusicPlayer>(mixer, tracks);
        Tick();
    }

    const Engine::Voice& Main() const { return player->MainSource(); }
    const Engine::Voice& Secondary() const { return player->SecondarySource(); }

    // A danger report every half second, as the match controller makes them.
    void ReportStress(int level, double seconds) {
        // Two reports a second, each followed by half a second of ticks, so on return the last
        // report is already 0.5 s old. Three seconds make six reports.
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            MusicPlayer::SetStress(level);
            Seconds(0.5);
        }
    }

    MusicTracks tracks;
    MusicPlayer* player = nullptr;
};

TEST_F(MusicPlayerTest, TheTrackFollowsModeAndLevel) {
    struct Case {
        GameMode mode;
        LevelType level;
        // Names a field of MusicTracks instead of holding a clip; the loop applies it to the
        // fixture's tracks.
        Engine::ClipPtr MusicTracks::*track;
        bool stress;
    };
    // TimeAttack keeps gameMusic even for a Puzzle level, while Campaign chooses by level. A
    // Versus level there puts gameStressMusic on the main voice, so the secondary one stays off.
    const Case cases[] = {
        {GameMode::ScoreAttack, LevelType::Objective, &MusicTracks::gameMusic, true},
        {GameMode::TimeAttack, LevelType::Puzzle, &MusicTracks::gameMusic, true},
        {GameMode::Versus, LevelType::Versus, &MusicTracks::gameMusic, true},
        {GameMode::RandomChallenge, LevelType::Objective, &MusicTracks::puzzleMusic, false},
        {GameMode::Tutorial, LevelType::Objective, &MusicTracks::puzzleMusic, false},
        {GameMode::Campaign, LevelType::Objective, &MusicTracks::gameMusic, true},
        {GameMode::Campaign, LevelType::Puzzle, &MusicTracks::puzzleMusic, false},
        {GameMode::Campaign, LevelType::Challenge, &MusicTracks::puzzleMusic, false},
        {GameMode::Campaign, LevelType::Versus, &MusicTracks::gameStressMusic, false},
        {GameMode::CustomLevels, LevelType::Versus, &MusicTracks::gameStressMusic, false},
    };
    for (const Case& c : cases) {
        MusicPlayer::PlayGame(c.mode, c.level);
        Tick();
        EXPECT_EQ(player->CurrentMusic(), tracks.*c.track) << GameModeName(c.mode);
        EXPECT_TRUE(Main().isPlaying());
        EXPECT_TRUE(Main().loop());
        EXPECT_EQ(Secondary().isPlaying(), c.stress) << GameModeName(c.mode);
    }
    MusicPlayer::PlayMenu();
    EXPECT_EQ(player->CurrentMusic(), tracks.menuMusic);
    EXPECT_FALSE(Secondary().isPlaying());
}

TEST_F(MusicPlayerTest, ACampaignLevelOfTheSameKindResumesTheMusic) {
    MusicPlayer::PlayGame(GameMode::Campaign, LevelType::Objective);
    Seconds(10);
    MusicPlayer::Pause();  // the game is over
    MusicPlayer::StopWithFade(1.5f);
    Seconds(2);
    EXPECT_EQ(player->CurrentMusic(), nullptr);
    EXPECT_FALSE(Main().isPlaying());
    MusicPlayer::Stop();  // the next match stops the menu music, if any
    MusicPlayer::PlayGame(GameMode::Campaign, LevelType::Objective);
    // Still 10 s and not 12: Pause() held the position, and neither the end of the fade nor Stop()
    // discarded it.
    EXPECT_NEAR(Main().time(), 10.0, 0.05);
    // Its stress layer starts in step with it.
    EXPECT_NEAR(Secondary().time(), Main().time(), 0.05);

    // Another kind of level restarts, even the same track afterwards.
    MusicPlayer::PlayGame(GameMode::Campaign, LevelType::Puzzle);
    EXPECT_NEAR(Main().time(), 0.0, 1e-6);
    Seconds(3);
    MusicPlayer::PlayGame(GameMode::Campaign, LevelType::Objective);
    EXPECT_NEAR(Main().time(), 0.0, 1e-6);
}

TEST_F(MusicPlayerTest, TheStressLayerHoldsOnAndSwitchesOffLate) {
    MusicPlayer::PlayGame(GameMode::ScoreAttack, LevelType::Objective);
    Seconds(1);
    MusicPlayer::SetStress(1);
    Seconds(1.1);  // the cross-fade takes 1 s
    EXPECT_NEAR(Main().volume(), 0.0f, 1e-6);
    EXPECT_NEAR(Secondary().volume(), 1.0f, 1e-6);

    // Danger goes on for 3 s, then stops: the layer stays for 4 s after the last report.
    ReportStress(1, 3);
    // Takes off the half second that ReportStress waits after its last report.
    const double lastDanger = Engine::Time::Current().realtimeSinceStartup - 0.5;
    double switchedOff = 0.0;
    // Each turn reports calm and moves time on by a tick and half a second, so 20 turns cover just
    // over 10 s. The switch can be noticed about half a second late, which the upper bound of 5 s
    // below allows for.
    for (int i = 0; i < 20 && switchedOff == 0.0; ++i) {
        MusicPlayer::SetStress(0);
        Tick();
        // The main voice is silent while the layer holds, so the first volume above 0 marks the
        // start of the cross-fade back.
        if (Main().volume() > 0.0f) {
            switchedOff = Engine::Time::Current().realtimeSinceStartup;
        }
        Seconds(0.5);
    }
    ASSERT_GT(switchedOff, 0.0);
    EXPECT_GE(switchedOff - lastDanger, 4.0);
    EXPECT_LE(switchedOff - lastDanger, 5.0);
    Seconds(1.1);
    EXPECT_NEAR(Main().volume(), 1.0f, 1e-6);
    EXPECT_NEAR(Secondary().volume(), 0.0f, 1e-6);
}

TEST_F(MusicPlayerTest, ACalmSpellRightAfterSwitchingOnIsIgnored) {
    MusicPlayer::PlayGame(GameMode::ScoreAttack, LevelType::Objective);
    Seconds(1);
    MusicPlayer::SetStress(1);
    Seconds(1);
    MusicPlayer::SetStress(0);  // within 2 s of switching on
    Seconds(1.5);
    // The early calm report is dropped, not postponed: 2.5 s after switching on, the layer is
    // still at full volume until calm is reported again.
    EXPECT_NEAR(Secondary().volume(), 1.0f, 1e-6);
    MusicPlayer::SetStress(0);  // 2.5 s after: now it goes
    // After a single danger report, calm at 2.5 s already counts; the 4 s hold in the test above
    // followed repeated reports.
    Seconds(1.1);
    EXPECT_NEAR(Secondary().volume(), 0.0f, 1e-6);
}

TEST_F(MusicPlayerTest, TracksWithoutTheLayerIgnoreStress) {
    MusicPlayer::PlayGame(GameMode::RandomChallenge, LevelType::Objective);
    Seconds(1);
    MusicPlayer::SetStress(1);
    // Longer than the 1 s cross-fade, so a layer switched on by mistake would have silenced the
    // main voice by now.
    Seconds(1.5);
    EXPECT_GT(Main().volume(), 0.99f);
    EXPECT_FALSE(Secondary().isPlaying());
}

TEST_F(MusicPlayerTest, ANewMatchFollowsDangerFromCalm) {
    MusicPlayer::PlayGame(GameMode::ScoreAttack, LevelType::Objective);
    Seconds(3);
    MusicPlayer::SetStress(1);
    Seconds(3);
    // The match ends in danger; the next one starts calm and its first danger report counts.
    MusicPlayer::PlayGame(GameMode::ScoreAttack, LevelType::Objective);
    // No tick has passed since PlayGame, so the new match must reset the layer's volume at once,
    // not fade it.
    EXPECT_NEAR(Secondary().volume(), 0.0f, 1e-6);
    Seconds(5);
    MusicPlayer::SetStress(1);
    Seconds(1.1);
    EXPECT_NEAR(Secondary().volume(), 1.0f, 1e-6);
}

TEST_F(MusicPlayerTest, AFadeOutSilencesBothLayersThenStops) {
    MusicPlayer::PlayGame(GameMode::Versus, LevelType::Objective);
    Seconds(1);
    MusicPlayer::SetStress(1);
    Seconds(1.5);
    MusicPlayer::StopWithFade(1.0f);
    Seconds(0.5);
    // The cross-fade had finished, so the layer was at 1 when the fade began, and half of a 1 s
    // fade leaves 0.5.
    EXPECT_NEAR(Secondary().volume(), 0.5f, 0.03);
    // Danger reported during the fade does not bring the music back.
    MusicPlayer::SetStress(0);
    // Brings the total to 1.1 s, just past the end of the fade, when the track is dropped and both
    // voices stop.
    Seconds(0.6);
    EXPECT_EQ(player->CurrentMusic(), nullptr);
    EXPECT_FALSE(Main().isPlaying());
    EXPECT_FALSE(Secondary().isPlaying());
}

TEST_F(MusicPlayerTest, PauseHoldsBothVoicesWhereTheyAre) {
    MusicPlayer::PlayGame(GameMode::ScoreAttack, LevelType::Objective);
    Seconds(2);
    MusicPlayer::Pause();
    Seconds(2);
    EXPECT_FALSE(Main().isPlaying());
    // Voices that had run on through the pause would stand at 4 s.
    EXPECT_NEAR(Main().time(), 2.0, 0.05);
    EXPECT_NEAR(Secondary().time(), 2.0, 0.05);
    MusicPlayer::Resume();
    Seconds(1);
    EXPECT_NEAR(Main().time(), 3.0, 0.05);
}

TEST_F(MusicPlayerTest, TheLowPassSweepsOverAThirdOfASecond) {
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 22000.0f);
    MusicPlayer::SetLowpassFilter(true);
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 22000.0f);
    Ticks(9);  // 0.15 s
    // Halfway down a line straight in hertz: 22000 - (22000 - 800) / 2 = 11400.
    EXPECT_NEAR(Parameter("LowpassFrequency"), 11400.0f, 1.0f);
    Ticks(9);
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 800.0f);
    // Asking again while closed changes nothing; a new track opens it.
    MusicPlayer::SetLowpassFilter(true);
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 800.0f);
    MusicPlayer::PlayMenu();
    // PlayMenu only starts the sweep back up; the 18 ticks that follow, 0.3 s, complete it.
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 800.0f);
    Ticks(18);
    EXPECT_FLOAT_EQ(Parameter("LowpassFrequency"), 22000.0f);
}

TEST_F(MusicPlayerTest, VolumesReachTheMixerInDecibels) {
    struct Case {
        float volume;
        float decibels;
    };
    // Full volume is -3 dB, and 1.5 is clamped to it. Half gives -3 + 20 * ln(0.5) = -3 - 13.8629
    // = -16.8629, with the natural logarithm. Zero, which has no finite logarithm, gets the floor
    // of -80.
    const Case cases[] = {{0.0f, -80.0f}, {1.0f, -3.0f}, {0.5f, -16.8629f}, {1.5f, -3.0f}};
    for (const Case& c : cases) {
        MusicPlayer::SetVolume(c.volume);
        EXPECT_NEAR(Parameter("VolumeMusic"), c.decibels, 1e-3) << c.volume;
    }
}

TEST_F(MusicPlayerTest, TheSavedVolumeStartsTracksAndReturnsOnStop) {
    UserSettings saved;
    saved.SetMusicVolume(0.5f);
    app.GetServices().Provide<UserSettings>(saved);
    MusicPlayerMatchMusic music;
    music.PlayGame(GameMode::ScoreAttack, 0);
    EXPECT_FLOAT_EQ(Main().volume(), 0.5f);
    EXPECT_FLOAT_EQ(music.MusicVolume(), 0.5f);
    music.SetVolume(0.5f / 1.65f);  // the pause ramp's low point
    saved.SetMusicVolume(0.25f);
    music.Stop();
    // Stop() reads the settings again, so the mixer gets the 0.25 saved after the track began, and
    // the ramp's low volume doesn't carry over to the next music.
    EXPECT_NEAR(Parameter("VolumeMusic"), MusicPlayer::MusicLevel(0.25f), 1e-4);
    // The service refers to the local object, as the change to 0.25 showed, and app outlives this
    // test body, so it must be removed before saved is destroyed.
    app.GetServices().Remove<UserSettings>();
}

TEST_F(MusicPlayerTest, ASecondPlayerDestroysItselfAndTheFirstPlays) {
    auto& second = Holder().CreateChild("Music2").AddBehaviour<MusicPlayer>(mixer, MusicTracks{});
    // Checked before any tick: the second player has no voice even right after being added.
    EXPECT_FALSE(second.MainSource().IsValid());
    Tick();
    EXPECT_EQ(MusicPlayer::Instance(), player);
    MusicPlayer::PlayMenu();
    EXPECT_EQ(player->CurrentMusic(), tracks.menuMusic);
    // The node itself remains, and only the behaviour on it is gone.
    EXPECT_EQ(Holder().FindChild("Music2")->GetBehaviour<MusicPlayer>(), nullptr);
}

}  // namespace
}  // namespace Kel
