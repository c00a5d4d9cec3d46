#include "levels/PuzzleSolver.h"

#include <gtest/gtest.h>

#include "levels/PuzzleTestBoards.h"

namespace Kel {
namespace {

struct SolveCase {
    const char* name;
    std::initializer_list<std::string_view> rows;
    int maxMoves;
    // Moves of a shortest solution, or -1 for none within maxMoves.
    int shortest;
};

TEST(PuzzleSolverTest, FindsAShortestSolutionThatClearsTheBoard) {
    const SolveCase cases[] = {
        {"nothing to clear", {"......", "......"}, 3, 0},
        {"one swap", {"......", "BB.B.."}, 3, 1},
        {"a block carried three cells", {"......", "B...BB"}, 3, 3},
        {"too few moves", {"......", "B...BB"}, 2, -1},
        {"a kind that can never be cleared", {"......", "BB.BG."}, 4, -1},
        {"a chain", {"......", "..Y...", "..G...", "YGYG..", "GBGBB."}, 5, -2},
        {"garbage", {"......", "X.....", "B.BB..", "GPGPP."}, 6, -2},
    };
    PuzzleKinds kinds;
    PuzzleRules rules = kinds.Rules();
    PuzzleSolver solver(rules);
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleBoard start = kinds.Board(c.rows);
        const auto solution = solver.Solve(start, c.maxMoves);
        if (c.shortest == -1) {
            EXPECT_FALSE(solution.has_value());
            continue;
        }
        ASSERT_TRUE(solution.has_value());
        if (c.shortest >= 0) {
            EXPECT_EQ(static_cast<int>(solution->size()), c.shortest);
        }
        EXPECT_LE(start.FewestSwapsToClear(), static_cast<int>(solution->size()));
        // Played swap by swap on the board, the solution clears it with its last swap.
        PuzzleBoard board = start;
        PuzzleRules::Result result =
            start.IsCleared() ? PuzzleRules::Result::Cleared : PuzzleRules::Result::Settled;
        for (const PuzzleSwap swap : *solution) {
            ASSERT_EQ(result, PuzzleRules::Result::Settled) << swap.ToString();
            const PuzzleRules::Outcome outcome = rules.Simulate(board, swap);
            result = outcome.result;
            board = outcome.board;
        }
        EXPECT_EQ(result, PuzzleRules::Result::Cleared);
    }
}

TEST(PuzzleSolverTest, FewestSwapsCountTheColumnsBlocksMustTravel) {
    struct Case {
        std::initializer_list<std::string_view> rows;
        int fewest;
    };
    const Case cases[] = {
        {{"......", "......"}, 0},
        {{"......", "BB.B.."}, 1},
        // The lone Blue travels three columns, or the pair two columns each: two swaps at least.
        {{"......", "B...BB"}, 2},
        // The Greens and Yellows lie close enough; the Blues in columns 0, 4 and 5 must close up
        // to three columns: they travel three at least, two swaps.
        {{"GGG...", "BGGGB.", "GYYYGB"}, 2},
        {{"......", "BB.BG."}, PuzzleBoard::NEVER},
        {{"X.....", "B...BB"}, 1},
    };
    PuzzleKinds kinds;
    for (const Case& c : cases) {
        const PuzzleBoard board = kinds.Board(c.rows);
        EXPECT_EQ(board.FewestSwapsToClear(), c.fewest) << board.ToString();
    }
}

TEST(PuzzleSolverTest, CandidatesSkipSwapsThatChangeNothing) {
    PuzzleKinds kinds;
    const PuzzleBoard board = kinds.Board({"......", "BB.X..", "GBYXXP"});
    // Row 0: G|B, B|Y and X X P skipped (garbage); row 1: B B equal, B|. from the Blue, . X and
    // the empty pairs skipped.
    const std::vector<PuzzleSwap> expected = {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
    EXPECT_EQ(PuzzleSolver::Candidates(board), expected);
}

}  // namespace
}  // namespace Kel
