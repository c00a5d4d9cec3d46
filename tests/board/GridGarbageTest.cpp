/*
 * Follows garbage from finding room in the top row, through dropping in as one linked piece, to
 * breaking into normal blocks. BreakGarbage accepts a cell of a piece and converts the piece from
 * left to right; a view subscribed to OnConversionAnimation can hold a cell back until it calls
 * the callback. OnGarbageBreak fires per converted cell, and OnGarbageConverted once, after the
 * last one. Random choices are checked over many draws or pinned with a seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/BoardPicture.h"
#include "board/Grid.h"

namespace Kel {
namespace {

TEST(GridGarbage, PlaceIsAGapOfTheTopRowWideEnough) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"..B....", "BGYPBGY"});
    std::set<int> starts;
    for (int i = 0; i < 200; ++i) {
        GridCell position;
        ASSERT_TRUE(grid->CanAddGarbage(3, position));
        EXPECT_EQ(position.y, 1);
        starts.insert(position.x);
    }
    // Blue at x 2 leaves gaps of two cells (0 to 1) and four cells (3 to 6). Width 3 fits only the
    // second, starting at 3 or 4.
    EXPECT_EQ(starts, (std::set<int>{3, 4}));

    // Both gaps fit: either end may be chosen, never anything else.
    std::set<int> ends;
    for (int i = 0; i < 200; ++i) {
        GridCell position;
        ASSERT_TRUE(grid->CanAddGarbage(2, position));
        ends.insert(position.x);
    }
    // Width 2 fills the left gap exactly, and in the right one it can start at 3, 4 or 5, the
    // middle start included.
    EXPECT_EQ(ends, (std::set<int>{0, 3, 4, 5}));

    auto blocked = MakeGrid(kinds, {"...B..", "BGYPBG"});
    // Starts away from the origin so that the reset to (0, 0) on failure is visible.
    GridCell position{5, 5};
    EXPECT_FALSE(blocked->CanAddGarbage(6, position));
    EXPECT_EQ(position, (GridCell{0, 0}));
}

TEST(GridGarbage, ADroppedPieceFallsFromAboveAsOneBodyAndLandsOnce) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"......", "......", "......", "......", "BG.YP."});
    std::vector<std::pair<char, bool>> landings;
    grid->OnFallEnd.Subscribe([&](Block& b, bool isBottom) {
        landings.push_back({PictureKinds::ToChar(b), isBottom});
    });
    Block* head = grid->AddGarbage(3, {1, 4});
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->Rightest(), grid->Get(3, 4));
    // The cells of row 4 are taken at once, but the picture starts seven rows higher and has to
    // fall into them.
    EXPECT_FLOAT_EQ(head->position.y, 11);
    EXPECT_EQ(grid->Get(3, 4)->Definition(), head->Definition());
    Step(*grid, 120, false);
    // The piece covers x 1 to 3 and stops on Green and Yellow; the hole at x 2 stays open beneath
    // it.
    EXPECT_EQ(Draw(*grid), "......\n......\n......\n.XXX..\nBG.YP.\n--\nVVVVVV\nVVVVVV\n");
    EXPECT_EQ(landings, (std::vector<std::pair<char, bool>>{{'X', true}}));
    const GridSnapshot snapshot = grid->ToIntArray();
    EXPECT_EQ(snapshot.Get(2, 1), GridSnapshot::GARBAGE);
}

TEST(GridGarbage, DropFailuresAreLogged) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"....", "BGYP"});
    LogCapture log;
    // Zero and negative widths are refused alike, and both log the same error text.
    EXPECT_EQ(grid->AddGarbage(0, {0, 1}), nullptr);
    EXPECT_EQ(grid->AddGarbage(-2, {0, 1}), nullptr);
    // Cells past the edge do not exist: the cells made so far stay garbage.
    Block* head = grid->AddGarbage(3, {2, 1});
    // Columns 2 and 3 exist and column 4 does not. The error does not undo the first two cells,
    // and the head is still returned.
    EXPECT_EQ(head, grid->Get(2, 1));
    EXPECT_TRUE(grid->Get(3, 1)->IsGarbage());
    kinds.hasGarbage = false;
    EXPECT_EQ(grid->AddGarbage(2, {0, 1}), nullptr);
    // The INFO line is written before the checks, so a refused drop also leaves its request in the
    // log, followed by the reason.
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{
                  "INFO|GARBAGE 0 at (0, 1)", "ERROR|0 width garbage?!",
                  "INFO|GARBAGE -2 at (0, 1)", "ERROR|0 width garbage?!",
                  "INFO|GARBAGE 3 at (2, 1)", "ERROR|Oops. Spawning garbage on another block...",
                  "INFO|GARBAGE 2 at (0, 1)", "ERROR|Missing Garbage Definition!"}));
}

TEST(GridGarbage, BrokenCellsHangStaggeredAndKeepTheBoardFrozen) {
    struct Case {
        std::string_view row;
        std::vector<float> hangs;
        float minFreeze;
    };
    // Hangs shrink by 0.05 s per cell to the right, and the freeze outlasts the longest by 0.25 s:
    // 0.8 gives 1.05, and 1.2 gives 1.45.
    const Case cases[] = {
        {"X...", {0.8f}, 1.05f},
        {"XXX.", {1.2f, 1.15f, 1.1f}, 1.45f},
    };
    for (const Case& c : cases) {
        PictureKinds kinds;
        auto grid = MakeGrid(kinds, {c.row, "BGYP"});
        std::vector<std::pair<const Block*, const BlockDefinition*>> breaks;
        grid->OnGarbageBreak.Subscribe(
            [&](Block& b, const GarbageBlockDefinition* from, const BlockDefinition* to) {
                EXPECT_EQ(from, &kinds.garbage);
                breaks.push_back({&b, to});
            });
        // Breaks the piece through its rightmost cell, yet the announcements below are expected
        // from x 0 onwards.
        grid->BreakGarbage(grid->Get(static_cast<int>(c.hangs.size()) - 1, 1));
        ASSERT_EQ(breaks.size(), c.hangs.size());
        for (std::size_t i = 0; i < c.hangs.size(); ++i) {
            const Block* cell = grid->Get(static_cast<int>(i), 1);
            EXPECT_EQ(breaks[i].first, cell);
            EXPECT_EQ(cell->Definition(), breaks[i].second);
            EXPECT_FALSE(cell->IsGarbage());
            EXPECT_TRUE(cell->Chainable);
            EXPECT_FLOAT_EQ(cell->FallMomentum, c.hangs[i]);
            if (i > 0) {
                // With no prescribed kind, neighbouring cells must differ, so a broken piece
                // cannot form a run by itself.
                EXPECT_NE(cell->Definition(), breaks[i - 1].second) << "kind of its left neighbour";
            }
        }
        EXPECT_FLOAT_EQ(grid->FrozenCooldown(), c.minFreeze);
    }
}

TEST(GridGarbage, AConversionIsAnnouncedOnceEveryCellHasItsKind) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"XXX.", "BGYP"});
    std::vector<Block::Callback> pending;
    for (int x = 0; x < 3; ++x) {
        grid->Get(x, 1)->OnConversionAnimation.Subscribe(
            [&](int, int, const BlockDefinition*, Block::Callback done) {
                pending.push_back(std::move(done));
            });
    }
    std::vector<std::vector<Grid::ConvertedCell>> converted;
    grid->OnGarbageConverted.Subscribe([&](std::span<const Grid::ConvertedCell> cells) {
        converted.emplace_back(cells.begin(), cells.end());
    });
    grid->BreakGarbage(grid->Get(1, 1));
    ASSERT_EQ(pending.size(), 3u);
    // Finishing in the order 2, 0, 1 separates the two orders: the announcement waits for the last
    // callback but still lists the cells from left to right.
    pending[2]();
    pending[0]();
    EXPECT_TRUE(converted.empty());
    pending[1]();
    ASSERT_EQ(converted.size(), 1u);
    ASSERT_EQ(converted[0].size(), 3u);
    for (int x = 0; x < 3; ++x) {
        const Grid::ConvertedCell& c = converted[0][static_cast<std::size_t>(x)];
        EXPECT_EQ(c.cell, (GridCell{x, 1}));
        EXPECT_EQ(c.kind, grid->Get(x, 1)->Definition());
        EXPECT_FALSE(grid->Get(x, 1)->IsGarbage());
    }
}

// Breaking a full-width piece converts its cells except one, which stays behind as a garbage piece
// of width one with no links to its former neighbours.
TEST(GridGarbage, APieceAsWideAsTheBoardLeavesOneGarbageCell) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"XXXXXX", "BGYPBG"});
    grid->BreakGarbage(grid->Get(2, 1));
    int garbage = 0;
    for (const Block* cell : grid->GetLine(1)) {
        EXPECT_FALSE(cell->IsEmpty());
        if (cell->IsGarbage()) {
            ++garbage;
            EXPECT_EQ(cell->Left, nullptr);
            EXPECT_EQ(cell->Right(), nullptr);
        }
    }
    EXPECT_EQ(garbage, 1);
}

TEST(GridGarbage, CombosBreakTouchingPiecesOnceEachBeforeTheirBlocksGo) {
    PictureKinds kinds;
    // A Blue run under a 2-cell piece and beside a 1-cell piece, which carries a piece that no
    // combo touches.
    auto grid = MakeGrid(kinds, {"XX.X.", "BBBX.", "GYPVY"});
    int breaks = 0;
    bool comboStillThere = false;
    grid->OnGarbageBreak.Subscribe(
        [&](Block&, const GarbageBlockDefinition*, const BlockDefinition*) {
            // Looks at the run during the first break, since its blocks are gone once the combo's
            // update is over.
            if (++breaks == 1) {
                comboStillThere = !grid->Get(2, 1)->IsEmpty();
            }
        });
    // A view holds the wide piece's conversion, so its cells are still garbage when the run's
    // second block looks at them.
    std::vector<Block::Callback> pending;
    for (int x = 0; x < 2; ++x) {
        grid->Get(x, 2)->OnConversionAnimation.Subscribe(
            [&](int, int, const BlockDefinition*, Block::Callback done) {
                pending.push_back(std::move(done));
            });
    }
    Step(*grid, 3);
    EXPECT_EQ(pending.size(), 2u);  // one request per cell: the piece broke once
    // Only the one-cell piece beside the run has broken so far, having no view to wait for. The
    // two held cells bring the count to three.
    EXPECT_EQ(breaks, 1);
    for (const Block::Callback& done : pending) {
        done();
    }
    EXPECT_EQ(breaks, 3);
    EXPECT_TRUE(comboStillThere);
    EXPECT_FALSE(grid->Get(3, 1)->IsGarbage());
    // Touching the broken piece is not enough: a piece that only rests on another garbage piece
    // stays garbage.
    EXPECT_TRUE(grid->Get(3, 2)->IsGarbage());
}

TEST(GridGarbage, APrescribedKindWinsAndTheSeededSourceMakesBreaksRepeatable) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"XXX", "BGY"});
    grid->GetGarbageNewDefinition = [&] { return &kinds.normal[4]; };
    grid->BreakGarbage(grid->Get(0, 1));
    for (int x = 0; x < 3; ++x) {
        // The prescribed kind goes to all three cells, overriding the rule that neighbours differ.
        EXPECT_EQ(grid->Get(x, 1)->Definition(), &kinds.normal[4]);
    }

    std::vector<std::string> results;
    for (std::uint64_t globalSeed : {1u, 2u}) {
        PictureKinds seeded;
        seeded.global.SetSeed(globalSeed);
        auto board = MakeGrid(seeded, {"XXXXX.", "BGYPBG"}, {.seed = 42});
        // Both boards share seed 42 while their global sources differ, so equal results show that
        // the new kinds were drawn from the board's own source.
        board->seedGarbageDestruction = true;
        board->BreakGarbage(board->Get(0, 1));
        results.push_back(Draw(*board));
    }
    EXPECT_EQ(results[0], results[1]);
}

}  // namespace
}  // namespace Kel
