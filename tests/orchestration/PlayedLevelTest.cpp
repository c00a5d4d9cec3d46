// A level record played by the match: what the controller reads of it, its modifiers made
// afresh for each match in their order, and a level built in code won and lost on real boards.
#include "orchestration/PlayedLevel.h"

#include <gtest/gtest.h>

#include <memory>

#include "levels/ThrowGarbageModifier.h"
#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

TEST(PlayedLevel, ReadsTheRecordAndMakesItsEnabledModifiersInOrder) {
    Level level;
    level.name = "Custom";
    level.type = LevelType::Versus;
    level.timeLimit = 45;
    level.maxMoves = 3;
    level.aiEnableObjectives = true;
    level.ai = LevelOpponent{"ilo", "Hard", PowerType::Bomb};
    level.objective = Objective({.score = 700}, {.score = 100});
    level.grid.noScrolling = true;
    level.hideBlocksModifier = HideBlocksSettings{};
    level.hideBlocksModifier->enabled = true;
    level.speedModifier = SpeedSettings{};
    level.speedModifier->enabled = true;
    // ChangeColorsSettings is set but its enabled flag stays unset, so four modifiers are present
    // in the record and three are expected below.
    level.changeColors = ChangeColorsSettings{};  // present, not enabled
    level.throwGarbage = ThrowGarbageSettings{};
    level.throwGarbage->enabled = true;
    level.throwGarbage->garbageSize = 5;
    const PlayedLevel played(std::make_shared<const Level>(level));

    EXPECT_EQ(played.Name(), "Custom");
    EXPECT_EQ(played.GetType(), MatchLevel::Type::Versus);
    EXPECT_TRUE(played.HasAI());
    EXPECT_TRUE(played.AllowPowers());
    EXPECT_EQ(played.PlayersPower(), PowerType::Bomb);
    EXPECT_TRUE(played.AIEnableObjectives());
    EXPECT_TRUE(played.NoScrolling());
    // The record has maxMoves 3, yet this versus level does not count moves; MaxMoves still
    // reports the stored number.
    EXPECT_FALSE(played.CountMoves());
    EXPECT_EQ(played.MaxMoves(), 3);
    const MatchLevel::State state = played.InitialState();
    EXPECT_EQ(state.timeLimit, 45.0f);
    ASSERT_TRUE(state.objective);
    EXPECT_EQ(state.objective->stats.score, 700);
    EXPECT_EQ(state.objective->startStats.score, 100);

    // The expected order is not the order of assignment above: garbage was set last and comes
    // first, hide blocks was set first and comes last.
    const auto first = played.CreateModifiers();
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->Name(), "Garbage Generation");
    EXPECT_EQ(first[1]->Name(), "Speed modifier");
    EXPECT_EQ(first[2]->Name(), "Hide blocks");
    // The cast is to a reference, so a modifier of another type throws std::bad_cast and fails the
    // test instead of reading a wrong object.
    EXPECT_EQ(dynamic_cast<const ThrowGarbageModifier&>(*first[0]).settings.garbageSize, 5);
    // Every match gets its own.
    const auto second = played.CreateModifiers();
    // The first list is still alive here, so its addresses cannot have been reused and different
    // pointers mean different objects.
    EXPECT_NE(first[0].get(), second[0].get());
}

class PlayedLevelMatch : public MatchTest {};

TEST_F(PlayedLevelMatch, APuzzleBuiltInCodeIsWonByItsSolutionAndLostWithoutIt) {
    Level level;
    level.name = "Three in a row";
    level.type = LevelType::Puzzle;
    level.maxMoves = 1;
    // The last string is row 0, with B in columns 0, 1 and 3.
    level.grid = kinds.Picture({"......", "BB.B.."});
    for (const bool solve : {true, false}) {
        auto played = std::make_shared<PlayedLevel>(std::make_shared<const Level>(level));
        KelGameScript& game =
            Open(GameMode::CustomLevels, {Player::GetLocal(level.GetGrid(0), PowerType::None)},
                 [&](GameSettings& s) { s.level = played; });
        GridScript& board = game.Board(0);
        // The solution moves column 3 left into the gap at column 2, which makes BBB. The other
        // pass swaps the equal blocks in columns 0 and 1, so the row stays BB.B and the single
        // allowed move is gone.
        board.Move(board.TheGrid()->Get(solve ? 3 : 0, 0), solve ? -1 : 1);
        TicksUntil([&] { return game.IsOver(); }, 5 * Engine::TICKS_PER_SECOND);
        // The result of TicksUntil is not checked, so a match that never ends within five seconds
        // fails here, before the pointer-like result is read.
        ASSERT_TRUE(game.LevelEnded()) << solve;
        EXPECT_EQ(game.LevelEnded()->won, solve);
        EXPECT_EQ(game.LevelEnded()->reason,
                  solve ? LevelEndReason::Cleared : LevelEndReason::MovesUsed);
    }
}

}  // namespace
}  // namespace Kel
