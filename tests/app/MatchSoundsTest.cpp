// The windowed game's sounds on the headless mixer: a match scene given them plays the boards'
// sounds through its sound bank and starts the game's music.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/VerbFixture.h"
#include "app/verbs/GameData.h"
#include "app/verbs/MatchArgs.h"
#include "app/verbs/MatchOpening.h"
#include "app/verbs/WindowMatch.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "engine/headless/HeadlessBackend.h"
#include "match/GridScript.h"
#include "orchestration/VersusData.h"

namespace Kel {
namespace {

// Runs a whole match with sound on the headless backend. Members are built in the order declared:
// the bank is made from the data, and both the sounds and the app use the backend, so moving one
// above what it needs would hand it an object not yet built.
class MatchSoundsTest : public VerbTest {
protected:
    // The scheduler and the tween manager are singletons that outlive a test, so they are emptied
    // here as well as in the destructor.
    MatchSoundsTest() {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
        VersusData::Reset();
    }
    // This body runs before the members are destroyed, so routines and tweens still pending are
    // dropped while the app and its scenes exist.
    ~MatchSoundsTest() override {
        Engine::RoutineScheduler::Instance().Reset();
        Engine::TweenManager::Instance().Reset();
    }

    // A one-player match with the sounds, run until its board has started.
    KelGameScript& Open() {
        GameScene::Services services;
        services.blockFactory = &bank;
        MenuScene::Services menu;
        // Install has to come before Register, because the services are moved away there. The menu
        // services only complete the call; no menu scene is registered here.
        sounds.Install(app, services, menu);
        GameScene::Register(app.Scenes(), std::move(services));
        MatchArgs args(data);
        args.Complete("local");
        GameScene::Open(app, [&](GameSettings& s) { MatchOpening::Fill(s, args.setup, data); });
        app.Tick();
        KelGameScript* game = KelGameScript::Instance();
        EXPECT_NE(game, nullptr);
        // Board(0) is asked for only once there is a player. The wait gives up after 600 ticks,
        // which fails the expectation.
        EXPECT_TRUE(app.RunUntil(
            [&] { return !game->Players().empty() && game->Board(0).IsStarted(); }, 600));
        return *game;
    }

    // Without a sound bank nothing is playing. A voice may have no clip, so that is checked before
    // its name is read.
    static bool Playing(std::string_view name) {
        const SoundBank* sounds = SoundBank::Instance();
        return sounds != nullptr &&
               std::ranges::any_of(sounds->Sources(), [name](const SoundBank::AudioSource& s) {
                   return s.voice.isPlaying() && s.voice.clip() && s.voice.clip()->Name() == name;
               });
    }

    static GameData ShippedData() {
        GameData shipped;
        EXPECT_FALSE(shipped.Load(Engine::Paths::DataFolder()).has_value());
        return shipped;
    }

    GameData data = ShippedData();
    BlockDefinitionBank bank = MatchOpening::MakeBank(data);
    Engine::HeadlessBackend backend;
    WindowMatch::Sounds sounds{backend.Audio().GetMixer(), Engine::Paths::DataFolder()};
    Engine::App app{backend};
};

TEST_F(MatchSoundsTest, ASwapPlaysMoveThroughTheScenesSoundBank) {
    KelGameScript& game = Open();
    ASSERT_NE(SoundBank::Instance(), nullptr);
    EXPECT_FALSE(Playing("move"));

    PlayerScript& player = *game.Players().front();
    GridScript& board = game.Board(0);
    bool swapped = false;
    // Tries cells until one swap to the right both counts as a move and sounds. x stops one short
    // of the last column because the swap reaches x + 1; empty cells are passed over.
    for (int y = 1; y < 4 && !swapped; ++y) {
        for (int x = 0; x + 1 < board.settings->width && !swapped; ++x) {
            BlockView* block = board.Get(x, y);
            swapped =
                block != nullptr && player.MoveAtPosition(block, {1, 0, 0}) == 1 && Playing("move");
        }
    }
    EXPECT_TRUE(swapped);
}

TEST_F(MatchSoundsTest, TheGamesMusicPlaysOnceTheBoardStarts) {
    Open();
    const MusicPlayer* music = MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    // Lets the game run on for 30 ticks after the board's start before looking for the music.
    app.RunTicks(30);
    ASSERT_NE(music->CurrentMusic(), nullptr);
    EXPECT_TRUE(music->MainSource().isPlaying());
}

}  // namespace
}  // namespace Kel
