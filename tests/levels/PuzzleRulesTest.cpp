#include "levels/PuzzleRules.h"

#include <gtest/gtest.h>

#include "levels/PuzzleSolver.h"
#include "levels/PuzzleTestBoards.h"

namespace Kel {
namespace {

using Result = PuzzleRules::Result;

struct SwapCase {
    const char* name;
    std::initializer_list<std::string_view> rows;
    PuzzleSwap swap;
    Result result;
    // The board afterwards, as PuzzleBoard draws it ('1' Blue ... '5' Violet, '#' garbage).
    const char* after;
};

class PuzzleRulesTest : public ::testing::Test {
protected:
    PuzzleKinds kinds;
    PuzzleRules rules = kinds.Rules();

    // Play gives what the board gives, or gives up on a board that can never be cleared.
    static void ExpectPlayAgrees(const PuzzleRules::Outcome& played,
                                 const PuzzleRules::Outcome& simulated) {
        if (played.result == Result::Hopeless) {
            EXPECT_TRUE(simulated.result == Result::Lost ||
                        simulated.board.FewestSwapsToClear() == PuzzleBoard::NEVER);
            return;
        }
        EXPECT_EQ(played.result, simulated.result);
        EXPECT_TRUE(played.board.SameCells(simulated.board));
    }
};

TEST_F(PuzzleRulesTest, SwapsComeToRestAsOnTheBoard) {
    const SwapCase cases[] = {
        {"two blocks trade places",
         {"......", "GB....", "BGYBGY"},
         {0, 1, 1},
         Result::Settled,
         "......\n"
         "12....\n"
         "123123\n"},
        {"a block slides over a hole and falls into a run",
         {"......", "...B..", "BB.YGY", "GGYPPG"},
         {3, 2, -1},
         Result::Settled,
         "......\n"
         "......\n"
         "...323\n"
         "223442\n"},
        {"the last run clears the board",
         {"......", "BB.B.."},
         {3, 0, -1},
         Result::Cleared,
         "......\n"
         "......\n"},
        {"two blocks left: no combo can come",
         {"...B..", "BB.Y.."},
         {3, 1, -1},
         Result::Lost,
         "......\n"
         "...3..\n"},
        {"garbage cannot move", {"......", "XB...."}, {0, 0, 1}, Result::Refused, nullptr},
        {"off the board", {"......", "B....."}, {0, 0, -1}, Result::Refused, nullptr},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = kinds.Board(c.rows);
        const PuzzleRules::Outcome simulated = rules.Simulate(board, c.swap);
        EXPECT_EQ(simulated.result, c.result);
        if (c.after != nullptr) {
            EXPECT_EQ(simulated.board.ToString(), c.after);
        }
        ExpectPlayAgrees(rules.Play(board, c.swap), simulated);
    }
}

// The shortcut taken for swaps that only exchange two cells must agree with the board on every
// swap worth trying.
TEST_F(PuzzleRulesTest, TheShortcutAgreesWithTheBoard) {
    const PuzzleBoard boards[] = {
        kinds.Board({"......", "..P...", ".GBY..", "BYGBY.", "GBYPGP"}),
        kinds.Board({"......", "..XX..", "..BG..", "GBYBP."}),
    };
    for (const PuzzleBoard& board : boards) {
        for (const PuzzleSwap swap : PuzzleSolver::Candidates(board)) {
            SCOPED_TRACE(board.ToString() + swap.ToString());
            ExpectPlayAgrees(rules.Play(board, swap), rules.Simulate(board, swap));
        }
    }
}

TEST_F(PuzzleRulesTest, BrokenGarbageTakesItsKindsFromTheBoardsSeed) {
    // The run of Blues breaks the piece above it; its cells fall as seeded kinds.
    const auto play = [&](int seed) {
        return rules.Simulate(kinds.Board({"......", "XXX...", "BB.B..", "GYPGYP"}, seed),
                              {3, 1, -1});
    };
    const PuzzleRules::Outcome first = play(5);
    ASSERT_EQ(first.result, Result::Settled);
    EXPECT_EQ(first.board.GarbageCells(), 0);
    EXPECT_TRUE(first.board.IsAtRest());
    EXPECT_TRUE(first.board.SameCells(play(5).board));
    EXPECT_EQ(first.board.Generator().Seed(), 5);
}

TEST_F(PuzzleRulesTest, TheStartSettlesReadyRunsAndFloatingBlocks) {
    const PuzzleRules::Outcome start = rules.Settle(kinds.Board({"Y.....", "......", "BBBY.Y"}));
    EXPECT_EQ(start.result, Result::Settled);
    EXPECT_EQ(start.board.ToString(),
              "......\n"
              "......\n"
              "3..3.3\n");
}

// A swap's combos are counted as the match's driver counts them: by exact size, two runs crossing
// as one large combo whose size counts the crossing block twice, and a chain for a run that the
// fall lines up while the board is still frozen.
TEST_F(PuzzleRulesTest, ASwapCountsItsCombosBySizeAndItsChains) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        PuzzleSwap swap;
        ComboTally tally;
    };
    const Case cases[] = {
        {"no combo", {"......", "GB....", "BGYBGY"}, {0, 1, 1}, {}},
        {"four in a row", {"......", ".B....", "BB.BG."}, {1, 1, 1}, {1, 1, 0, 0, 0}},
        {"five in a row", {"......", ".B....", "BB.BB."}, {1, 1, 1}, {1, 0, 1, 0, 0}},
        {"a row and a column crossing",
         {"BBYB..", "GYBG..", "YGBY.."},
         {3, 2, -1},
         {1, 0, 0, 1, 0}},
        {"a run lined up by the fall", {"..Y...", "YYGGBG", "GBYBYB"}, {4, 1, 1}, {2, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard board = kinds.Board(c.rows);
        EXPECT_EQ(rules.Simulate(board, c.swap).tally, c.tally)
            << rules.Simulate(board, c.swap).tally.ToString();
        EXPECT_EQ(rules.Play(board, c.swap, false).tally, c.tally);
    }
}

}  // namespace
}  // namespace Kel
