/*
 * Checks the solver that looks for swaps meeting a set of combo and chain targets. One test only
 * counts blocks, to tell whether a board could hold the combos at all; the other runs the search
 * under a budget of runs and compares its verdict. A way the search finds is played again from the
 * same starting board, so the swaps are judged by what they make and not by the verdict alone.
 */
#include "levels/ChallengeSolver.h"

#include <gtest/gtest.h>

#include "levels/PuzzleTestBoards.h"

namespace Kel {
namespace {

class ChallengeSolverTest : public ::testing::Test {
protected:
    // Members are built in this order: the kinds give the rules, and the rules go to the solver.
    PuzzleKinds kinds;
    PuzzleRules rules = kinds.Rules();
    ChallengeSolver solver{rules};
};

TEST_F(ChallengeSolverTest, TheBlocksOfEachKindMustHoldTheCombosAskedFor) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        ComboTally needed;
        bool holds;
    };
    // Five Blues, six Greens and a Yellow.
    const std::initializer_list<std::string_view> eleven = {"BGBGBG", "GBGBGY"};
    // The tally reads combos in all, of four, of five, large ones, then chains. Each kind is
    // counted by itself: in threes, five Blues give 1 and six Greens 2, so 3 combos fit and 4
    // don't; in fours each gives 1, so 3 are too many.
    const Case cases[] = {
        {"three combos of three", eleven, {3, 0, 0, 0, 0}, true},
        {"four combos: the Greens hold one", eleven, {4, 0, 0, 0, 0}, false},
        {"a combo of five from each kind", eleven, {0, 0, 2, 0, 0}, true},
        {"a combo of four and one of five", eleven, {2, 1, 1, 0, 0}, true},
        {"three of four: one from each kind at most", eleven, {0, 3, 0, 0, 0}, false},
        {"a large combo takes five blocks", eleven, {0, 0, 0, 2, 0}, true},
        {"a chain comes after a combo", eleven, {0, 0, 0, 0, 2}, true},
        {"three chains need four combos", eleven, {0, 0, 0, 0, 3}, false},
        {"chains are among the combos", eleven, {3, 0, 0, 0, 1}, true},
        {"garbage may break into any blocks", {"BGBGBX", "GBGBGY"}, {9, 0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChallengeSolver::CanHold(kinds.Board(c.rows), c.needed), c.holds);
    }
}

TEST_F(ChallengeSolverTest, FindsSwapsThatMeetTheTargetsOrSaysWhyNot) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        ComboTally targets;
        std::int64_t budget;
        ChallengeSolver::Verdict verdict;
    };
    using V = ChallengeSolver::Verdict;
    // Unreachable can be a matter of counting: six Blues and five Greens make 2 + 1 combos, short
    // of 4. In the last case six blocks of each kind would be enough for 4, so with one run
    // allowed the answer stays open.
    const Case cases[] = {
        {"nothing asked", {"BGYBGY"}, {}, 10, V::Reachable},
        {"a chain", {"..Y...", "YYGGBG", "GBYBYB"}, {0, 0, 0, 0, 1}, 100, V::Reachable},
        {"a combo of four carried together",
         {"GBYG..", "BYGB..", "YGBY.."},
         {0, 1, 0, 0, 0},
         1000,
         V::Reachable},
        {"more combos than the blocks hold",
         {"......", "BGBGBG", "GBGBYB"},
         {4, 0, 0, 0, 0},
         100,
         V::Unreachable},
        {"out of budget", {"YBGYBG", "GBYGBY", "BYGBYG"}, {4, 0, 0, 0, 0}, 1, V::Undecided},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard start = kinds.Board(c.rows);
        const ChallengeSolver::Result result = solver.Solve(start, c.targets, c.budget);
        EXPECT_EQ(result.verdict, c.verdict) << result.reason;
        EXPECT_LE(result.runs, c.budget);
        if (result.verdict == V::Unreachable) {
            EXPECT_FALSE(result.reason.empty());
        }
        // Only a Reachable verdict brings swaps to replay.
        if (result.verdict != V::Reachable) {
            continue;
        }
        // Replayed swap by swap on the board itself, the way makes what was asked for.
        const ChallengeSolver::Replay replay = solver.Play(start, result.swaps);
        EXPECT_TRUE(replay.played);
        EXPECT_TRUE(ChallengeSolver::Meets(replay.made, c.targets)) << replay.made.ToString();
    }
}

}  // namespace
}  // namespace Kel
