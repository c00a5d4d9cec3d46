// Starting and ending matches by mode: the pop-up and the countdown, single-player and versus ends,
// the time attack's limit, retries and the pause.
#include <gtest/gtest.h>

#include <algorithm>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// Matches of each mode are opened here and followed from the start pop-up and countdown to their
// result. Most tests open a match through the fixture, end it by raising a board's game over or by
// letting the time run out, and count ticks until a result arrives. A loss marks the player at
// once, but the result comes one second later, so the two are checked separately. Tests about the
// pop-up or about rejected settings load the scene directly, since the fixture's Open waits for
// the boards to start.
constexpr int TICKS_PER_SECOND = 60;

TEST_F(MatchTest, ASinglePlayerMatchEndsOneSecondAfterItsGameOver) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    EXPECT_EQ(display.popUps, 1);
    EXPECT_EQ(game.StartCountdown(), 0.0f);
    app.RunTicks(30);
    Lose(game.Board(0));
    // The player is marked in the same call, while the match itself is not over until the delay
    // has passed.
    EXPECT_TRUE(game.Players()[0]->player.gameOver);
    EXPECT_FALSE(game.IsOver());
    const int ticks = TicksUntil([&] { return !results.empty(); }, 200);
    // TicksUntil checks before it ticks, so its return value is the number of ticks run, here
    // exactly one second.
    EXPECT_EQ(ticks, TICKS_PER_SECOND);
    EXPECT_TRUE(game.IsOver());
    EXPECT_EQ(display.scoreResults, 1);
    // -1 means no winner, as in a match of one player.
    EXPECT_EQ(results[0].winner, -1);
    // Un-pausing a match that is over is refused.
    game.SetPause(false);
    EXPECT_TRUE(game.IsPaused());
}

TEST_F(MatchTest, AThreePlayerVersusGoesOnAfterTheFirstLossAndEndsAfterTheSecond) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local(), Local()});
    EXPECT_GT(game.StartCountdown(), 2.5f)
        << "the countdown runs from the controller's first frame";
    app.RunTicks(3 * TICKS_PER_SECOND);
    EXPECT_FALSE(game.Board(0).IsPaused());

    Lose(game.Board(1));
    // Three seconds are longer than the one-second delay before a result, so a match wrongly ended
    // by the first loss would have reported by now.
    app.RunTicks(3 * TICKS_PER_SECOND);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(game.Board(0).IsPaused());

    Lose(game.Board(0));
    // The last board standing stops in the same call as the deciding loss, before the result is
    // out.
    EXPECT_TRUE(game.Board(2).IsPaused());
    ASSERT_GE(TicksUntil([&] { return !results.empty(); }, 200), 0);
    EXPECT_EQ(results[0].winner, 2);
    EXPECT_EQ(VersusData::Get(2)->score, 1);
    EXPECT_EQ(VersusData::Get(0)->score, 0);
    EXPECT_EQ(display.versusResults, 1);
}

TEST_F(MatchTest, TwoBoardsLosingInOneFrameEndTheMatchOnce) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local(), Local()});
    app.RunTicks(3 * TICKS_PER_SECOND);
    Lose(game.Board(0));
    // No tick runs between the two losses. The second leaves one player standing and ends the
    // match; the single result and the score of 1 show that the win is not counted twice.
    Lose(game.Board(1));
    app.RunTicks(3 * TICKS_PER_SECOND);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(VersusData::Get(2)->score, 1);
}

TEST_F(MatchTest, TheCountdownHoldsTheBoardsOfAVersus) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local()});
    EXPECT_TRUE(game.Board(0).IsPaused());
    EXPECT_TRUE(game.Board(1).IsPaused());
    ASSERT_GE(TicksUntil([&] { return game.StartCountdown() <= 0; }, 4 * TICKS_PER_SECOND), 0);
    EXPECT_FALSE(game.Board(0).IsPaused());
    EXPECT_FALSE(game.Board(1).IsPaused());
    // The countdown is not part of the match time, which starts with the next tick.
    EXPECT_EQ(game.TimeElapsed(), 0.0f);
    app.Tick();
    EXPECT_GT(game.TimeElapsed(), 0.0f);
}

TEST_F(MatchTest, ATimeAttackEndsAtItsLimitWithoutShowingANegativeTime) {
    KelGameScript& game =
        Open(GameMode::TimeAttack, {Local()}, [](GameSettings& s) { s.timeAttackLimit = 90; });
    ASSERT_GE(TicksUntil([&] { return game.Players()[0]->player.gameOver; }, 91 * TICKS_PER_SECOND),
              0);
    // The first frame at or after 90 s of running time.
    EXPECT_GE(game.TimeElapsed(), 90.0f);
    // The end may come at most about one frame late; the half frame on top leaves room for float
    // rounding.
    EXPECT_LT(game.TimeElapsed(), 90.0f + 1.5f / TICKS_PER_SECOND);
    EXPECT_TRUE(game.Board(0).IsPaused());
    ASSERT_GE(TicksUntil([&] { return !results.empty(); }, 2 * TICKS_PER_SECOND), 0);
    // Ticking on after the result checks that the display does not slip below zero once the match
    // has ended.
    app.RunTicks(TICKS_PER_SECOND);
    EXPECT_EQ(display.timeResults, 1);
    ASSERT_FALSE(display.times.empty());
    EXPECT_EQ(display.times.back(), 0.0f);
    EXPECT_TRUE(std::ranges::all_of(display.times, [](float t) { return t >= 0; }));
}

TEST_F(MatchTest, AnHourOfTimeAttackEndsOnItsExactTick) {
    // As a compile-time constant it can be used in the lambda below without a capture.
    constexpr int HOUR = 3600;
    KelGameScript& game =
        Open(GameMode::TimeAttack, {Local()}, [](GameSettings& s) { s.timeAttackLimit = HOUR; });
    // Opening the match may already have used some ticks, and this time is added back below.
    const float before = game.TimeElapsed();
    const int ticks = TicksUntil([&] { return game.Players()[0]->player.gameOver; },
                                 (HOUR + 1) * TICKS_PER_SECOND);
    // Seconds summed as floats would be several seconds off by now.
    EXPECT_EQ(static_cast<float>(ticks) / TICKS_PER_SECOND + before, static_cast<float>(HOUR));
    EXPECT_EQ(game.TimeElapsed(), static_cast<float>(HOUR));
}

TEST_F(MatchTest, ARetrySkipsThePopUpExceptInVersus) {
    Open(GameMode::ScoreAttack, {Local()}, [](GameSettings& s) { s.SetIsRetry(true); });
    EXPECT_EQ(display.popUps, 0);

    display.popUps = 0;
    Open(GameMode::Versus, {Local(), Local()}, [](GameSettings& s) { s.SetIsRetry(true); });
    EXPECT_EQ(display.popUps, 1);
}

TEST_F(MatchTest, BoardsWaitForThePopUpToClose) {
    display.holdPopUp = true;
    // The fixture's Open runs until the boards have started, which cannot happen while the pop-up
    // is held, so the scene is opened directly.
    GameScene::Open(app, [&](GameSettings& s) {
        s.gameMode = GameMode::ScoreAttack;
        s.players = {Local()};
    });
    app.RunTicks(2 * TICKS_PER_SECOND);
    KelGameScript& game = *KelGameScript::Instance();
    ASSERT_EQ(display.popUps, 1);
    EXPECT_FALSE(game.Board(0).IsStarted());
    // The stored callback starts the boards in the call itself, without a tick in between.
    display.pendingClose();
    EXPECT_TRUE(game.Board(0).IsStarted());
    display.pendingClose();  // a second close starts nothing twice
}

TEST_F(MatchTest, APopUpClosedDuringTheSpawnAnimationStartsTheBoardsOnceTheyAreReady) {
    Player spawning = Local();
    // The pop-up closes as soon as it is shown, while the blocks are still appearing. The request
    // to start must be kept until the grid is ready.
    spawning.gridSettings.animateBlockSpawn = true;
    GameScene::Open(app, [&](GameSettings& s) {
        s.gameMode = GameMode::ScoreAttack;
        s.players = {spawning};
    });
    KelGameScript* game = nullptr;
    const int ticks = TicksUntil(
        [&] {
            // The instance is fetched again on each check, because the scene may not have made the
            // controller or its players yet.
            game = KelGameScript::Instance();
            return game != nullptr && !game->Players().empty() && game->Board(0).IsStarted();
        },
        10 * TICKS_PER_SECOND);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->Board(0).IsStarted()) << "after " << ticks << " ticks";
    EXPECT_TRUE(game->Board(0).IsGridReady());
    for (const std::string& e : errorLog) {
        EXPECT_EQ(e.find("not ready"), std::string::npos) << e;
    }
}

TEST_F(MatchTest, PausingRampsTheMusicDownAndBack) {
    KelGameScript& game = Open(GameMode::ScoreAttack, {Local()});
    game.SetPause(true);
    EXPECT_TRUE(game.Board(0).IsPaused());
    app.RunTicks(TICKS_PER_SECOND);
    ASSERT_FALSE(music.volumes.empty());
    // While paused the music plays at its normal volume divided by 1.65, so 0.8 becomes about
    // 0.485. One second is enough for the ramp to finish.
    EXPECT_FLOAT_EQ(music.volumes.back(), 0.8f / 1.65f);
    game.SetPause(false);
    app.RunTicks(TICKS_PER_SECOND);
    EXPECT_FLOAT_EQ(music.volumes.back(), 0.8f);
    EXPECT_FALSE(game.Board(0).IsPaused());
}

TEST_F(MatchTest, APlayerWhoseBoardIsTooLargeIsRefused) {
    Player wide = Local();
    // One more than the largest width allowed, which the message below reports as 17.
    wide.gridSettings.width = GridSettings::MAX_WIDTH + 1;
    GameScene::Open(app, [&](GameSettings& s) {
        s.gameMode = GameMode::Versus;
        s.players = {Local(), wide};
    });
    app.RunTicks(2);
    ASSERT_NE(KelGameScript::Instance(), nullptr);
    // The oversized board costs only its own player; the match opens with the other one.
    EXPECT_EQ(KelGameScript::Instance()->Players().size(), 1u);
    ASSERT_FALSE(errorLog.empty());
    EXPECT_NE(errorLog.back().find("refused: board size 17x10"), std::string::npos)
        << errorLog.back();
}

TEST_F(MatchTest, MissingSettingsFallBackToTheDefaultsWithAnError) {
    // The scene is loaded without putting any settings in place first, so the controller has to
    // supply its own.
    app.Scenes().LoadScene("Game");
    app.RunTicks(2);
    KelGameScript& game = *KelGameScript::Instance();
    EXPECT_NE(std::ranges::find(errorLog, "Missing game settings. Using default."), errorLog.end());
    ASSERT_EQ(game.Players().size(), 1u);
    EXPECT_EQ(game.Settings().gameMode, GameMode::ScoreAttack);
}

TEST_F(MatchTest, PlayersAndBoardsAreMadeInOrderUnderTheController) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Computer(1)});
    ASSERT_EQ(game.Players().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        PlayerScript& p = *game.Players()[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.player.index, i);
        EXPECT_EQ(p.node().Parent(), &game.node());
        EXPECT_EQ(p.grid->node().Parent(), &p.node());
        // Boards stand 25 units apart, so the first is at x = 0 and the second at x = 25.
        EXPECT_EQ(p.grid->node().position.x, 25.0f * static_cast<float>(i));
        ASSERT_NE(p.cam, nullptr);
        EXPECT_EQ(p.cam->node().Name(), "Camera P" + std::to_string(i));
        EXPECT_FALSE(p.cam->DrawsLayer(KelGameScript::UI_LAYER));
    }
    // The player's type selects the script class: the computer gets the AI one and the local
    // player must not.
    EXPECT_NE(dynamic_cast<AIPlayerScript*>(game.Players()[1]), nullptr);
    EXPECT_EQ(dynamic_cast<AIPlayerScript*>(game.Players()[0]), nullptr);
}

TEST_F(MatchTest, AComputerVersusIsPlayedToItsEndHeadless) {
    KelGameScript& game = Open(GameMode::Versus, {Computer(0), Computer(1)});
    // The budget is 20 minutes of match time, 72000 ticks, and the wait stops at the first result.
    ASSERT_GE(TicksUntil([&] { return !results.empty(); }, 20 * 60 * TICKS_PER_SECOND), 0);
    const KelGameScript::MatchResult& r = results.front();
    EXPECT_EQ(r.mode, GameMode::Versus);
    // This must stop the test on failure, because the winner is used as an index on the next line.
    ASSERT_GE(r.winner, 0);
    EXPECT_FALSE(r.players[static_cast<std::size_t>(r.winner)].gameOver);
    EXPECT_EQ(VersusData::Get(r.winner)->score, 1);
    EXPECT_TRUE(game.IsOver());
    EXPECT_GT(r.timeElapsed, 0.0f);
}

}  // namespace
}  // namespace Kel
