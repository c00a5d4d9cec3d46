#include "players/AISolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SnapshotPicture.h"

namespace Kel {
namespace {

using Cell = WeightData::Cell;

std::string Text(const AIMove& m) {
    return std::to_string(m.x) + "," + std::to_string(m.y) + (m.direction < 0 ? "<" : ">");
}

std::vector<std::string> Texts(std::span<const AIMove> moves) {
    std::vector<std::string> texts;
    for (const AIMove& m : moves) {
        texts.push_back(Text(m));
    }
    return texts;
}

// Deterministic settings: no random pick, no random speed-up, no low-stack rule, unlimited
// candidates in generation order.
AISettings Plain(int maxDepth = 1) {
    AISettings s;
    s.maxDepth = maxDepth;
    s.pickNotTheBestProbability = 0;
    s.speedUpWhenNoComboProbability = 0;
    s.minLinesBeforeSpeed = 0;
    s.movesLimits = {};
    return s;
}

std::vector<std::string> Rows(int count, const std::string& row) {
    return std::vector<std::string>(count, row);
}

TEST(AISolverMoves, FirstLevelOffersEachSwappablePairOnce) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {"full row: pair 0-1 moves left, the others right",
         {"123123"},
         {"1,0<", "1,0>", "2,0>", "3,0>", "4,0>"}},
        {"empty with empty is no swap", {"......", "1....."}, {"1,0<"}},
        {"block into a hole either way", {".1...."}, {"1,0<", "1,0>"}},
        {"garbage and missing cells are never moved", {"1X2-3."}, {"4,0>"}},
        {"column by column, rows upward", {"34", "12"}, {"1,0<", "1,1<"}},
    };
    for (const Case& c : cases) {
        AISolver solver(Plain());
        const GridSnapshot g = Picture(c.rows);
        EXPECT_EQ(Texts(solver.GetMoves(0, g, 0, g.width, AIMove::NO_PARENT)), c.moves) << c.name;
    }
}

TEST(AISolverMoves, FirstLevelLimitKeepsARandomSubset) {
    const GridSnapshot busy = Picture(Rows(10, "123123"));  // 5 pairs x 10 rows
    AISettings settings = Plain();
    AISolver unlimited(settings);
    const std::vector<std::string> all =
        Texts(unlimited.GetMoves(0, busy, 0, busy.width, AIMove::NO_PARENT));
    ASSERT_EQ(all.size(), 50u);

    settings.movesLimits = {0};  // 0 or less: everything, in generation order
    AISolver zero(settings);
    EXPECT_EQ(Texts(zero.GetMoves(0, busy, 0, busy.width, AIMove::NO_PARENT)), all);

    settings.movesLimits = {30};
    Random r1(5), r2(5);
    AISolver a(settings, r1), b(settings, r2);
    const std::vector<std::string> kept = Texts(a.GetMoves(0, busy, 0, busy.width, -1));
    EXPECT_EQ(kept.size(), 30u);
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), 30u);
    for (const std::string& m : kept) {
        EXPECT_NE(std::find(all.begin(), all.end(), m), all.end()) << m;
    }
    EXPECT_EQ(Texts(b.GetMoves(0, busy, 0, busy.width, -1)), kept);

    settings.movesLimits = {60};  // above the count: all of them, shuffled
    AISolver c(settings, r1);
    std::vector<std::string> shuffled = Texts(c.GetMoves(0, busy, 0, busy.width, -1));
    EXPECT_NE(shuffled, all);
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<std::string> sortedAll = all;
    std::sort(sortedAll.begin(), sortedAll.end());
    EXPECT_EQ(shuffled, sortedAll);
}

TEST(AISolverMoves, DeeperLevelSearchesTheParentColumnTheOtherWay) {
    const GridSnapshot g = Picture({"123123", "231231", "123123"});
    AISolver solver(Plain(2));
    const auto roots = solver.GetWeightedMoves(0, g, 0, g.width, AIMove::NO_PARENT);
    ASSERT_EQ(Text(roots[0]), "1,0<");
    const GridSnapshot after = *roots[0].gridAfterMove;
    EXPECT_EQ(Texts(solver.GetMoves(1, after, 0, 2, 0)),
              (std::vector<std::string>{"1,1>", "1,2>"}));

    const int second = 1;  // "1,0>": only left moves, and never back into column 2
    EXPECT_EQ(Texts(solver.GetMoves(1, after, 0, 2, second)),
              (std::vector<std::string>{"1,1<", "1,2<"}));
}

TEST(AISolverMoves, DeeperLevelStopsAfterTheRowThatPassesTheLimit) {
    const GridSnapshot g = Picture(Rows(6, "123123"));
    struct Case {
        int limit;
        std::size_t count;
    };
    // One column, two moves per row: the check after each row overshoots by one or two.
    for (const Case c : {Case{1, 2}, Case{2, 4}, Case{3, 4}, Case{4, 6}, Case{20, 12}}) {
        AISettings settings = Plain();
        settings.movesLimits = {0, c.limit};
        AISolver solver(settings);
        EXPECT_EQ(solver.GetMoves(1, g, 1, 3, AIMove::NO_PARENT).size(), c.count) << c.limit;
    }
}

TEST(AISolverSimulation, SwapThenGravityOnBothColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        AIMove move;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"block falls into the hole, the column above it drops",
         {"3.", "1.", "2."},
         AIMove(0, 1, 1),
         {"..", "3.", "21"}},
        {"left move", {".1", ".2"}, AIMove(1, 1, -1), {"..", "12"}},
        {"garbage holds what lies on it", {"1.", "2X", "3."}, AIMove(0, 2, 1), {".1", "2X", "3."}},
        {"off the board: nothing changes", {"12"}, AIMove(1, 0, 1), {"12"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Draw(AISolver::GetGridWithMove(Picture(c.before), c.move)),
                  Draw(Picture(c.after)))
            << c.name;
    }
}

TEST(AISolverSimulation, GravityDropsBlocksOnlyInItsColumns) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int from, to;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"blocks drop to the first non-empty cell",
         {"1", ".", "2", "."},
         0,
         0,
         {".", ".", "1", "2"}},
        {"garbage never drops and holds up", {"1", "X", "."}, 0, 0, {"1", "X", "."}},
        {"a missing cell holds up", {"1", "-", "."}, 0, 0, {"1", "-", "."}},
        {"range clipped on the left", {"11", ".."}, -3, 0, {".1", "1."}},
        {"range clipped on the right", {"11", ".."}, 1, 9, {"1.", ".1"}},
    };
    for (const Case& c : cases) {
        GridSnapshot g = Picture(c.before);
        AISolver::ForceFall(g, c.from, c.to);
        EXPECT_EQ(Draw(g), Draw(Picture(c.after))) << c.name;
    }
}

TEST(AISolverSimulation, RemovedCombosLetEveryTouchedColumnFall) {
    EXPECT_EQ(AISolver::RemoveCombos(Picture({"1.", "22"}), {}), Picture({"1.", "22"}));

    // The column run at x = 3 is listed before the row run at x = 0..2, so the list's first and
    // last x are 3 and 2; column 0 must still fall.
    const GridSnapshot g = Picture({"5..1", "6..1", "2221"});
    AIMove move(0, 0, 1);
    move.gridAfterMove = g;
    const WeightData d = AIHeuristic(WeightValues{}).WeightMove(move, g.width, g.height, 0);
    ASSERT_EQ(d.combosCount, 2);
    EXPECT_EQ(Draw(AISolver::RemoveCombos(g, d.BlocksInCombo())),
              Draw(Picture({"....", "5...", "6..."})));
}

TEST(AISolverWork, LowStackOnlySpeedsUp) {
    const GridSnapshot g = Picture({"11.1"});
    struct Case {
        int minLines, top;
        bool speedUp;
    };
    for (const Case c : {Case{3, 3, true}, Case{3, 0, true}, Case{3, 4, false}, Case{0, 0, false},
                         Case{-1, 0, false}}) {
        AISettings settings = Plain();
        settings.minLinesBeforeSpeed = c.minLines;
        AISolver solver(settings);
        solver.Work(g, c.top);
        EXPECT_EQ(solver.SpeedUp(), c.speedUp) << c.minLines << " " << c.top;
        EXPECT_EQ(solver.PlayMove(), !c.speedUp) << c.minLines << " " << c.top;
        EXPECT_EQ(solver.Moves().empty(), c.speedUp) << c.minLines << " " << c.top;
    }
}

TEST(AISolverWork, EmptyBoardHasNoMoveAndNoSpeedUp) {
    AISettings settings = Plain();
    settings.speedUpWhenNoComboProbability = 1;
    AISolver solver(settings);
    solver.Work(Picture(Rows(10, "......")), 10);
    EXPECT_FALSE(solver.PlayMove());
    EXPECT_FALSE(solver.SpeedUp());
    EXPECT_TRUE(solver.Moves().empty());
    EXPECT_EQ(solver.NothingToDoCount(), 0);
}

// Column 1 holds 3, 4, 3, 3 from the bottom: bringing the 3 from (0, 1) makes a run of 4. On the
// right, "5.55" makes a run of 3.
const std::vector<std::string> FOUR_OR_THREE = {".3....", ".3....", "34....", "235.55"};

TEST(AISolverWork, WithoutRandomPickTheBestMoveIsPlayed) {
    AISettings settings = Plain();
    settings.movesLimits = {30};  // shuffled: the best still wins
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        Random random(seed);
        AISolver solver(settings, random);
        solver.Work(Picture(FOUR_OR_THREE), 4);
        ASSERT_TRUE(solver.PlayMove());
        ASSERT_EQ(solver.Moves().size(), 1u);
        EXPECT_EQ(Text(solver.Moves().front()), "1,1<") << seed;
        EXPECT_EQ(solver.Moves().front().weight, 1800);
    }
}

TEST(AISolverWork, EqualWeightsGoToTheFirstInListOrder) {
    // Two runs of 3, one swap each: the one generated first (column 1) wins.
    AISolver solver(Plain());
    solver.Work(Picture({"1.112.22"}), 1);
    ASSERT_TRUE(solver.PlayMove());
    EXPECT_EQ(Text(solver.Moves().front()), "1,0<");
}

// Left part: a combo in two swaps, (1,0) right then (1,1) left, stacking three 1s in column 1.
// Right part (8-wide board only): "5.55", a combo in one swap at (4,0) with nothing to follow it.
const std::vector<std::string> TWO_STEPS = {".1..", "12..", "431."};
const std::vector<std::string> TWO_STEPS_OR_ONE = {".1......", "12......", "431.5.55"};

TEST(AISolverWork, SecondLevelExtendsAMoveIntoATwoSwapPlan) {
    AISolver solver(Plain(2));
    solver.Work(Picture(TWO_STEPS), 3);
    ASSERT_TRUE(solver.PlayMove());
    ASSERT_EQ(solver.Moves().size(), 2u);
    const AIMove& first = solver.Moves()[0];
    const AIMove& second = solver.Moves()[1];
    EXPECT_EQ(Text(first), "1,0>");
    EXPECT_EQ(first.depthLevel, 0);
    EXPECT_EQ(first.comboCount, 0);
    EXPECT_EQ(Text(second), "1,1<");
    EXPECT_EQ(second.depthLevel, 1);
    EXPECT_EQ(second.comboCount, 1);
    EXPECT_EQ(second.weight, 1600 - 20);
    EXPECT_EQ(Draw(*second.gridAfterMove), Draw(Picture({"....", "2...", "4.3."})));
}

TEST(AISolverWork, EqualWeightsGoToTheShorterPlan) {
    AISettings settings = Plain(2);
    settings.weights.depth = 0;  // the two-swap plan then weighs as much as the one-swap combo
    AISolver solver(settings);
    solver.Work(Picture(TWO_STEPS_OR_ONE), 3);
    ASSERT_TRUE(solver.PlayMove());
    ASSERT_EQ(solver.Moves().size(), 1u);
    EXPECT_EQ(Text(solver.Moves().front()), "4,0>");
    EXPECT_EQ(solver.Moves().front().weight, 1600);
}

TEST(AISolverWork, IdleDecisionsPlayAMoveAfterMaxDoingNothingMoments) {
    const GridSnapshot g = Picture({"1212", "2121"});  // no swap makes a combo
    AISettings settings = Plain();
    settings.maxDoingNothingMoments = 3;
    AISolver solver(settings);
    const bool played[] = {false, false, true, false, false, true};
    const int counts[] = {1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 6; ++i) {
        solver.Work(g, 2);
        EXPECT_EQ(solver.PlayMove(), played[i]) << i;
        EXPECT_EQ(solver.Moves().size(), played[i] ? 1u : 0u) << i;
        EXPECT_EQ(solver.NothingToDoCount(), counts[i]) << i;
        EXPECT_FALSE(solver.SpeedUp()) << i;
    }
}

TEST(AISolverWork, NoComboSpeedsUpByItsProbability) {
    const GridSnapshot g = Picture({"1212", "2121"});
    for (const float probability : {0.0f, 1.0f}) {
        AISettings settings = Plain();
        settings.speedUpWhenNoComboProbability = probability;
        AISolver solver(settings);
        solver.Work(g, 2);
        EXPECT_FALSE(solver.PlayMove());
        EXPECT_EQ(solver.SpeedUp(), probability > 0);
    }
}

TEST(AISolverWork, RandomPickChoosesAmongTheRankedPlans) {
    AISettings settings = Plain();
    settings.pickNotTheBestProbability = 0.999f;
    settings.maxDoingNothingMoments = 1;  // whatever is picked is played
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random random(seed), again(seed);
        AISolver solver(settings, random), twin(settings, again);
        solver.Work(Picture(FOUR_OR_THREE), 4);
        twin.Work(Picture(FOUR_OR_THREE), 4);
        ASSERT_EQ(solver.Moves().size(), 1u);
        EXPECT_EQ(solver.Moves().front(), twin.Moves().front()) << seed;
        picked.insert(Text(solver.Moves().front()));
    }
    EXPECT_GT(picked.size(), 3u);
}

}  // namespace
}  // namespace Kel
