// A match with a level: the controller's own copy of the level's rule state, the objective on the
// display and the snapshots fed to it, and the level won or lost.
#include <gtest/gtest.h>

#include <memory>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// Opens matches on a test level, runs them tick by tick and compares the controller's state with
// what the recording display and records received. The level is shared with the match through its
// settings, so a test can swap the level's rules while the match runs. Ending a level is checked
// along a timeline: what holds at once, what follows a slow-down or delay, and what later calls
// can no longer change. The last test opens a versus without a level and ends it through the
// controller directly.
class MatchLevelTest : public MatchTest {
protected:
    // The settings hook captures the level by value, so the match and the test hold the same
    // object.
    KelGameScript& OpenLevel(GameMode mode, std::shared_ptr<TestLevel> level,
                             std::vector<Player> players = {Local()}) {
        return Open(mode, std::move(players), [level](GameSettings& s) { s.level = level; });
    }
    static ObjectiveStats Score(std::int64_t points) {
        ObjectiveStats s;
        s.score = points;
        return s;
    }
};

TEST_F(MatchLevelTest, TheRulesChangeTheMatchsOwnCopyOfTheLevelsState) {
    auto level = std::make_shared<TestLevel>();
    level->initial.objective = Objective(Score(1000), Score(0));
    level->initial.timeLimit = 60;
    // Two matches on one level: had the first written to the level, the second would start at 50
    // instead of 0.
    for (int match = 0; match < 2; ++match) {
        KelGameScript& game = OpenLevel(GameMode::Campaign, level);
        EXPECT_EQ(game.LevelState().objective->startStats.score, 0) << match;
        const MatchLevel::State* seen = nullptr;
        // The rules run once a tick, so five ticks of 10 points make the 50 expected below.
        level->rules = [&](KelGameScript&, MatchLevel::State& state) {
            seen = &state;
            state.objective->startStats.score += 10;
        };
        app.RunTicks(5);
        // The rules hold a reference to a local of this round, while the level lives on into the
        // next, so they are dropped here.
        level->rules = {};
        // The rules were given the controller's own state, not a copy of it.
        EXPECT_EQ(seen, &game.LevelState());
        EXPECT_EQ(game.LevelState().objective->startStats.score, 50) << match;
        EXPECT_EQ(game.LevelState().timeLimit, 60.0f);
    }
    // The level itself is never changed by a match.
    EXPECT_EQ(level->InitialState().objective->startStats.score, 0);
}

TEST_F(MatchLevelTest, TheDisplayGetsTheObjectiveAndASnapshotOfEveryRunningBoardEachFrame) {
    auto level = std::make_shared<TestLevel>();
    ObjectiveStats targets = Score(1000);
    targets.digHeight = 2;
    level->initial.objective = Objective(targets, {});
    KelGameScript& game = OpenLevel(GameMode::Campaign, level);
    ASSERT_EQ(display.objectives.size(), 1u);
    EXPECT_EQ(display.objectives[0], std::make_tuple(0, 1, targets));
    // The dig target's line sits that far below the field.
    EXPECT_EQ(game.Board(0).targetHeight, -2);

    GridScript& board = game.Board(0);
    board.AddPoints(300);
    // Forgets what was logged before, so that the counts below cover exactly three frames.
    display.objectiveFeed.clear();
    display.objectiveUpdates = 0;
    app.RunTicks(3);
    // One running board over three frames gives three snapshots.
    ASSERT_EQ(display.objectiveFeed.size(), 3u);
    // Every objective slot is updated each frame, although this level fills just one.
    EXPECT_EQ(display.objectiveUpdates, 3 * KelGameScript::MAX_OBJECTIVES);
    const ObjectiveStats& last = display.objectiveFeed.back().second;
    // The snapshot equals one taken now, so it was made after the last frame had moved the clock
    // on.
    EXPECT_EQ(last, ObjectiveStats::Of(board, game.TimeElapsed()));
    EXPECT_EQ(last.score, 300);
    EXPECT_EQ(last.timeReached, game.TimeElapsed());

    // A paused board's widgets stand still.
    game.SetPause(true);
    display.objectiveFeed.clear();
    app.RunTicks(3);
    EXPECT_TRUE(display.objectiveFeed.empty());
}

TEST_F(MatchLevelTest, AVersusWithoutObjectivesShowsNone) {
    auto level = std::make_shared<TestLevel>();
    level->type = MatchLevel::Type::Versus;
    // The level does carry an objective; none is shown because of its versus type.
    level->initial.objective = Objective(Score(1000), {});
    OpenLevel(GameMode::Versus, level, {Local(), Local()});
    // Runs past the countdown, so the empty feed is not just that of a match yet to start.
    app.RunTicks(KelGameScript::START_COUNTDOWN * Engine::TICKS_PER_SECOND + 5);
    EXPECT_TRUE(display.objectives.empty());
    EXPECT_TRUE(display.objectiveFeed.empty());
}

// One way to win: the mode, the level's type and the calls expected on the records, in order. Of
// the delay only the sign is checked, as the test waits longer than any of them; the two-second
// one is measured in the next test.
struct WinCase {
    GameMode mode;
    MatchLevel::Type type;
    std::vector<std::string> records;
    // Seconds from the victory to the result panel; negative: none.
    float resultDelay;
};

TEST_F(MatchLevelTest, AWonLevelSlowsTheBoardDownThenRecordsAndShowsItsResultOnce) {
    using T = MatchLevel::Type;
    const WinCase cases[] = {
        {GameMode::Campaign,
         T::Objective,
         {"playTime", "complete won", "save", "ended won", "achievement 7"},
         2.0f},
        {GameMode::Campaign,
         T::Puzzle,
         {"playTime", "complete won", "save", "ended won", "achievement 7"},
         0.25f},
        {GameMode::CustomLevels, T::Puzzle, {}, 0.25f},
        {GameMode::RandomChallenge, T::Puzzle, {}, 2.0f},
        {GameMode::ScoreAttack, T::Objective, {}, -1},
    };
    for (const WinCase& c : cases) {
        const std::string name = std::string(GameModeName(c.mode));
        // The logs are shared by all the cases, so each one starts with them empty.
        records.calls.clear();
        display.levelResults.clear();
        auto level = std::make_shared<TestLevel>();
        level->type = c.type;
        level->achievement = 7;
        KelGameScript& game = OpenLevel(c.mode, level);
        GridScript& board = game.Board(0);
        app.RunTicks(30);
        game.WinLevel(LevelEndReason::Ended);
        // The match is over at once, while the board takes half a second to slow down.
        EXPECT_TRUE(game.IsOver()) << name;
        // Halfway through the slow-down the board still moves, only slower, and has not ended.
        app.RunTicks(15);
        EXPECT_GT(board.ScaleTime(), 0.0f) << name;
        EXPECT_LT(board.ScaleTime(), 1.0f) << name;
        EXPECT_FALSE(board.IsGameOver()) << name;
        // 15 + 16 = 31 ticks, one more than the half second of the slow-down: the board now stands
        // still, has ended, and the records are written.
        app.RunTicks(16);
        EXPECT_EQ(board.ScaleTime(), 0.0f) << name;
        EXPECT_TRUE(board.IsGameOver()) << name;
        EXPECT_TRUE(game.IsPaused()) << name;
        EXPECT_EQ(records.calls, c.records) << name;
        // Nothing after the first decision counts.
        game.WinLevel(LevelEndReason::Ended);
        game.LoseLevel(LevelEndReason::Ended);
        // Three seconds outlast the longest delay of two, so a result that is due has been shown
        // by now, and a second one would show up too.
        app.RunTicks(3 * Engine::TICKS_PER_SECOND);
        EXPECT_EQ(records.calls, c.records) << name;
        if (c.resultDelay < 0) {
            EXPECT_TRUE(display.levelResults.empty()) << name;
            continue;
        }
        ASSERT_EQ(display.levelResults.size(), 1u) << name;
        // The later call to lose the level did not turn the victory round.
        EXPECT_TRUE(display.levelResults[0].won) << name;
        EXPECT_EQ(display.levelResults[0].mode, c.mode) << name;
        // The match's clock stands still after the end: three seconds on, it still matches the
        // time in the result.
        EXPECT_FLOAT_EQ(display.levelResults[0].timeElapsed, game.TimeElapsed()) << name;
    }
}

TEST_F(MatchLevelTest, TheResultOfAWonLevelWaitsForItsDelay) {
    auto level = std::make_shared<TestLevel>();
    KelGameScript& game = OpenLevel(GameMode::Campaign, level);
    game.WinLevel(LevelEndReason::Ended);
    // The slow-down, then two seconds.
    const int ticks =
        TicksUntil([&] { return !display.levelResults.empty(); }, 4 * Engine::TICKS_PER_SECOND);
    // Half a second of slow-down and two seconds of delay: 150 ticks at 60 a second, give or take
    // two.
    EXPECT_NEAR(ticks, 2.5f * Engine::TICKS_PER_SECOND, 2);
}

TEST_F(MatchLevelTest, ALostLevelEndsAtOnceWithItsRecordsAndOnlyOnce) {
    struct Case {
        GameMode mode;
        std::vector<std::string> records;
        bool result;
    };
    const Case cases[] = {
        {GameMode::Campaign, {"playTime", "save", "ended lost"}, true},
        {GameMode::CustomLevels, {}, true},
        {GameMode::RandomChallenge, {}, true},
        {GameMode::TimeAttack, {}, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(GameModeName(c.mode));
        records.calls.clear();
        display.levelResults.clear();
        KelGameScript& game = OpenLevel(c.mode, std::make_shared<TestLevel>());
        app.RunTicks(30);
        // Taken just before the loss, as the result must carry exactly this time.
        const float time = game.TimeElapsed();
        game.LoseLevel(LevelEndReason::Ended);
        // No tick has run since the call: unlike a victory, a loss has no slow-down and no delay,
        // so the pause, the records and the result are all checked straight away.
        EXPECT_TRUE(game.IsOver()) << name;
        EXPECT_TRUE(game.IsPaused()) << name;
        EXPECT_TRUE(game.Board(0).IsPaused()) << name;
        EXPECT_EQ(records.calls, c.records) << name;
        ASSERT_EQ(display.levelResults.size(), c.result ? 1u : 0u) << name;
        if (c.result) {
            EXPECT_FALSE(display.levelResults[0].won) << name;
            EXPECT_EQ(display.levelResults[0].timeElapsed, time) << name;
        }
        game.WinLevel(LevelEndReason::Ended);
        game.LoseLevel(LevelEndReason::Ended);
        // A lost match cannot be resumed: it is still paused after this call and three more
        // seconds.
        game.SetPause(false);
        app.RunTicks(3 * Engine::TICKS_PER_SECOND);
        // The board is only paused by the loss, whereas a victory ends it.
        EXPECT_FALSE(game.Board(0).IsGameOver()) << name;
        EXPECT_TRUE(game.IsPaused()) << name;
        EXPECT_EQ(records.calls, c.records) << name;
        EXPECT_EQ(display.levelResults.size(), c.result ? 1u : 0u) << name;
    }
    // Without a level neither does anything.
    KelGameScript& plain = Open(GameMode::ScoreAttack, {Local()});
    plain.WinLevel(LevelEndReason::Ended);
    plain.LoseLevel(LevelEndReason::Ended);
    EXPECT_FALSE(plain.IsOver());
}

TEST_F(MatchTest, AVersusWonByObjectiveStopsEveryBoardThenCrownsTheWinner) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local(), Local()});
    // The boards must be past the start countdown before the match is won.
    app.RunTicks(KelGameScript::START_COUNTDOWN * Engine::TICKS_PER_SECOND + 2);
    PlayerScript& winner = *game.Players()[1];
    game.GameOverVersus(winner);
    game.GameOverVersus(*game.Players()[2]);  // the first winner stands
    EXPECT_TRUE(game.IsOver());
    // Half a second in, all three boards, the winner's included, are below half speed but still
    // moving.
    app.RunTicks(Engine::TICKS_PER_SECOND / 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(game.Board(i).ScaleTime(), 0.0f) << i;
        EXPECT_LT(game.Board(i).ScaleTime(), 0.5f) << i;
    }
    // 61 ticks after the win the boards have stopped, yet none has ended.
    app.RunTicks(Engine::TICKS_PER_SECOND / 2 + 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.Board(i).ScaleTime(), 0.0f) << i;
        EXPECT_FALSE(game.Board(i).IsGameOver()) << i;
    }
    // Another second, 121 ticks in all, and every board has ended. Only the players other than the
    // winner are marked as having lost.
    app.RunTicks(Engine::TICKS_PER_SECOND);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(game.Board(i).IsGameOver()) << i;
        EXPECT_EQ(game.Players()[static_cast<std::size_t>(i)]->player.gameOver, i != 1) << i;
    }
    // Still no result at this point; it follows within the next two seconds and a tick.
    EXPECT_TRUE(results.empty());
    app.RunTicks(2 * Engine::TICKS_PER_SECOND + 1);
    ASSERT_EQ(results.size(), 1u);
    // The second call named player 2, but the result and the point go to player 1.
    EXPECT_EQ(results[0].winner, 1);
    EXPECT_EQ(display.versusResults, 1);
    EXPECT_EQ(VersusData::Get(1)->score, 1);
    EXPECT_EQ(VersusData::Get(0)->score, 0);
}

}  // namespace
}  // namespace Kel
