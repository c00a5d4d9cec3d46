/*
 * Checks the computer opponent's move search without a running board: boards written as rows of
 * characters become snapshots, go to a solver, and its answers come back as short texts or
 * pictures to compare. The first tests call the stages of the search directly: listing swaps,
 * applying one, gravity, and taking combos out. The next ones call Work, which joins those stages
 * into a decision, and then read its flags, plan and idle count; that count lives in the solver,
 * so some tests reuse one solver on purpose. The last tests digest the results for 200 generated
 * boards and compare them with stored numbers, which depend on the fixed seeds and on the order of
 * the random draws.
 */
#include "players/AISolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "SnapshotPicture.h"

namespace Kel {
namespace {

using Cell = WeightData::Cell;

// Writes column, row and the way the cell moves, so the cell at column 1 of the bottom row going
// left reads "1,0<".
std::string Text(const AIMove& m) {
    return std::to_string(m.x) + "," + std::to_string(m.y) + (m.direction < 0 ? "<" : ">");
}

// Keeps the order of the moves, so comparing two lists also checks the order in which they were
// generated.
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
    // Rows are listed from the top, so the last string is row 0. The pair of columns 0 and 1 is
    // written from column 1 even when the block stands in column 0: "1....." gives "1,0<", where
    // the moving cell is the hole and the block goes right.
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
    // Two generators with one seed give both solvers the same draws, so the two kept lists must
    // match in content and order.
    Random r1(5), r2(5);
    AISolver a(settings, r1), b(settings, r2);
    const std::vector<std::string> kept = Texts(a.GetMoves(0, busy, 0, busy.width, -1));
    EXPECT_EQ(kept.size(), 30u);
    // A set drops duplicates, so a size of 30 shows that no swap was kept twice.
    EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), 30u);
    for (const std::string& m : kept) {
        EXPECT_NE(std::find(all.begin(), all.end(), m), all.end()) << m;
    }
    EXPECT_EQ(Texts(b.GetMoves(0, busy, 0, busy.width, -1)), kept);

    settings.movesLimits = {60};  // above the count: all of them, shuffled
    AISolver c(settings, r1);
    std::vector<std::string> shuffled = Texts(c.GetMoves(0, busy, 0, busy.width, -1));
    // The order must differ from the generated one, yet after sorting both lists must be equal:
    // shuffling loses nothing and adds nothing.
    EXPECT_NE(shuffled, all);
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<std::string> sortedAll = all;
    std::sort(sortedAll.begin(), sortedAll.end());
    EXPECT_EQ(shuffled, sortedAll);
}

TEST(AISolverMoves, DeeperLevelSearchesTheParentColumnTheOtherWay) {
    const GridSnapshot g = Picture({"123123", "231231", "123123"});
    AISolver solver(Plain(2));
    // This call has to come first: the last argument of the deeper calls below is the index of a
    // move in this list, and it decides which way they search.
    const auto roots = solver.GetWeightedMoves(0, g, 0, g.width, AIMove::NO_PARENT);
    ASSERT_EQ(Text(roots[0]), "1,0<");
    const GridSnapshot after = *roots[0].gridAfterMove;
    // Index 0 is "1,0<", so column 1 is now searched to the right. The parent's own row 0 is not
    // offered, only rows 1 and 2.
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
        // The limits are indexed by level, so the second entry is the one that counts for a call
        // at level 1.
        settings.movesLimits = {0, c.limit};
        AISolver solver(settings);
        // The search stops once the count is above the limit, not when it equals it. With limit 2
        // the first row brings 2 moves, which is not above 2, so the second row is added and 4
        // come back. With limit 20 the six rows run out at 12.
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
    // In the first case the 1 leaves (0,1) for (1,1) and falls to (1,0), while the 3 above its old
    // place drops from row 2 to row 1. Both columns of the swap therefore need gravity, not just
    // the one the block enters. In the last case the target would be column 2 of a board two
    // columns wide, so the swap is ignored.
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
    // Both ends of the column range are included: 0 to 0 is one column. In the clipped cases just
    // one of the two columns falls, which shows that the range is cut to the board and not widened
    // to all of it.
    const Case cases[] = {
        {"blocks drop to the first non-empty cell",
         {"1", ".", "2", "."},
         0,
         0,
         {".", ".", "1", "2"}},
        {"garbage never drops and holds up", {"1", "X", "."}, 0, 0, {"1", "X", "."}},
        {"a missing cell holds up", {"1", "-", "."}, 0, 0, {"1", "-", "."}},
        {"a hole above the eighth row",
         {"1", ".", "2", "3", "2", "3", "2", "3", "2", "3", "2", "3"},
         0,
         0,
         {".", "1", "2", "3", "2", "3", "2", "3", "2", "3", "2", "3"}},
        {"range clipped on the left", {"11", ".."}, -3, 0, {".1", "1."}},
        {"range clipped on the right", {"11", ".."}, 1, 9, {"1.", ".1"}},
    };
    for (const Case& c : cases) {
        GridSnapshot g = Picture(c.before);
        // Gravity works on the snapshot in place, so each case needs its own copy.
        AISolver::ForceFall(g, c.from, c.to);
        EXPECT_EQ(Draw(g), Draw(Picture(c.after))) << c.name;
    }
}

TEST(AISolverSimulation, RemovedCombosLetEveryTouchedColumnFall) {
    // With no blocks listed, the grid must come back equal to the one passed in.
    EXPECT_EQ(AISolver::RemoveCombos(Picture({"1.", "22"}), {}), Picture({"1.", "22"}));

    // The column run at x = 3 is listed before the row run at x = 0..2, so the list's first and
    // last x are 3 and 2; column 0 must still fall.
    const GridSnapshot g = Picture({"5..1", "6..1", "2221"});
    AIMove move(0, 0, 1);
    // The board is set by hand as the result of the move, so the swap given above is not played;
    // weighting looks for combos on this picture as it stands.
    move.gridAfterMove = g;
    const WeightData d = AIHeuristic(WeightValues{}).WeightMove(move, g.width, g.height, 0);
    ASSERT_EQ(d.combosCount, 2);
    // The bottom 2 of column 0 goes, so the 6 drops from row 1 to row 0 and the 5 from row 2 to
    // row 1. A fall limited to the columns from 3 to 2 would be an empty range and leave both
    // hanging.
    EXPECT_EQ(Draw(AISolver::RemoveCombos(g, d.BlocksInCombo())),
              Draw(Picture({"....", "5...", "6..."})));
}

// A board that cannot rise searches even when its stack is low: asking to rise would stall it.
TEST(AISolverWork, LowStackOnlySpeedsUpWhereTheBoardCanRise) {
    // Closing the gap makes a run of three, so there is a move worth playing in every case where
    // the low-stack rule does not step in.
    const GridSnapshot g = Picture({"11.1"});
    struct Case {
        int minLines, top;
        bool canRise;
        bool speedUp;
    };
    // The rule includes its limit: with 3 lines, a top of 3 still speeds up and a top of 4 does
    // not. Zero or a negative number of lines turns it off, even with a top of 0.
    for (const Case c :
         {Case{3, 3, true, true}, Case{3, 0, true, true}, Case{3, 4, true, false},
          Case{0, 0, true, false}, Case{-1, 0, true, false}, Case{3, 0, false, false}}) {
        AISettings settings = Plain();
        settings.minLinesBeforeSpeed = c.minLines;
        AISolver solver(settings);
        // The top is handed in and not read from the picture, which lets one board stand for low
        // and high stacks.
        solver.Work(g, c.top, c.canRise);
        const std::string trace = std::to_string(c.minLines) + " " + std::to_string(c.top) +
                                  (c.canRise ? " rising" : " still");
        EXPECT_EQ(solver.SpeedUp(), c.speedUp) << trace;
        EXPECT_EQ(solver.PlayMove(), !c.speedUp) << trace;
        EXPECT_EQ(solver.Moves().empty(), c.speedUp) << trace;
    }
}

TEST(AISolverWork, EmptyBoardHasNoMoveAndNoSpeedUp) {
    AISettings settings = Plain();
    settings.speedUpWhenNoComboProbability = 1;
    AISolver solver(settings);
    // The top equals the height, which is how an empty board is reported; TopLine below does the
    // same. With no swap to offer, the solver leaves the idle count at 0 instead of counting an
    // idle decision.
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
    // Six columns and four rows hold at most 20 pairs, so a limit of 30 drops none and just
    // changes their order from seed to seed.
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
    // The hole at column 1 trades places with the 1 at column 0, giving 1s in columns 1 to 3. The
    // 2 at column 4 could move right for an equal run, but it comes later in the list.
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
    // After the first swap column 1 reads 1, 2, 1 from the bottom. The second swap trades its 2
    // for the 1 in column 0, and the three 1s line up.
    const AIMove& first = solver.Moves()[0];
    const AIMove& second = solver.Moves()[1];
    EXPECT_EQ(Text(first), "1,0>");
    EXPECT_EQ(first.depthLevel, 0);
    EXPECT_EQ(first.comboCount, 0);
    EXPECT_EQ(Text(second), "1,1<");
    EXPECT_EQ(second.depthLevel, 1);
    EXPECT_EQ(second.comboCount, 1);
    // The run of three is worth 1600, as in the one-swap test below; the 20 taken off is the
    // default price of going one level deeper.
    EXPECT_EQ(second.weight, 1600 - 20);
    // The board kept with the last swap already has the combo taken out: the 1s are gone and the 2
    // lies on the 4.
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
    // One solver serves all six calls because the idle count must carry over. It goes 1, 2, and
    // the third decision reaches the limit, plays a move and sets it back to 0, after which the
    // cycle repeats.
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

TEST(AISolverWork, NoComboSpeedsUpByItsProbabilityBelowTheDangerLine) {
    // A 10-row board whose lowest rows make no combo: the danger line is row 7.
    std::vector<std::string> rows = Rows(8, "......");
    // The filled rows go to the end of the list because the last strings are the lowest rows.
    rows.insert(rows.end(), {"121212", "212121"});
    const GridSnapshot g = Picture(rows);
    struct Case {
        float probability;
        int top;
        bool speedUp;
    };
    // Row 6 still speeds up and row 7 does not, so the danger line itself is already too high.
    // Only the passed top changes; the picture's own highest block stays on row 1.
    for (const Case c : {Case{0, 2, false}, Case{1, 2, true}, Case{1, 6, true}, Case{1, 7, false},
                         Case{1, 9, false}}) {
        AISettings settings = Plain();
        settings.speedUpWhenNoComboProbability = c.probability;
        AISolver solver(settings);
        solver.Work(g, c.top);
        EXPECT_FALSE(solver.PlayMove()) << c.probability << " " << c.top;
        EXPECT_EQ(solver.SpeedUp(), c.speedUp) << c.probability << " " << c.top;
    }
}

TEST(AISolverWork, APoorPickThatPassesOverAComboNeverSpeedsUp) {
    AISettings settings = Plain();
    settings.pickNotTheBestProbability = 0.999f;
    settings.speedUpWhenNoComboProbability = 1;
    // The limit is far above the single decision each solver makes, so a picked move without a
    // combo is not played by the idle rule and PlayMove stays false.
    settings.maxDoingNothingMoments = 1000;
    int passedOver = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random random(seed);
        AISolver solver(settings, random);
        solver.Work(Picture(FOUR_OR_THREE), 4);
        if (!solver.PlayMove()) {
            ++passedOver;
            EXPECT_FALSE(solver.SpeedUp()) << seed;
        }
    }
    // Without this check the test would pass even if no seed had ever picked a move other than a
    // combo.
    EXPECT_GT(passedOver, 0);
}

TEST(AISolverWork, RandomPickChoosesAmongTheRankedPlans) {
    AISettings settings = Plain();
    settings.pickNotTheBestProbability = 0.999f;
    settings.maxDoingNothingMoments = 1;  // whatever is picked is played
    std::set<std::string> picked;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random random(seed), again(seed);
        // Each solver has its own generator with the same seed, so equal picks show that the
        // choice depends on nothing but the seed, the settings and the board.
        AISolver solver(settings, random), twin(settings, again);
        solver.Work(Picture(FOUR_OR_THREE), 4);
        twin.Work(Picture(FOUR_OR_THREE), 4);
        ASSERT_EQ(solver.Moves().size(), 1u);
        EXPECT_EQ(solver.Moves().front(), twin.Moves().front()) << seed;
        picked.insert(Text(solver.Moves().front()));
    }
    // If the best plan were always taken, the set would hold one entry.
    EXPECT_GT(picked.size(), 3u);
}

// Today's search, pinned: every decision (plan, weights, flags, idle count) and every scored move
// of two levels, on many random boards, digested per group of boards. A faster search must
// reproduce them exactly; a group's digest points at the boards to look at.
class AISolverPinned : public ::testing::Test {
protected:
    // 200 boards in groups of 20 give the ten numbers each test expects. Digests are stored when a
    // group is full, so the board count must stay a multiple of the group size or the last boards
    // go unchecked.
    static constexpr int BOARDS = 200;
    static constexpr int GROUP = 20;

    // Mostly busy 6 x 10 boards, some of other sizes; few kinds make long runs and many combos.
    static std::vector<GridSnapshot> Boards() {
        // All boards come from this one sequence of draws. Adding, removing or reordering a single
        // draw below changes the boards that follow it and with them the expected digests.
        Random random(20240611);
        std::vector<GridSnapshot> boards;
        for (int i = 0; i < BOARDS; ++i) {
            const bool standard = random.Value() < 0.8f;
            const int width = standard ? 6 : random.RangeInclusive(2, GridSnapshot::MAX_WIDTH);
            const int height = standard ? 10 : random.RangeInclusive(2, GridSnapshot::MAX_HEIGHT);
            const int kinds = random.RangeInclusive(2, 6);
            const int stack = random.RangeInclusive(0, height);
            // Row -1 matches no row, which means no garbage row. A garbage row above a column's
            // top has no effect there, since cells from the top up stay empty.
            const int garbageRow = random.Value() < 0.3f ? random.Range(0, height) : -1;
            GridSnapshot g(width, height);
            for (int x = 0; x < width; ++x) {
                // Columns differ from the common stack height by up to two rows and are cut to the
                // board: a stack of 9 on ten rows plus 2 gives 10, not 11.
                const int top = std::clamp(stack + random.RangeInclusive(-2, 2), 0, height);
                for (int y = 0; y < height; ++y) {
                    std::int8_t code = GridSnapshot::EMPTY;
                    if (y < top) {
                        const float r = random.Value();
                        // The limits add up: 6% holes, then 2% missing cells, then 2% garbage, the
                        // rest blocks. Holes and missing cells are tested first, so they also
                        // occur in a garbage row: 0.07 gives a missing cell there, while 0.5 gives
                        // garbage there and a block elsewhere.
                        code = r < 0.06f   ? GridSnapshot::EMPTY
                               : r < 0.08f ? GridSnapshot::NO_CELL
                               : r < 0.10f || y == garbageRow
                                   ? GridSnapshot::GARBAGE
                                   : static_cast<std::int8_t>(random.RangeInclusive(1, kinds));
                    }
                    g.Set(x, y, code);
                }
            }
            boards.push_back(g);
        }
        return boards;
    }

    // Like Grid::GetNonEmptyTopLineY: the highest row holding a block or garbage, else height.
    static int TopLine(const GridSnapshot& g) {
        for (int y = g.height - 1; y >= 0; --y) {
            for (int x = 0; x < g.width; ++x) {
                if (g.Get(x, y) != GridSnapshot::EMPTY && g.Get(x, y) != GridSnapshot::NO_CELL) {
                    return y;
                }
            }
        }
        return g.height;
    }

    // FNV-1a, 64 bits.
    struct Digest {
        std::uint64_t value = 14695981039346656037ull;
        void Add(int n) {
            // Takes the four bytes from the lowest up by shifting, so the result does not depend
            // on the machine's byte order. The unsigned cast gives negative numbers a fixed
            // pattern: a direction of -1 goes in as four bytes of 0xff.
            for (int i = 0; i < 4; ++i) {
                value = (value ^ ((static_cast<std::uint32_t>(n) >> (8 * i)) & 0xff)) *
                        1099511628211ull;
            }
        }
        void Add(const GridSnapshot& g) {
            // The size goes in before the cells, so a 2 x 3 and a 3 x 2 board with the same cells
            // in a row still differ.
            Add(g.width);
            Add(g.height);
            for (int x = 0; x < g.width; ++x) {
                for (int y = 0; y < g.height; ++y) {
                    Add(g.Get(x, y));
                }
            }
        }
        void Add(const AIMove& m) {
            for (const int n : {m.x, m.y, m.direction, m.weight, m.comboCount, m.depthLevel}) {
                Add(n);
            }
            // A failed ASSERT returns from this function, which keeps the line below from reading
            // an absent board; the test is marked failed and the caller goes on.
            ASSERT_TRUE(m.gridAfterMove.has_value());
            Add(*m.gridAfterMove);
        }
    };

    // One solver plays every board in turn, so the idle count and the draws carry over.
    static std::vector<std::uint64_t> Decisions(const AISettings& settings) {
        Random random(99);
        AISolver solver(settings, random);
        std::vector<std::uint64_t> groups;
        Digest digest;
        const std::vector<GridSnapshot> boards = Boards();
        for (int i = 0; i < BOARDS; ++i) {
            solver.Work(boards[i], TopLine(boards[i]));
            digest.Add(solver.PlayMove());
            digest.Add(solver.SpeedUp());
            digest.Add(solver.NothingToDoCount());
            // The number of moves goes in before the moves, which marks where one decision ends
            // and the next begins.
            digest.Add(static_cast<int>(solver.Moves().size()));
            for (const AIMove& m : solver.Moves()) {
                digest.Add(m);
            }
            // Starting afresh ties each number to its own 20 boards: index 3 covers boards 60 to
            // 79. Since the solver and its generator run on, a changed decision can also alter
            // later groups, so look at the first one that differs.
            if ((i + 1) % GROUP == 0) {
                groups.push_back(digest.value);
                digest = {};
            }
        }
        return groups;
    }

    // Every first swap and every second swap after it, unlimited, in generation order.
    static std::vector<std::uint64_t> Tree() {
        std::vector<std::uint64_t> groups;
        Digest digest;
        const std::vector<GridSnapshot> boards = Boards();
        for (int i = 0; i < BOARDS; ++i) {
            AISolver solver(Plain(2));
            const GridSnapshot& g = boards[i];
            // The first swaps are copied into a vector of their own, so the calls for the second
            // level on the same solver cannot change the list being walked.
            const std::vector<AIMove> roots = [&] {
                const auto span = solver.GetWeightedMoves(0, g, 0, g.width, AIMove::NO_PARENT);
                return std::vector<AIMove>(span.begin(), span.end());
            }();
            for (int r = 0; r < static_cast<int>(roots.size()); ++r) {
                digest.Add(roots[r]);
                const int x = roots[r].x;
                // The bounds on either side of the first swap's column keep the search to that
                // column, and r tells the solver which first swap it follows. The index matches
                // because the copy kept the order.
                for (const AIMove& child :
                     solver.GetWeightedMoves(1, *roots[r].gridAfterMove, x - 1, x + 1, r)) {
                    digest.Add(child);
                }
            }
            if ((i + 1) % GROUP == 0) {
                groups.push_back(digest.value);
                digest = {};
            }
        }
        return groups;
    }

    static AISettings Deep() {
        AISettings settings;
        settings.maxDepth = 3;
        // One limit per level: every first swap, then about 12 follow-ups and about 6 after those,
        // as the deeper levels finish the row that passes the limit.
        settings.movesLimits = {0, 12, 6};
        return settings;
    }

    // Writes the numbers in the form of the expected lists, so a failure message can be pasted in
    // when a change of the search is intended.
    static std::string Listing(const std::vector<std::uint64_t>& groups) {
        std::string text;
        for (const std::uint64_t g : groups) {
            text += std::to_string(g) + "ull, ";
        }
        return text;
    }
};

TEST_F(AISolverPinned, DefaultDecisionsAreUnchanged) {
    const std::vector<std::uint64_t> expected = {5473966780537340495ull,  3638438304726308709ull,
                                                 9749905438651848549ull,  13795222540692592737ull,
                                                 16535822137083882280ull, 11389688168532080197ull,
                                                 8963955628021379215ull,  6628560387932152089ull,
                                                 2079238450132301471ull,  13344919940325483676ull};
    // These are the default settings, so a changed default shows up here just like a changed
    // search.
    const std::vector<std::uint64_t> actual = Decisions(AISettings{});
    EXPECT_EQ(actual, expected) << Listing(actual);
}

TEST_F(AISolverPinned, DeepDecisionsAreUnchanged) {
    const std::vector<std::uint64_t> expected = {4573123310478006887ull,  8616617202307987241ull,
                                                 13294687369506384880ull, 1447046406848609944ull,
                                                 12560769363026745048ull, 6407181154776416969ull,
                                                 1915022387101289860ull,  18265701915907223068ull,
                                                 2332382567804644379ull,  7465022869650515659ull};
    const std::vector<std::uint64_t> actual = Decisions(Deep());
    EXPECT_EQ(actual, expected) << Listing(actual);
}

TEST_F(AISolverPinned, ScoredMovesOfTwoLevelsAreUnchanged) {
    const std::vector<std::uint64_t> expected = {16960054397833872285ull, 13255341328900139455ull,
                                                 10157829278238595849ull, 9770916747642008821ull,
                                                 4224647691597766841ull,  12894715607613120351ull,
                                                 4997191736937280352ull,  14901888148652412779ull,
                                                 11554094093892610010ull, 9704837487893549804ull};
    // Work is not called here and nothing is picked at random. If this test fails too, look at how
    // swaps are generated, simulated or weighed; if only the decision tests fail, look at ranking,
    // picking and the flags.
    const std::vector<std::uint64_t> actual = Tree();
    EXPECT_EQ(actual, expected) << Listing(actual);
}

}  // namespace
}  // namespace Kel
