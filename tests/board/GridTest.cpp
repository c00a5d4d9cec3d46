/*
 * Checks the board as its driver sees it: rows are dealt, each update may ask for a rise, an empty
 * top row is recycled below the preview, and an occupied top holds the rise or marks the board
 * full. Small boards come from text pictures passed to MakeGrid, top row first, while the seeded
 * tests build a Grid directly and call Start before Update. The bottom row of the field is y = 0
 * and preview rows count down from -1. Many steps use a rise of zero, because recycling and filing
 * happen inside Update. Each PictureKinds is declared before the grid that takes it, so it
 * outlives that grid.
 */
#include "board/Grid.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "board/BoardPicture.h"

namespace Kel {
namespace {

// Keeps the order and the duplicates of the input, so a test can check the order in which blocks
// are returned. Each pointer must be non-null.
std::vector<int> Rows(const std::vector<Block*>& blocks) {
    std::vector<int> rows;
    for (const Block* b : blocks) {
        rows.push_back(b->y);
    }
    return rows;
}

// Rows above "--" are the field and rows below it the preview. Here BGYP lies at y = 0, the
// garbage at y = 1, and VVBB at y = -1, which is why the block at (0, -1) is inactive. Five rows
// of four columns give the 20 blocks, and three field rows put the top line at 2.
TEST(Grid, LayoutFillsItsCellsActivatesTheFieldAndLinksAdjacentGarbage) {
    PictureKinds kinds;
    const auto grid = MakeGrid(kinds, {"....", "XXX.", "BGYP", "--", "VVBB", "...."});
    EXPECT_EQ(Draw(*grid), "....\nXXX.\nBGYP\n--\nVVBB\n....\n");
    EXPECT_TRUE(grid->Get(0, 0)->IsActive());
    EXPECT_FALSE(grid->Get(0, -1)->IsActive());
    Block* head = grid->Get(0, 1);
    EXPECT_EQ(grid->Get(2, 1)->Leftest(), head);
    EXPECT_EQ(head->Rightest(), grid->Get(2, 1));
    EXPECT_EQ(grid->HighestBlock(), (Vec2{0, 1}));
    EXPECT_EQ(grid->Blocks().size(), 4u * 5u);
    EXPECT_EQ(grid->TopLine(), 2);
}

TEST(Grid, StartDealsTheRequestedRowsFromTheSeed) {
    struct Case {
        int fill;
        int lowestEmptyRow;  // first row left empty; height when all are filled
    };
    // A fill of 3 covers y = 0 to 2 and the preview rows too, so the first empty row is 3. A fill
    // of 0 leaves even the preview empty, from y = -2 up, and a fill of 20 stops at the height of
    // 10.
    for (const Case c : {Case{0, -2}, Case{3, 3}, Case{20, 10}}) {
        PictureKinds kinds;
        Grid grid(Vec2{}, 6, 10, 2, kinds, {}, 7, kinds.global);
        grid.Start(1, c.fill);
        EXPECT_TRUE(grid.IsStarted());
        for (const Block& block : grid.Blocks()) {
            EXPECT_EQ(block.IsEmpty(), block.y >= c.lowestEmptyRow)
                << c.fill << " " << block.ToString();
            if (!block.IsEmpty()) {
                EXPECT_EQ(block.IsActive(), block.y >= 0);
            }
        }
    }
}

TEST(Grid, SameSeedDealsSameStartRowsAndSameNewRows) {
    PictureKinds kindsA, kindsB;
    Grid a(Vec2{}, 6, 10, 2, kindsA, {}, 1234, kindsA.global);
    Grid b(Vec2{}, 6, 10, 2, kindsB, {}, 1234, kindsB.global);
    a.Start(1, 4);
    b.Start(1, 4);
    // The 300 requests of 0.05 add up to 15 rows, so the comparison covers rows dealt during play
    // as well as the four from the start. Each grid has its own PictureKinds, which leaves the
    // seed as the only thing the two have in common.
    for (int i = 0; i < 300; ++i) {
        a.Update(0.05f, DT, false, false);
        b.Update(0.05f, DT, false, false);
    }
    EXPECT_EQ(Draw(a), Draw(b));
    PictureKinds kindsC, kindsD;
    Grid c(Vec2{}, 6, 10, 2, kindsC, {}, 1234, kindsC.global);
    Grid d(Vec2{}, 6, 10, 2, kindsD, {}, 1235, kindsD.global);
    c.Start(1, 4);
    d.Start(1, 4);
    EXPECT_NE(Draw(c), Draw(d));
}

TEST(Grid, NewBlockAvoidsExtendingAPairIntoARunOfThree) {
    PictureKinds kinds;
    // The cell at (2, 0) has a Blue pair to its left and a Green pair above it.
    auto grid = MakeGrid(kinds, {"..G", "..G", "BB."});
    // The list is read when a block is drawn, so it can be changed after the board is made. Blue
    // would complete the pair on the left and Green the pair above, which leaves only the third
    // kind. The draw is repeated because a single one could hit it by luck.
    kinds.dealt = {&kinds.normal[0], &kinds.normal[1], &kinds.normal[2]};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(grid->GetRandomBlock(*grid->Get(2, 0)), &kinds.normal[2]);
    }
    // A block between two equal neighbours is not protected.
    auto between = MakeGrid(kinds, {"B.B"});
    kinds.dealt = {&kinds.normal[0]};
    EXPECT_EQ(between->GetRandomBlock(*between->Get(1, 0)), &kinds.normal[0]);
    // Nothing left to deal: the cell stays empty.
    grid->SetRandomBlock(*grid->Get(2, 0), true);
    // The call before this had only Blue on offer, which the pair on the left rules out. Adding
    // Green changes nothing, since the pair above rules that out too, and the cell must still be
    // empty after both calls.
    kinds.dealt = {&kinds.normal[0], &kinds.normal[1]};
    grid->SetRandomBlock(*grid->Get(2, 0), true);
    EXPECT_TRUE(grid->Get(2, 0)->IsEmpty());
}

TEST(Grid, RisingAThirdOfARowPerUpdateLinesUpOnTheFourthAndActivatesTheNewRow) {
    PictureKinds kinds;
    Grid grid(Vec2{}, 6, 10, 2, kinds, {}, 5, kinds.global);
    grid.Start(1, 3);
    int lineUps = 0, newLines = 0;
    grid.OnLineUp.Subscribe([&] { ++lineUps; });
    grid.OnNewLineGenerated.Subscribe([&] { ++newLines; });
    // The pointers are taken while the row is still in the preview. The same blocks are followed
    // to y = 0 later, which shows that a line-up moves the blocks and does not copy their contents
    // into others.
    std::vector<Block*> enteringRow = grid.GetLine(-1);
    int animatedActivations = 0;
    for (Block* block : enteringRow) {
        block->OnActivationChanged.Subscribe(
            [&](bool active, bool animate) { animatedActivations += active && animate ? 1 : 0; });
    }
    for (int i = 1; i <= 3; ++i) {
        grid.Update(0.3f, DT, false, false);
        EXPECT_EQ(lineUps, 0) << i;
    }
    // The empty top row went to the bottom at once, rise or not.
    EXPECT_EQ(newLines, 1);
    EXPECT_EQ(grid.Get(0, 9), nullptr);
    // Three updates reach 0.9 and the fourth 1.2, so one row lines up and 0.2 is left as the
    // offset of each block. All six blocks of the entering row become active with animation, and
    // the highest block goes from y = 2 to 3. The former row 8 now fills row 9, which had been
    // missing since its recycling.
    grid.Update(0.3f, DT, false, false);
    EXPECT_EQ(lineUps, 1);
    EXPECT_NEAR(grid.ScrollSinceLastDing(), 0.2f, 1e-5f);
    EXPECT_EQ(animatedActivations, 6);
    for (Block* block : enteringRow) {
        EXPECT_EQ(block->y, 0);
        EXPECT_TRUE(block->IsActive());
        EXPECT_NEAR(block->position.y, 0.2f, 1e-5f);
    }
    EXPECT_NE(grid.Get(0, 9), nullptr);
    EXPECT_EQ(grid.HighestBlock().y, 3);
}

TEST(Grid, AnHourOfRiseAtOneSpeedStaysExactAndTheBoardStillMatches) {
    // Rows per second of levels 1, 5, 20 and 50, as the driver asks for them every update.
    for (const float speed : {0.3f, 0.7f, 3.2f, 9.2f}) {
        PictureKinds kinds;
        Grid grid(Vec2{}, 6, 10, 2, kinds, {}, 5, kinds.global);
        // With no new blocks and no starting rows the board stays empty, so nothing reaches the
        // top to stop the recycling during the long rise.
        grid.generateNewBlocks = false;
        grid.Start(1, 0);
        int lineUps = 0;
        grid.OnLineUp.Subscribe([&] { ++lineUps; });
        // Sixty updates a second for 3600 seconds make 216,000 updates, enough for a small
        // rounding error in each one to add up and show.
        constexpr int HOUR = 60 * 60 * 60;
        const float rise = speed * DT;
        bool offsetInRange = true;
        for (int i = 0; i < HOUR; ++i) {
            grid.Update(rise, DT, false, false);
            // The range is half-open: an offset of exactly 1 must already have become a line-up
            // and gone back to 0. The result is gathered in one flag so that a failure is reported
            // once per speed and not on every update.
            offsetInRange &= grid.ScrollSinceLastDing() >= 0 && grid.ScrollSinceLastDing() < 1;
        }
        EXPECT_TRUE(offsetInRange) << speed;
        // Every row risen is one line-up, and the rise is what was asked for.
        EXPECT_EQ(lineUps, static_cast<int>(std::floor(grid.ScrollValue()))) << speed;
        // The expected total starts from the same float that was passed to Update and is
        // multiplied in double. The rounding of speed * DT is therefore on both sides, and only
        // drift inside the grid can use up the tolerance.
        EXPECT_NEAR(grid.ScrollValue(), static_cast<double>(rise) * HOUR, 1e-3) << speed;

        // Three blocks dealt into the bottom row now still rest aligned and match.
        int combos = 0;
        grid.OnComboDetected.Subscribe([&](const Grid::Combo&, int, int) { ++combos; });
        for (int x = 0; x < 3; ++x) {
            grid.Get(x, 0)->SetDefinition(&kinds.normal[0], true);
        }
        // Several updates run with matching on, yet the count must be exactly one: a run is
        // reported when it is found and not again on each later update.
        for (int i = 0; i < 3; ++i) {
            grid.Update(rise, DT, true, false);
        }
        EXPECT_EQ(combos, 1) << speed;
    }
}

TEST(Grid, EmptyTopRowIsRecycledEvenWithoutRiseButNotWithNoScroll) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "...", "BGY"});
    // The last argument forbids scrolling, and with it set even an empty top row stays where it
    // is. The same call without it recycles the row.
    grid->Update(0, DT, false, true);
    EXPECT_NE(grid->Get(0, 2), nullptr);
    int newLines = 0;
    grid->OnNewLineGenerated.Subscribe([&] { ++newLines; });
    grid->Update(0, DT, false, false);
    EXPECT_EQ(newLines, 1);
    EXPECT_EQ(grid->Get(0, 2), nullptr);
    // The picture has no "--", and the board gets two preview rows of its own, at -1 and -2. The
    // recycled row therefore lands at -3, filled but inactive.
    const Block* recycled = grid->Get(0, -3);
    ASSERT_NE(recycled, nullptr);
    EXPECT_FALSE(recycled->IsEmpty());
    EXPECT_FALSE(recycled->IsActive());
    // The snapshot shows the missing row as "no cell".
    const GridSnapshot snapshot = grid->ToIntArray();
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(snapshot.Get(x, 2), GridSnapshot::NO_CELL);
        EXPECT_EQ(snapshot.Get(x, 1), GridSnapshot::EMPTY);
    }
    // Map order: the recycled row comes first in a column.
    EXPECT_EQ(Rows(grid->GetColumn(0)), (std::vector<int>{-3, -2, -1, 0, 1}));
    // Without new blocks the recycled row stays empty.
    grid->generateNewBlocks = false;
    // The full row of rise brings the board back to y = 2 at the top, and the update after it
    // recycles that empty row to -3. One update is not enough to do both.
    grid->Update(1.0f, DT, false, false);
    grid->Update(0, DT, false, false);
    EXPECT_TRUE(grid->Get(1, -3)->IsEmpty());
}

TEST(Grid, ABlockInTheTopRowStopsRecyclingAndMarksTheBoardFull) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B...", "GY.P", "YBGP"});
    int newLines = 0;
    grid->OnNewLineGenerated.Subscribe([&] { ++newLines; });
    grid->Update(0, DT, false, false);
    EXPECT_TRUE(grid->IsTopFull());
    EXPECT_TRUE(grid->TopReached());
    EXPECT_EQ(newLines, 0);
    // It stays full while the top block slides away.
    ASSERT_TRUE(grid->Move(GridCell{0, 2}, 1).success);
    for (int i = 0; i < 3; ++i) {
        grid->Update(0, DT, false, false);
        EXPECT_TRUE(grid->IsTopFull());
    }
}

TEST(Grid, AFullBoardStaysFullWhileItsNewTopRowMovesUnlessFrozen) {
    for (const bool frozen : {false, true}) {
        PictureKinds kinds;
        auto grid = MakeGrid(kinds, {"B..", "GY.", "PVY"});
        grid->Update(0, DT, false, false);
        ASSERT_TRUE(grid->IsTopFull());
        // Emptying the top cell lets the row be recycled, which makes y = 1 the new top row. The
        // move has just set two blocks of that row in motion, and this keeps the board full unless
        // it is frozen.
        grid->Get(0, 2)->Empty();
        ASSERT_TRUE(grid->Move(GridCell{0, 1}, 1).success);
        if (frozen) {
            grid->Freeze(1);
        }
        grid->Update(0, DT, false, false);
        EXPECT_EQ(grid->Get(0, 2), nullptr) << "the emptied top row was recycled";
        EXPECT_EQ(grid->IsTopFull(), !frozen);
    }
}

TEST(Grid, AFallingBlockInTheTopRowHoldsTheRise) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B..", "...", "GY."});
    grid->Get(0, 2)->SetFallPosition(7);
    int lineUps = 0;
    grid->OnLineUp.Subscribe([&] { ++lineUps; });
    grid->Update(0.5f, DT, false, false);
    EXPECT_TRUE(grid->TopTempScrollLock());
    EXPECT_FALSE(grid->IsTopFull());
    EXPECT_FLOAT_EQ(grid->ScrollValue(), 0);
    // The two requests add up to 1.2 rows. If either had been saved up during the hold, a line-up
    // could follow here, so a count of zero shows that a held rise is dropped.
    grid->Update(0.7f, DT, false, false);
    EXPECT_EQ(lineUps, 0);
}

TEST(Grid, StackLiftedPastTheTopIsReportedAndKeptInPlace) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B..", "G..", "YP."});
    LogCapture log;
    grid->Update(1.0f, DT, false, false);  // a driver never rises a full board; this one does
    EXPECT_EQ(grid->Get(0, 3)->Definition(), &kinds.normal[0]);
    // The block now lies at y = 3 on a board whose rows end at 2. This update tries to recycle
    // that row, logs the refusal and leaves the block in the map, so no block is lost.
    grid->Update(0, DT, false, false);
    EXPECT_TRUE(log.Contains(
        "ERROR|Rocket grid! Can't recycle top line if it's not empty!\n[Blue X=0, Y=3"));
    EXPECT_NE(grid->Get(0, 3), nullptr);
}

TEST(Grid, ScrollLogsItsMisuse) {
    PictureKinds kinds;
    auto unstarted = MakeGrid(kinds, {"...", "B.."}, {.start = false});
    LogCapture log;
    unstarted->Scroll(0.5f);
    EXPECT_FLOAT_EQ(unstarted->ScrollValue(), 0);
    auto grid = MakeGrid(kinds, {"...", "B.."});
    int lineUps = 0;
    grid->OnLineUp.Subscribe([&] { ++lineUps; });
    // A request of 2.5 rows gives one line-up, not two, along with the error. The log is compared
    // as a whole list, so making and starting the second board must log nothing.
    grid->Scroll(2.5f);
    EXPECT_EQ(lineUps, 1);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"ERROR|Grid must be started!",
                                                      "ERROR|Scrolling more than 1 per frame?!"}));
}

TEST(Grid, RemapFilesMovedBlocksAndKeepsTheFirstOfTwoClaimsToACell) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "BG."});
    Block* blue = grid->Get(0, 0);
    Block* green = grid->Get(1, 0);
    Block* empty = grid->Get(2, 0);
    // Teleport changes where a block says it is, and Remap files it there. Blue is still filed
    // under column 0 at this point, so it is reached before the empty cell of column 2 and wins
    // (2, 1).
    grid->Teleport(blue, 2, 1, true);
    grid->Teleport(empty, 0, 0, false);
    LogCapture log;
    grid->Remap(true);
    // The block filed at (2, 1) before lost: it comes later in map order.
    EXPECT_EQ(grid->Get(2, 1), blue);
    grid->Teleport(green, 0, 0, true);
    grid->Remap(true);
    EXPECT_EQ(grid->Get(0, 0), empty);
    EXPECT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[1].substr(0, 27), "ERROR|KEY CONFLICT: at (0, ");
    // Green lost its claim to (0, 0) and had already left (1, 0), while (2, 0) was given up
    // earlier. The row is therefore down to one block: the loser of a conflict drops out of the
    // map.
    EXPECT_EQ(grid->GetLine(0), std::vector<Block*>{empty});
}

// The update files what moved between updates and settles every empty cell on the rise, before
// and after the moved blocks in map order.
TEST(Grid, AnUpdateFilesBlocksMovedSinceTheLastAndAlignsTheEmptyCells) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "BG."});
    Block* green = grid->Get(1, 0);
    Block* empty = grid->Get(2, 0);
    // The two blocks swap cells, so for a moment both claim (2, 0). Filing must wait until both
    // have moved, or it would log a conflict, and the log has to stay empty.
    grid->Teleport(green, 2, 0, false);
    grid->Teleport(empty, 1, 0, false);
    LogCapture log;
    grid->Update(0.25f, DT, false, false);
    EXPECT_EQ(grid->Get(2, 0), green);
    EXPECT_EQ(grid->Get(1, 0), empty);
    for (const Block* cell : grid->Map()) {
        if (cell != nullptr && cell->IsEmpty()) {
            // Exact comparison works here because 0.25 and its sums with small whole numbers have
            // exact float values.
            EXPECT_EQ(cell->position, (Vec2{static_cast<float>(cell->x), cell->y + 0.25f}))
                << cell->ToString();
        }
    }
    EXPECT_TRUE(log.messages.empty());
}

TEST(Grid, SnapshotCodesAndTextForm) {
    GridSnapshot g(2, 2);
    g.Set(0, 0, 1);
    g.Set(0, 1, 99);
    g.Set(1, 0, 0);
    // The top row is printed first, a cell that was not set prints as -1, and each cell is
    // followed by a space. The other form, used below, has no trailing spaces or final newline,
    // writes a small x and leaves out a top row without cells. Neither prints the preview.
    EXPECT_EQ(Grid::ToString(g, false), "X -1 \n1 0 \n");

    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"......", ".X....", "BG....", "--", "YYYYYY"});
    EXPECT_EQ(Grid::ToString(grid->ToIntArray(), false),
              "0 0 0 0 0 0 \n0 X 0 0 0 0 \n1 2 0 0 0 0 \n");
    EXPECT_EQ(Grid::ToString(grid->ToIntArray(), true), "0 0 0 0 0 0\n0 x 0 0 0 0\n1 2 0 0 0 0");
    GridSnapshot missingRow(4, 2);
    missingRow.Set(0, 0, 3);
    EXPECT_EQ(Grid::ToString(missingRow, true), "3 -1 -1 -1");
    // The garbage at y = 1 counts as a non-empty cell. On a board with nothing in it the answer is
    // the height, one above the last row.
    EXPECT_EQ(grid->GetNonEmptyTopLineY(), 1);
    EXPECT_EQ(MakeGrid(kinds, {"...", "..."})->GetNonEmptyTopLineY(), 2);
}

TEST(GridSettingsTest, SizesBeyondTheBoardsLimitsAreNamedAsErrors) {
    struct Case {
        int width, height, previewLines;
        bool valid;
    };
    // Each limit is tried at its last valid value and one step beyond it: 16 and 17 wide, 24 and
    // 25 high, 8 and 9 preview lines, and likewise at the lower ends.
    const Case cases[] = {
        {6, 10, 2, true},   {1, 1, 0, true},    {16, 24, 8, true}, {17, 10, 2, false},
        {6, 25, 2, false},  {6, 10, 9, false},  {0, 10, 2, false}, {6, 0, 2, false},
        {6, 10, -1, false}, {-4, 10, 2, false},
    };
    for (const Case& c : cases) {
        GridSettings s;
        s.width = c.width;
        s.height = c.height;
        s.previewLines = c.previewLines;
        EXPECT_EQ(s.SizeError().empty(), c.valid)
            << c.width << "x" << c.height << "+" << c.previewLines;
    }
    GridSettings wide;
    wide.width = 20;
    EXPECT_EQ(wide.SizeError(),
              "board size 20x10 with 2 preview lines is out of range (1x1 to 16x24, 0 to 8 preview "
              "lines)");
}

TEST(Grid, OutOfRangeSizesAreClampedAndLogged) {
    PictureKinds kinds;
    LogCapture log;
    Grid grid(Vec2{}, 0, 100, -3, kinds, {}, 1, kinds.global);
    EXPECT_EQ(grid.width, 1);
    EXPECT_EQ(grid.height, GridSnapshot::MAX_HEIGHT);
    EXPECT_EQ(grid.previewLines, 0);
    EXPECT_TRUE(log.Contains("ERROR|Grid size 0x100"));
    // The clamped grid must also work, not only report its new size: it is filled beyond its
    // height and updated with no preview rows at all.
    grid.Start(1, 100);
    grid.Update(0.5f, DT, true, false);
    EXPECT_EQ(grid.ToIntArray().height, GridSnapshot::MAX_HEIGHT);
}

}  // namespace
}  // namespace Kel
