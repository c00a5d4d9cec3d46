/*
 * Exercises how blocks move on the grid: swapping, hanging, falling, landing, and the chain marks
 * and stillness that follow from it. A test draws a board as text, top row first, with row 0 just
 * above the "--" and the preview rows, then advances it by DT steps and compares cells, movement
 * states or the redrawn picture. A swap trades the cells at once while the picture slides in
 * Horizontal; a block left over a hole then goes through Wait and Fall back to None, and OnFallEnd
 * reports the landing. Expected update counts rest on 60 updates per second, so changing DT or a
 * timing constant shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/BoardPicture.h"
#include "board/Grid.h"

namespace Kel {
namespace {

// One OnFallEnd call. When stacked blocks land together, isBottom is true for the lowest of them
// and false for the one above it.
struct Landing {
    Block* block;
    bool isBottom;
};

TEST(GridFalls, SwapOverAHoleSlidesHangsThenFallsAndLandsOnce) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "B..", "G.Y"});
    Block* blue = grid->Get(0, 1);
    std::vector<Landing> landings;
    grid->OnFallEnd.Subscribe([&](Block& b, bool isBottom) { landings.push_back({&b, isBottom}); });

    const MoveResult move = grid->Move(GridCell{0, 1}, 1);
    ASSERT_TRUE(move.success);
    EXPECT_EQ(move.block1, blue);
    EXPECT_EQ(move.position1, (Vec2{0, 1}));
    EXPECT_EQ(move.position2, (Vec2{1, 1}));
    // The cells trade at once; the picture slides.
    EXPECT_EQ(grid->Get(1, 1), blue);
    EXPECT_FLOAT_EQ(blue->position.x, 0);

    int slideUpdates = 0;
    while (blue->Movement() == MovementType::Horizontal) {
        grid->Update(0, DT, false, true);
        ++slideUpdates;
    }
    EXPECT_GE(slideUpdates, 5);
    EXPECT_LE(slideUpdates, 6);
    EXPECT_EQ(blue->Movement(), MovementType::Wait);
    EXPECT_FLOAT_EQ(blue->position.x, 1);

    // 0.125 s of hang: eight updates at rest in its cell, movable but not matchable.
    int hangUpdates = 0;
    // The first update runs in the loop's initializer, so each pass looks at the state an update
    // left behind. 0.125 s at 60 updates per second is 7.5 updates: eight end with the block still
    // in its cell, and the ninth shows Fall.
    for (grid->Update(0, DT, false, true); blue->Movement() != MovementType::Fall;
         grid->Update(0, DT, false, true)) {
        EXPECT_EQ(blue->y, 1);
        EXPECT_TRUE(blue->CanMove());
        EXPECT_FALSE(blue->CanCombo());
        ++hangUpdates;
        // Ends the test instead of looping forever if the block never starts to fall.
        ASSERT_LT(hangUpdates, 20);
    }
    EXPECT_EQ(hangUpdates, 8);

    // A fall starts at about 0.21 cells per update, so ten updates cover one row with some to
    // spare for a second, unwanted landing to show.
    Step(*grid, 10, false);
    EXPECT_EQ(blue->y, 0);
    EXPECT_EQ(blue->Movement(), MovementType::None);
    EXPECT_FLOAT_EQ(blue->position.y, 0);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(landings[0].block, blue);
    EXPECT_TRUE(landings[0].isBottom);
}

TEST(GridFalls, AHangingBlockCanBeSwappedAgainOrPushedDown) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "B..", "G.Y"});
    Block* blue = grid->Get(0, 1);
    ASSERT_TRUE(grid->Move(blue, 1).success);
    // The slide takes at most six updates, so after seven the block is over the hole with part of
    // its hang left.
    Step(*grid, 7, false);  // slid, now hanging
    ASSERT_GT(blue->FallMomentum, 0);
    // Pushing down drops the remaining hang to zero and gives the fall a head start. The second
    // call is refused because there is no hang left to cut short.
    EXPECT_TRUE(grid->ForceFall(blue));
    EXPECT_FLOAT_EQ(blue->FallMomentum, 0);
    EXPECT_FLOAT_EQ(blue->FallDuration, 0.2f);  // depth 1: a head start of 0.2 s
    EXPECT_FALSE(grid->ForceFall(blue));
    EXPECT_FALSE(grid->ForceFall(nullptr));
    grid->Update(0, DT, false, true);
    EXPECT_EQ(blue->Movement(), MovementType::Fall);

    // A fresh board, because the first block is already falling; this one is caught during its
    // hang and swapped onward.
    auto again = MakeGrid(kinds, {"...", "B..", "G.Y"});
    Block* hanging = again->Get(0, 1);
    ASSERT_TRUE(again->Move(hanging, 1).success);
    Step(*again, 7, false);
    EXPECT_TRUE(again->Move(hanging, 1).success);
}

TEST(GridFalls, ABlockLeftOverASwappedAwayCellWaitsThenFallsWithoutHanging) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B.", "G."});
    // Lets both blocks come to rest first, so that Blue enters the swap below it as a resting
    // block and not as a freshly laid out one.
    Step(*grid, 8, false);
    Block* blue = grid->Get(0, 1);
    ASSERT_TRUE(grid->Move(GridCell{0, 0}, 1).success);
    EXPECT_EQ(blue->Movement(), MovementType::Wait);
    // The empty cell the swap slides into holds it up until that slide ends.
    grid->Update(0, DT, false, true);
    EXPECT_EQ(blue->Movement(), MovementType::None);
    EXPECT_EQ(blue->y, 1);
    // Then it falls at once: a resting block has no hang left.
    grid->Update(0, DT, false, true);
    EXPECT_EQ(blue->Movement(), MovementType::Fall);
    EXPECT_FLOAT_EQ(blue->FallMomentum, 0);
    Step(*grid, 10, false);
    EXPECT_EQ(Draw(*grid), "..\nBG\n--\nVV\nVV\n");
}

TEST(GridFalls, MovesThatMustFail) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {".....", "BX.Y.", "GYPBG"});
    Block* removing = grid->Get(4, 0);
    // This subscriber never calls the callback it gets, so the removal stays in progress and the
    // block keeps its cell for the whole test.
    removing->OnEmptyWithAnimation.Subscribe([](int, int, const Block::Callback&) {});
    removing->EmptyWithAnimation(0, 3);
    Block* waiting = grid->Get(3, 0);
    waiting->SetMovement(MovementType::Wait);
    // Falling but with its picture still at its own row, so it is too low to be caught; the next
    // test covers the height that allows it.
    Block* lowFall = grid->Get(2, 0);
    lowFall->SetMovement(MovementType::Fall);
    struct Case {
        const char* name;
        GridCell from;
        int direction;
    };
    const Case cases[] = {
        {"off the left edge", {0, 1}, -1},
        {"into garbage", {0, 1}, 1},
        {"garbage itself", {1, 1}, 1},
        {"being removed", {4, 0}, -1},
        {"waiting block", {3, 0}, 1},
        {"low falling block", {2, 0}, 1},
        {"no direction", {3, 1}, 0},
        {"two cells away", {3, 1}, -2},
        {"no cell", {0, 7}, 1},
    };
    const std::string before = Draw(*grid);
    for (const Case& c : cases) {
        const MoveResult result = grid->Move(c.from, c.direction);
        EXPECT_FALSE(result.success) << c.name;
        EXPECT_EQ(result.block1, nullptr) << c.name;
    }
    // A refused move must leave the board as it was, with no half-finished trade of cells.
    EXPECT_EQ(Draw(*grid), before);
    ASSERT_TRUE(grid->Move(GridCell{3, 1}, 1).success);
    // Sliding blocks cannot be taken again.
    EXPECT_FALSE(grid->Move(GridCell{4, 1}, -1).success);
    EXPECT_FALSE(grid->Move(GridCell{2, 1}, 1).success);
}

TEST(GridFalls, AFallingBlockCanBeCaughtWhileMoreThanOneCellAboveItsRow) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "...", "...", ".P.", "GYB"});
    // An empty cell is turned into a falling block by hand, so its height at the moment of the
    // swap is exact and not the outcome of earlier updates.
    Block* dropped = grid->Get(0, 1);
    dropped->SetDefinition(&kinds.normal[0], true);
    dropped->SetFallPosition(3);
    EXPECT_TRUE(dropped->CanMove());
    // The resting neighbour makes the move, so the falling block is the target of the swap and its
    // own CanMove still decides.
    EXPECT_TRUE(grid->Move(GridCell{1, 1}, -1).success);

    auto late = MakeGrid(kinds, {"...", "...", "...", ".P.", "GYB"});
    Block* low = late->Get(0, 1);
    low->SetDefinition(&kinds.normal[0], true);
    low->SetFallPosition(1);
    EXPECT_FALSE(low->CanMove());
    EXPECT_FALSE(late->Move(GridCell{1, 1}, -1).success);
}

TEST(GridFalls, BlocksStackedOverAHoleLandTogetherWithOneBottom) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B..", "G..", "...", "...", "YPV"});
    std::vector<std::pair<char, bool>> landings;
    grid->OnFallEnd.Subscribe([&](Block& b, bool isBottom) {
        landings.push_back({PictureKinds::ToChar(b), isBottom});
    });
    Step(*grid, 60, false);
    EXPECT_EQ(Draw(*grid), "...\n...\nB..\nG..\nYPV\n--\nVVV\nVVV\n");
    // Landings are reported from the bottom up: Green, from row 3 to row 1, is the bottom, and
    // Blue on top of it is not.
    EXPECT_EQ(landings, (std::vector<std::pair<char, bool>>{{'G', true}, {'B', false}}));
}

TEST(GridFalls, BlocksLandOnRowZeroEvenOverEmptyPreviewRows) {
    // A preset layout with no start rows leaves the preview rows empty: the field's floor holds.
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B..", "...", "--", "...", "..."});
    int landings = 0;
    grid->OnFallEnd.Subscribe([&](Block&, bool) { ++landings; });
    Step(*grid, 60, false);
    EXPECT_EQ(Draw(*grid), "...\nB..\n--\n...\n...\n");
    EXPECT_TRUE(grid->Get(0, 0)->IsActive());
    // Sixty updates are far more than a fall of one row needs, so a block that kept landing on the
    // floor again would raise the count.
    EXPECT_EQ(landings, 1);
}

TEST(GridFalls, FallsAccelerateAndEachBlockKeepsTheRowOfItsBottomEdge) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B", ".", ".", ".", ".", ".", "G"});
    Block* blue = grid->Get(0, 6);
    std::vector<float> steps;
    float last = blue->position.y;
    // Stops once Blue's row is 1, when its picture may still be up to a cell higher; the updates
    // after the loop finish the landing.
    for (int i = 0; i < 30 && blue->y > 1; ++i) {
        grid->Update(0, DT, false, true);
        if (blue->Movement() == MovementType::Fall) {
            steps.push_back(last - blue->position.y);
            // The row changes as soon as the bottom edge crosses into it: at height 5.79 the block
            // already belongs to row 5.
            EXPECT_EQ(blue->y, static_cast<int>(std::floor(blue->position.y)));
        }
        // Kept up to date even before the fall starts, so the first recorded step is measured from
        // the resting height.
        last = blue->position.y;
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_NEAR(steps[0], 12.5f / 60, 1e-4f);  // the first update has no fall time yet
    EXPECT_GT(steps[2], steps[1]);
    // The second step is 9% longer than the first: about 0.208 cells, then 0.227.
    EXPECT_NEAR(steps[1] - steps[0], 12.5f * 0.09f * DT, 1e-4f);
    Step(*grid, 10, false);
    EXPECT_EQ(blue->y, 1);
}

// On the first board the middle cell hangs over a hole while its neighbours stand on Blue and
// Green, and that holds up the whole piece.
TEST(GridFalls, AGarbagePieceFallsAsOneBodyAndOneHoleDoesNotDropIt) {
    PictureKinds kinds;
    auto held = MakeGrid(kinds, {"XXX", "B.G"});
    Step(*held, 30, false);
    EXPECT_EQ(Draw(*held), "XXX\nB.G\n--\nVVV\nVVV\n");

    auto falling = MakeGrid(kinds, {"XXX.", "....", "B..G", "YPBV"});
    std::vector<bool> landings;
    falling->OnFallEnd.Subscribe([&](Block&, bool isBottom) { landings.push_back(isBottom); });
    Step(*falling, 60, false);
    // Its left cell meets the Blue first: the whole piece stops there.
    EXPECT_EQ(Draw(*falling), "....\nXXX.\nB..G\nYPBV\n--\nVVVV\nVVVV\n");
    // Three cells came down, yet the piece reports a single landing, as a bottom.
    EXPECT_EQ(landings, std::vector<bool>{true});
    Block* head = falling->Get(0, 2);
    // The links between the cells survive the fall: the piece still runs from x 0 to x 2, now one
    // row lower.
    EXPECT_EQ(head->Rightest(), falling->Get(2, 2));
}

TEST(GridFalls, ChainMarksFromRestSwapsAndLandings) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"....", "B...", "GY..", "YPBV"});
    Step(*grid, 6, false);
    EXPECT_FALSE(grid->Get(0, 2)->Chainable) << "rested 6 updates";
    Step(*grid, 1, false);
    EXPECT_TRUE(grid->Get(0, 2)->Chainable) << "rested 7 updates";

    // A swap clears the marks of both blocks and of everything above both columns.
    ASSERT_TRUE(grid->Move(GridCell{0, 1}, 1).success);
    for (const GridCell cell : {GridCell{0, 1}, GridCell{1, 1}, GridCell{0, 2}, GridCell{1, 2},
                                GridCell{0, 3}, GridCell{1, 3}}) {
        EXPECT_FALSE(grid->Get(cell)->Chainable) << cell.x << "," << cell.y;
    }
    // Column 2 took no part in the swap, so its mark stays, though this cell is empty.
    EXPECT_TRUE(grid->Get(2, 1)->Chainable);

    // A landing block passes its mark down its column.
    auto landing = MakeGrid(kinds, {"..", "B.", "G.", "YP"});
    Step(*landing, 8, false);  // everything rested: chainable
    Block* blue = landing->Get(0, 2);
    // Clearing the mark by hand makes Blue the only unmarked block, so any mark missing below it
    // afterwards must come from its landing.
    blue->Chainable = false;
    blue->SetFallPosition(2);
    bool landed = false;
    landing->OnFallEnd.Subscribe([&](Block&, bool) { landed = true; });
    // Stops at the update that lands the block, because resting further can set the marks again
    // and hide what the landing did.
    for (int i = 0; i < 30 && !landed; ++i) {
        landing->Update(0, DT, false, true);
    }
    ASSERT_TRUE(landed);
    EXPECT_FALSE(landing->Get(0, 1)->Chainable);
    EXPECT_FALSE(landing->Get(0, 0)->Chainable);
    // The neighbouring column keeps its mark: only the cells under the landing block are affected.
    EXPECT_TRUE(landing->Get(1, 0)->Chainable);
}

TEST(GridFalls, ABlockSlidUnderAFallingBlockJoinsItsChain) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {".B.", "...", "...", "G..", "YPV"});
    Block* green = grid->Get(0, 1);
    Block* blue = grid->Get(1, 4);
    grid->Update(0, DT, false, true);
    ASSERT_EQ(blue->Movement(), MovementType::Fall);
    blue->Chainable = true;  // say, it fell from above a combo
    ASSERT_TRUE(grid->Move(green, 1).success);
    while (green->Movement() == MovementType::Horizontal) {
        grid->Update(0, DT, false, true);
        // The mark must appear in the same update that ends the slide, neither earlier nor later.
        EXPECT_EQ(green->Chainable, green->Movement() != MovementType::Horizontal);
    }
    // Blue's row is now the one right above Green, which is how Green finds it while the picture
    // is still coming down.
    EXPECT_EQ(grid->Get(1, 2), blue);
    EXPECT_EQ(blue->Movement(), MovementType::Fall);  // still falling onto it
    EXPECT_TRUE(green->Chainable);
}

TEST(GridFalls, StillOnlyAfterEverythingRestedAndChainableFor033Seconds) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "B..", "G.Y"});
    Step(*grid, 7, false);
    EXPECT_FALSE(grid->IsStill());  // the blocks just became chainable
    // The seventh update set the marks, and 0.33 s is 19.8 updates, so 19 more are one too few and
    // the twentieth makes the board still.
    Step(*grid, 19, false);
    EXPECT_FALSE(grid->IsStill());
    Step(*grid, 1, false);
    EXPECT_TRUE(grid->IsStill());
    EXPECT_EQ(grid->NonEmptyBlocksCount(), 3);
    // The move starts from the empty cell, so it is Yellow that slides, from x 2 to x 1.
    ASSERT_TRUE(grid->Move(GridCell{1, 0}, 1).success);
    // Moving before the next update sees the slide.
    EXPECT_FALSE(grid->IsStill());
    grid->Update(0, DT, false, true);
    EXPECT_FALSE(grid->IsStill());
    EXPECT_EQ(grid->NonEmptyBlocksCount(), 2);  // the sliding block cannot be moved
}

TEST(GridFalls, SwapOfMissingCellsIsLoggedAndGarbageOnlyTradesWithEmptyCells) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"X.B"});
    LogCapture log;
    EXPECT_FALSE(grid->Swap(0, 0, -1, 0, false, true));
    EXPECT_EQ(log.messages.size(), 1u);
    // Only the start of the message and the coordinates are compared, leaving the rest of the
    // block's description free to change.
    EXPECT_EQ(log.messages[0].substr(0, 34), "ERROR|CANNOT SWAP [GARBAGE X=0, Y=");
    EXPECT_NE(log.messages[0].find("(0,0) <-> null (-1,0)"), std::string::npos);
    // The other cell holds Blue, so the garbage stays put; the next call succeeds because its
    // target is empty.
    EXPECT_FALSE(grid->Swap(0, 0, 2, 0, true, true));
    EXPECT_TRUE(grid->Swap(0, 0, 1, 0, true, true));
    EXPECT_EQ(Draw(*grid), ".XB\n--\nVVV\nVVV\n");
    EXPECT_EQ(grid->Get(1, 0)->PreviousX, 0);
}

}  // namespace
}  // namespace Kel
