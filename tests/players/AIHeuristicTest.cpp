/*
 * Checks that the move scorer gives boards their expected weight and that its faster routes agree
 * with a full scan. Boards are drawn as text, turned into grids by Picture and attached to a move
 * by MoveOn; WeightMove then scans the whole grid. The faster routes start with ScanBoard on the
 * board before the move. Its BoardScan goes to WeightMoveFrom along with the board after the move,
 * or to WeightSwapFrom with just the swap's position. WeightSwapFrom may refuse, and a caller then
 * needs one of the other routes.
 */
#include "players/AIHeuristic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SnapshotPicture.h"
#include "players/AIMove.h"
#include "players/AISolver.h"
#include "support/Log.h"
#include "support/Random.h"

namespace Kel {
namespace {

using Cell = WeightData::Cell;

// Any column may differ from the source.
constexpr std::uint32_t ALL_COLUMNS = ~0u;

// The swap at 0,0 is a placeholder: the grid is taken as the board already played, whatever led to
// it.
AIMove MoveOn(const GridSnapshot& g) {
    AIMove move(0, 0, 1);
    move.gridAfterMove = g;
    return move;
}

std::vector<std::string> Rows(int count, const std::string& row) {
    return std::vector<std::string>(count, row);
}

// Uses the default weights and the grid's own size, so the expected totals in these tests depend
// on those defaults.
WeightData Weigh(const GridSnapshot& g, int depth = 0) {
    const AIHeuristic heuristic{WeightValues{}};
    return heuristic.WeightMove(MoveOn(g), g.width, g.height, depth);
}

TEST(AIMove, TextFormAndEqualityIgnoreTheScore) {
    AIMove a(2, 3, -1);
    a.weight = 1600;
    a.comboCount = 1;
    a.depthLevel = 1;
    EXPECT_EQ(a.ToString(), "(X:2 Y:3 dir:-1) weight:1600 depth:1 comboCount:1");

    AIMove sameSwap(2, 3, -1, 7);
    // The depth is part of equality, so it must be set for the two to match; otherDepth, left at
    // its default, differs by that alone.
    sameSwap.depthLevel = 1;
    EXPECT_EQ(a, sameSwap);
    AIMove otherDepth(2, 3, -1);
    EXPECT_NE(a, otherDepth);
    EXPECT_NE(a, AIMove(2, 3, 1));
    EXPECT_FALSE(AIMove(1, 1, 1).gridAfterMove.has_value());
}

// Rows are listed from the top, so the last string is row 0. A digit is a kind of block, X is
// garbage, a dot is an empty cell and a dash is a missing one. The field blocks counts cells run
// by run, so a cell in two runs counts twice.
struct WeighCase {
    const char* name;
    std::vector<std::string> rows;
    int depth;
    int total;
    int combos;
    int blocks;
};

TEST(AIHeuristic, WeighsRunsBySizeWithGarbageAndDanger) {
    // Default weights: combo3 100, combo4 300, combo5 800, comboL 1000, garbage 500 per side,
    // danger 1500 per combo, depth -20 per level.
    const WeighCase cases[] = {
        {"nothing", {"12", "21"}, 0, 0, 0, 0},
        {"depth costs per level", {"12", "21"}, 2, -40, 0, 0},
        {"row of 3", {"111."}, 0, 1600, 1, 3},
        {"row of 4", {"1111"}, 0, 1800, 1, 4},
        {"row of 5", {"11111"}, 0, 2300, 1, 5},
        {"row of 6", {"111111"}, 0, 2500, 1, 6},
        {"row of 7 weighs as 6", {"1111111"}, 0, 2500, 1, 7},
        {"depth adds to a combo", {"111."}, 1, 1580, 1, 3},
        {"other kinds end a run", {"112221"}, 0, 1600, 1, 3},
        {"column continues across an empty cell", {"1", "1", ".", "1"}, 0, 1600, 1, 3},
        {"row stops at an empty cell", {"11.1"}, 0, 0, 0, 0},
        {"garbage inside a row", {"1X11"}, 0, 2600, 1, 3},
        {"garbage inside a column", {"1", "X", "1", "1"}, 0, 2600, 1, 3},
        {"garbage along a run counts once per side", {"XXX.", "111."}, 0, 2100, 1, 3},
        {"L shape: two combos, corner twice", {"1..", "1..", "111"}, 0, 3200, 2, 6},
        {"missing cells never make a run", {"1---", "-...", "-...", "-..."}, 0, 0, 0, 0},
    };
    // A total is the run's weight, plus garbage, plus danger, less depth. A row of 5 gives 800 +
    // 1500 = 2300. With three garbage cells above it, a row of 3 gives 100 + 500 + 1500 = 2100, as
    // one side pays once. Garbage inside a run pays for two sides: 100 + 1000 + 1500 = 2600. The L
    // shape is two runs of 3, so 2 * 1600 = 3200.
    for (const WeighCase& c : cases) {
        const WeightData d = Weigh(Picture(c.rows), c.depth);
        EXPECT_EQ(d.total, c.total) << c.name;
        EXPECT_EQ(d.combosCount, c.combos) << c.name;
        EXPECT_EQ(d.blocksInComboCount, c.blocks) << c.name;
    }
}

TEST(AIHeuristic, RecordsColumnRunsThenRowRunsInScanOrder) {
    const WeightData d = Weigh(Picture({"1..", "1..", "111"}));
    // The column run comes first, from the bottom up, then the row run from left to right. The
    // corner 0,0 is in both and so is listed twice.
    const std::vector<Cell> expected = {{0, 0}, {0, 1}, {0, 2}, {0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(std::vector<Cell>(d.BlocksInCombo().begin(), d.BlocksInCombo().end()), expected);
}

TEST(AIHeuristic, LongRunsAndManyCombosAreRecordedUpToCapacity) {
    // A 3 x 12 block of one kind: 3 column runs of 12 (10 cells recorded each) and 12 rows of 3.
    std::vector<std::string> rows(12, "111");
    const WeightData d = Weigh(Picture(rows));
    EXPECT_EQ(d.combosCount, 15);
    // The weights take in all 15 runs: 3000 for the columns, 1200 for the rows and 22500 for
    // danger. The limits on recording cut the list of cells and leave the score alone.
    EXPECT_EQ(d.total, 3 * 1000 + 12 * 100 + 15 * 1500);
    ASSERT_EQ(d.blocksInComboCount, WeightData::MAX_BLOCKS_IN_COMBO);
    // Column 0 fills 10 slots (rows 0..9, not 10 and 11), column 1 the next 10.
    EXPECT_EQ(d.blocksInCombo[9], (Cell{0, 9}));
    // The jump from 0,9 to 1,0 shows the limit of 10 cells per run: column 0 gives up its last
    // two, and column 1 starts in the next slot.
    EXPECT_EQ(d.blocksInCombo[10], (Cell{1, 0}));
    EXPECT_EQ(d.blocksInCombo[19], (Cell{1, 9}));
}

TEST(AIHeuristic, MoveWithoutGridLogsAndWeighsNothing) {
    std::vector<std::string> errors;
    ScopedSubscription sink(Log::LogError(),
                            [&](const std::string& m, std::string_view) { errors.push_back(m); });
    const AIHeuristic heuristic{WeightValues{}};
    // The depth of 3 would cost 60 on a real board. The total of 0 shows that a move without a
    // grid stops before even that is weighed.
    const WeightData d = heuristic.WeightMove(AIMove(1, 1, 1), 6, 10, 3);
    EXPECT_EQ(d.total, 0);
    EXPECT_EQ(d.combosCount, 0);
    EXPECT_EQ(d.blocksInComboCount, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"AI - Missing grid for move!"});
}

// Records the overridable steps, to show the order they run in and what they are given.
class RecordingHeuristic : public AIHeuristic {
public:
    using AIHeuristic::AIHeuristic;
    // Mutable because the steps are const, yet have to note that they ran.
    mutable std::vector<std::string> calls;
    mutable Cell highest{};

    int WeightGeneral(const AIMove& move, int depth) const override {
        calls.push_back("general");
        return AIHeuristic::WeightGeneral(move, depth);
    }
    int WeightDanger(const AIMove&, Cell top, const WeightData& data) const override {
        // The combo count is noted as it stands at this call, which shows whether the runs were
        // counted before danger is weighed.
        calls.push_back("danger " + std::to_string(data.combosCount));
        highest = top;
        return 7;
    }
    int WeightCombo(int size, int kind, std::span<const Cell> cells,
                    const GridSnapshot&) const override {
        calls.push_back("combo " + std::to_string(size) + " of " + std::to_string(kind) + " at " +
                        std::to_string(cells.front().x) + "," + std::to_string(cells.front().y));
        // Small fixed results, here 1 and 7 for danger, let the total show that each override was
        // used.
        return 1;
    }
};

TEST(AIHeuristic, OverridesRunInOrderWithTheHighestBlock) {
    RecordingHeuristic heuristic{WeightValues{}};
    const GridSnapshot g = Picture({"2..2", "X...", "1113"});
    const WeightData d = heuristic.WeightMove(MoveOn(g), g.width, g.height, 1);
    EXPECT_EQ(heuristic.calls,
              (std::vector<std::string>{"general", "combo 3 of 1 at 0,0", "danger 1"}));
    // Blocks at rows 2 of columns 0 and 3: the first one the column scan saw.
    EXPECT_EQ(heuristic.highest, (Cell{0, 2}));
    // The depth step still runs the base code and gives -20. The X above the run adds nothing,
    // since the garbage bonus belongs to the combo step that is replaced here.
    EXPECT_EQ(d.total, -20 + 1 + 7);
}

TEST(AIHeuristic, AComboWeighingNothingGetsNoGarbageBonus) {
    WeightValues values;
    // With a run of 3 worth 0, the garbage along it would be the sole source of a further 500; a
    // total of 1500 shows that it is not paid.
    values.combo3 = 0;
    const AIHeuristic heuristic(values);
    const GridSnapshot g = Picture({"XXX", "111"});
    const WeightData d = heuristic.WeightMove(MoveOn(g), g.width, g.height, 0);
    EXPECT_EQ(d.total, 1500);  // the combo still counts for danger
}

// The given top rows over `below` rows that hold no run.
std::vector<std::string> OverNoRuns(std::vector<std::string> top, int below) {
    // Alternating "12" and "21" gives neither a row nor a column run. Strings are added at the
    // end, so they lie under the given rows.
    for (int i = 0; i < below; ++i) {
        top.push_back(i % 2 == 0 ? "12" : "21");
    }
    return top;
}

// Each case names a way in which the board after the move can differ from the one scanned: runs
// made, broken or unchanged, garbage that alters the bonus of an unchanged run, a lower stack, and
// rows high up on the board. The boards are given as they are and need not come from a real swap.
TEST(AIHeuristic, ScoringFromTheSourceScanMatchesAFullScan) {
    struct Case {
        const char* name;
        std::vector<std::string> source;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"nothing changed", {"1.", "11", "21"}, {"1.", "11", "21"}},
        {"a swap makes a column run", {".1.", "12.", "211"}, {".1.", ".1.", "221"}},
        {"a swap breaks a row run", {"1112"}, {"1121"}},
        {"a row emptied above the stack", {"222", "111"}, {"...", "111"}},
        {"garbage above an unchanged row run", {"...", "111"}, {"X..", "111"}},
        {"garbage beside an unchanged column run", {"1.", "1.", "1."}, {"1.", "1X", "1."}},
        {"many runs past the recorded cap", Rows(8, "1111"), Rows(8, "1211")},
        {"runs made in the top rows of a full-height board",
         OverNoRuns({"21", "12", "21"}, GridSnapshot::MAX_HEIGHT - 3),
         OverNoRuns({"11", "11", "11"}, GridSnapshot::MAX_HEIGHT - 3)},
        {"a run broken above the eighth row", OverNoRuns({"1.", "1.", "1."}, 8),
         OverNoRuns({"1.", "..", "1."}, 8)},
    };
    const AIHeuristic heuristic{WeightValues{}};
    for (const Case& c : cases) {
        const GridSnapshot source = Picture(c.source);
        const AIMove move = MoveOn(Picture(c.after));
        // The scan describes the source and not the played board, so it must be passed on together
        // with that same source.
        AIHeuristic::BoardScan scan;
        heuristic.ScanBoard(source, source.width, source.height, scan);
        // Bit x of the mask says that column x may differ from the source. All bits set is the
        // cautious choice and asks for no knowledge of the move.
        const WeightData fast =
            heuristic.WeightMoveFrom(source, scan, *move.gridAfterMove, ALL_COLUMNS, move, 1);
        const WeightData full = heuristic.WeightMove(move, source.width, source.height, 1);
        EXPECT_EQ(fast.total, full.total) << c.name;
        EXPECT_EQ(fast.combosCount, full.combosCount) << c.name;
        // The recorded cells must match in order as well, since which cells are kept once the list
        // is full depends on the order of the scan.
        EXPECT_EQ(std::vector<Cell>(fast.BlocksInCombo().begin(), fast.BlocksInCombo().end()),
                  std::vector<Cell>(full.BlocksInCombo().begin(), full.BlocksInCombo().end()))
            << c.name;
    }
}

TEST(AIHeuristic, ASubclassIsScoredByItsOwnSteps) {
    const GridSnapshot source = Picture({"2..2", "X...", "1123"});
    const AIMove move = MoveOn(Picture({"2..2", "X...", "1113"}));
    RecordingHeuristic full{WeightValues{}}, fromSource{WeightValues{}};
    AIHeuristic::BoardScan scan;
    fromSource.ScanBoard(source, source.width, source.height, scan);
    // The scan may itself call the overridden steps. Clearing the list leaves just the calls made
    // while scoring, to compare with a full run.
    fromSource.calls.clear();
    const WeightData d =
        fromSource.WeightMoveFrom(source, scan, *move.gridAfterMove, ALL_COLUMNS, move, 1);
    full.WeightMove(move, 4, 3, 1);
    EXPECT_EQ(fromSource.calls, full.calls);
    // The same -12 as a full scan with these overrides gives: depth, one combo and danger, with no
    // default weight mixed in.
    EXPECT_EQ(d.total, -20 + 1 + 7);
}

// Random boards of every size where no block hangs over a hole, as the search sees them between
// moves: few kinds, so that swaps make runs, with holes under garbage and cells missing.
std::vector<GridSnapshot> SettledBoards(int count) {
    // A fixed seed gives the same boards on every run, so a failure can be repeated.
    Random random(5150);
    std::vector<GridSnapshot> boards;
    for (int i = 0; i < count; ++i) {
        const int width = random.RangeInclusive(2, 16);
        const int height = random.RangeInclusive(2, 24);
        const int kinds = random.RangeInclusive(2, 3);
        GridSnapshot g(width, height);
        for (int x = 0; x < width; ++x) {
            const int top = random.RangeInclusive(0, height);
            for (int y = 0; y < top; ++y) {
                const float r = random.Value();
                // The limits are cumulative and have to be tested in rising order: 10% of the
                // cells are empty, the next 3% missing, the next 7% garbage, and the other 80%
                // blocks.
                g.Set(x, y,
                      r < 0.1f    ? GridSnapshot::EMPTY
                      : r < 0.13f ? GridSnapshot::NO_CELL
                      : r < 0.2f  ? GridSnapshot::GARBAGE
                                  : static_cast<std::int8_t>(random.RangeInclusive(1, kinds)));
            }
        }
        AISolver::ForceFall(g, 0, width - 1);
        boards.push_back(g);
    }
    return boards;
}

// Scores each swap of many boards in three ways: in full, from the source's scan with the played
// board, and from the scan with just the swap. The last may refuse, but when it answers it must
// agree with the full scan down to the recorded cells.
TEST(AIHeuristic, QuickScoringOfASwapMatchesAFullScan) {
    const AIHeuristic heuristic{WeightValues{}};
    int quick = 0;
    int quickDrops = 0;
    int refused = 0;
    for (const GridSnapshot& g : SettledBoards(1000)) {
        AIHeuristic::BoardScan scan;
        heuristic.ScanBoard(g, g.width, g.height, scan);
        // A swap takes in x and x + 1, so the last column can't start one.
        for (int x = 0; x + 1 < g.width; ++x) {
            for (int y = 0; y < g.height; ++y) {
                AIMove move(x, y, 1);
                move.depthLevel = 1;
                AIMove played = move;
                // The played board goes to the two slower ways. The plain move keeps no grid, so
                // the quick way has to work from the source alone.
                played.gridAfterMove = AISolver::GetGridWithMove(g, move);
                // Drawn only for a failure's message.
                const auto where = [&] {
                    return Draw(g) + "swap at " + std::to_string(x) + "," + std::to_string(y);
                };
                const WeightData full = heuristic.WeightMove(played, g.width, g.height, 1);
                const WeightData fromSource =
                    heuristic.WeightMoveFrom(g, scan, *played.gridAfterMove, 3u << x, move, 1);
                EXPECT_EQ(fromSource.total, full.total) << where();
                EXPECT_EQ(fromSource.combosCount, full.combosCount) << where();

                WeightData fast;
                if (!heuristic.WeightSwapFrom(g, scan, x, y, move, 1, true, fast)) {
                    // Counts the refusals where the swap really raised the number of runs, to show
                    // that these were met and left to the full scan.
                    refused += full.combosCount > scan.combos ? 1 : 0;
                    continue;
                }
                ++quick;
                // One side empty means that the other block moves over the gap and may fall, which
                // is harder to score than two blocks trading places.
                quickDrops +=
                    g.At(x, y) == GridSnapshot::EMPTY || g.At(x + 1, y) == GridSnapshot::EMPTY;
                EXPECT_EQ(fast.total, full.total) << where();
                EXPECT_EQ(fast.combosCount, full.combosCount) << where();
                EXPECT_EQ(
                    std::vector<Cell>(fast.BlocksInCombo().begin(), fast.BlocksInCombo().end()),
                    std::vector<Cell>(full.BlocksInCombo().begin(), full.BlocksInCombo().end()))
                    << where();
            }
        }
    }
    // Both kinds of quick swap were tried, and swaps that make a run were left to the full scan.
    EXPECT_GT(quick, 1000);
    EXPECT_GT(quickDrops, 100);
    // These lower limits keep the test from passing for want of cases, for example if the quick
    // way came to refuse every swap.
    EXPECT_GT(refused, 300);
}

// The refusals fall into three groups: the swap or the fall after it makes a run, the row already
// held one, or the two cells can't be swapped to any effect. Here false is the right answer, and d
// is not looked at.
TEST(AIHeuristic, QuickScoringRefusesWhatItCannotTell) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x;
        int y;
    };
    // In the gap case the 2 leaves column 0 and the 1 above drops onto two more. In "two rows up"
    // the 1 at 2,1 moves right, the 2 and 3 above it each drop by one, and row 2 becomes 3, 3, 3.
    // So checking just the moved block, or just the swap's own row, would miss runs.
    const Case cases[] = {
        {"two blocks making a row run", {"1121"}, 2, 0},
        {"a block landing on two of its kind", {"2.", "1.", "11", "12"}, 0, 3},
        {"a gap letting a column close up", {"1.", "2.", "1.", "13"}, 0, 2},
        {"a block coming down beside two of its kind", {"..2..", "221..", "31313"}, 2, 1},
        {"the same while the moved block falls further", {"..2..", "221..", "313.3"}, 2, 1},
        {"a block coming down two rows up", {"..3..", "332..", "121..", "31313"}, 2, 1},
        {"a row that held a run", {"111."}, 2, 0},
        {"garbage is not swapped", {"1X2"}, 0, 0},
        {"two empty cells", {"..", "12"}, 0, 1},
    };
    const AIHeuristic heuristic{WeightValues{}};
    for (const Case& c : cases) {
        const GridSnapshot g = Picture(c.rows);
        AIHeuristic::BoardScan scan;
        heuristic.ScanBoard(g, g.width, g.height, scan);
        WeightData d;
        EXPECT_FALSE(heuristic.WeightSwapFrom(g, scan, c.x, c.y, AIMove(c.x, c.y, 1), 0, true, d))
            << c.name;
    }
}

}  // namespace
}  // namespace Kel
