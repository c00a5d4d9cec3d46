#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/BoardPicture.h"
#include "board/Grid.h"

namespace Kel {
namespace {

struct Announced {
    std::vector<GridCell> cells;
    int index;
    int count;
    bool allChainable;
};

// Records every combo announcement of the grid.
void Record(Grid& grid, std::vector<Announced>& out) {
    grid.OnComboDetected.Subscribe([&out](const Grid::Combo& combo, int index, int count) {
        Announced a{{}, index, count, true};
        for (const Block* b : combo) {
            a.cells.push_back({b->x, b->y});
            a.allChainable &= b->Chainable;
        }
        out.push_back(a);
    });
}

// Two updates let fresh layout blocks become matchable; the third finds the combos.
constexpr int UPDATES_TO_MATCH = 3;

TEST(GridCombos, RunsOfThreeOrMoreAreOneComboEach) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> picture;
        std::vector<GridCell> cells;
    };
    const Case cases[] = {
        {"three in a row", {"....", "G...", "BBBY"}, {{0, 0}, {1, 0}, {2, 0}}},
        {"four in a row", {"....", "....", "BBBB"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"three in a column", {"Y...", "Y...", "YG.."}, {{0, 0}, {0, 1}, {0, 2}}},
        {"two are not a combo", {"....", "....", "BBGG"}, {}},
        // A preset layout without start rows leaves the preview rows empty: row 0 still stands.
        {"three on the floor over empty preview rows",
         {"....", "G...", "BBBY", "--", "....", "...."},
         {{0, 0}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        PictureKinds kinds;
        auto grid = MakeGrid(kinds, c.picture);
        std::vector<Announced> seen;
        Record(*grid, seen);
        Step(*grid, UPDATES_TO_MATCH);
        if (c.cells.empty()) {
            EXPECT_TRUE(seen.empty()) << c.name;
            EXPECT_FALSE(grid->IsFrozen()) << c.name;
            continue;
        }
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].cells, c.cells) << c.name;
        EXPECT_EQ(seen[0].index, 0);
        EXPECT_EQ(seen[0].count, 1);
        for (const GridCell cell : c.cells) {
            EXPECT_TRUE(grid->Get(cell)->IsEmpty()) << c.name;
        }
        EXPECT_NEAR(grid->FrozenCooldown(), Grid::COMBO_FREEZE_TIME - DT, 1e-5f) << c.name;
    }
}

TEST(GridCombos, BlocksAboveAComboBecomeChainMaterialAndHang) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {".X..", "GP..", "YG..", "BBBY"});
    std::vector<bool> aboveChainable;
    grid->OnComboDetected.Subscribe([&](const Grid::Combo&, int, int) {
        aboveChainable = {grid->Get(0, 1)->Chainable, grid->Get(0, 2)->Chainable};
    });
    Step(*grid, UPDATES_TO_MATCH - 1);
    grid->Update(0, DT, true, true);
    // Marked after the announcement; garbage stops the column's marks.
    EXPECT_EQ(aboveChainable, (std::vector<bool>{false, false}));
    EXPECT_TRUE(grid->Get(0, 1)->Chainable);
    EXPECT_TRUE(grid->Get(0, 2)->Chainable);
    EXPECT_TRUE(grid->Get(1, 2)->Chainable);
    EXPECT_FALSE(grid->Get(3, 1)->Chainable);
    // The block right above a removed one hangs before it falls.
    EXPECT_EQ(grid->Get(0, 1)->y, 1);
    EXPECT_GT(grid->Get(0, 1)->FallMomentum, 0);
}

TEST(GridCombos, CrossingRunsMergeWithTheCornerCountedTwice) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B...", "B...", "BBBG"});
    std::vector<Announced> seen;
    Record(*grid, seen);
    std::vector<int> cornerRequests;
    grid->Get(0, 0)->OnEmptyWithAnimation.Subscribe([&](int n, int, const Block::Callback& done) {
        cornerRequests.push_back(n);
        done();
    });
    LogCapture log;
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].cells,
              (std::vector<GridCell>{{0, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}));
    EXPECT_EQ(seen[0].count, 1);
    EXPECT_EQ(cornerRequests, (std::vector<int>{0, 1}));
    EXPECT_TRUE(grid->Get(0, 0)->IsEmpty());
    EXPECT_TRUE(log.Contains("DEBUG|Found a combo to merge!"));
}

TEST(GridCombos, ARemovalIsAnnouncedOnceWhenItsLastBlockIsGone) {
    // An L of five blocks, the corner listed twice; the views hold every removal request.
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"B...", "B...", "BBBG"});
    const std::vector<GridCell> blocks = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}};
    std::vector<Block::Callback> pending;
    for (const GridCell cell : blocks) {
        grid->Get(cell)->OnEmptyWithAnimation.Subscribe(
            [&](int, int, Block::Callback done) { pending.push_back(std::move(done)); });
    }
    std::vector<std::vector<GridCell>> removed;
    grid->OnComboRemoved.Subscribe(
        [&](std::span<const GridCell> cells) { removed.emplace_back(cells.begin(), cells.end()); });
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(pending.size(), 6u);
    for (std::size_t i = 2; i < pending.size(); ++i) {
        pending[i]();
    }
    EXPECT_TRUE(removed.empty()) << "the corner is still being removed";
    // Whichever of the corner's two requests ends first empties it; the other counts for nothing.
    pending[1]();
    pending[0]();
    pending[1]();
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], blocks) << "in the combo's order, the corner once";

    // Without views the blocks go at once, and so does the announcement, once.
    auto bare = MakeGrid(kinds, {"B...", "B...", "BBBG"});
    int bareRemovals = 0;
    bare->OnComboRemoved.Subscribe([&](std::span<const GridCell> cells) {
        ++bareRemovals;
        EXPECT_EQ(cells.size(), 5u);
    });
    Step(*bare, UPDATES_TO_MATCH);
    EXPECT_EQ(bareRemovals, 1);
}

TEST(GridCombos, ManyRemovalsAtOnceAreEachAnnouncedAndAnInterruptedOneIsNot) {
    // Fourteen rows of three, more combos in one update and more removals in progress at once
    // than the board keeps room for from the start; the views hold every request.
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"YYY", "BBB", "YYY", "BBB", "YYY", "BBB", "YYY", "BBB", "YYY",
                                 "BBB", "YYY", "BBB", "YYY", "BBB"});
    ASSERT_GT(grid->height, static_cast<int>(Grid::COMBOS_AHEAD + Grid::GROUPS_AHEAD) / 2);
    std::vector<Block::Callback> pending;
    for (Block& block : grid->Blocks()) {
        block.OnEmptyWithAnimation.Subscribe(
            [&](int, int, Block::Callback done) { pending.push_back(std::move(done)); });
    }
    std::vector<int> removedRows;
    grid->OnComboRemoved.Subscribe([&](std::span<const GridCell> cells) {
        ASSERT_EQ(cells.size(), 3u);
        for (const GridCell cell : cells) {
            EXPECT_EQ(cell.y, cells.front().y);
        }
        removedRows.push_back(cells.front().y);
    });
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(pending.size(), 3u * 14u);
    // Row 5 is interrupted: one of its blocks takes a new kind before its view is done.
    grid->Get(1, 5)->SetDefinition(kinds.FromChar('G'), true);
    for (auto done = pending.rbegin(); done != pending.rend(); ++done) {
        (*done)();
    }
    std::vector<int> expected;
    for (int y = 13; y >= 0; --y) {
        if (y != 5) {
            expected.push_back(y);
        }
    }
    EXPECT_EQ(removedRows, expected) << "each row once, the last to finish first";

    // Later removals still find room, and the interrupted one's never ends up announced.
    grid->Get(1, 5)->Empty();
    removedRows.clear();
    pending.clear();
    for (int round = 0; round < 3; ++round) {
        for (int x = 0; x < grid->width; ++x) {
            grid->Get(x, 0)->SetDefinition(kinds.FromChar('B'), true);
        }
        Step(*grid, UPDATES_TO_MATCH);
        for (const Block::Callback& done : pending) {
            done();
        }
        pending.clear();
    }
    EXPECT_EQ(removedRows, (std::vector<int>{0, 0, 0}));
}

TEST(GridCombos, ThirdRunCrossingAMergedPairStaysSeparate) {
    PictureKinds kinds;
    // A horizontal run in row 0 crossed by columns 0 and 2.
    auto grid = MakeGrid(kinds, {"B.B", "B.B", "BBB"});
    std::vector<Announced> seen;
    Record(*grid, seen);
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].cells.size(), 3u);
    EXPECT_EQ(seen[1].cells.size(), 6u);
    EXPECT_EQ(seen[1].index, 1);
    EXPECT_EQ(seen[1].count, 2);
}

TEST(GridCombos, TwoCombosInOneUpdateAreAnnouncedRowsFirst) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"....G", "....G", "YYY.G", "PVBPV"});
    std::vector<Announced> seen;
    Record(*grid, seen);
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].cells, (std::vector<GridCell>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(seen[0].index, 0);
    EXPECT_EQ(seen[0].count, 2);
    EXPECT_EQ(seen[1].cells, (std::vector<GridCell>{{4, 1}, {4, 2}, {4, 3}}));
    EXPECT_EQ(seen[1].index, 1);
}

TEST(GridCombos, AColumnStandingOnARowComboIsMarkedBeforeItIsAnnounced) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {".G..", ".G..", ".G..", "BBBY"});
    std::vector<Announced> seen;
    Record(*grid, seen);
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[0].allChainable);
    EXPECT_TRUE(seen[1].allChainable);  // so it counts as a chain
}

TEST(GridCombos, OnlyRestedBlocksStandingOnSomethingMatch) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> picture;
        std::function<void(Grid&)> before;
        size_t combos;
    };
    const Case cases[] = {
        // The middle block just moved: FrameCount 0 splits the run.
        {"just moved",
         {"...", "BBB"},
         [](Grid& g) { g.Get(1, 0)->SetMovement(MovementType::Wait); },
         0},
        // A run may start over a hole, but not grow over one (the support goes just before).
        {"starts over a hole", {"BBB", "GYP"}, [](Grid& g) { g.Get(0, 0)->Empty(); }, 1},
        {"grows only on support", {"BBB", "GYP"}, [](Grid& g) { g.Get(1, 0)->Empty(); }, 0},
        {"preview rows never match", {"...", "--", "BBB", "BBB"}, nullptr, 0},
    };
    for (const Case& c : cases) {
        PictureKinds kinds;
        auto grid = MakeGrid(kinds, c.picture);
        std::vector<Announced> seen;
        Record(*grid, seen);
        Step(*grid, UPDATES_TO_MATCH - 1, false);
        if (c.before) {
            c.before(*grid);
        }
        grid->UpdateCombos();
        EXPECT_EQ(seen.size(), c.combos) << c.name;
    }
}

TEST(GridCombos, FreezeCountsDownAndClosesTheMultiplierWindowOnce) {
    PictureKinds kinds;
    auto grid = MakeGrid(kinds, {"...", "BBB"});
    Step(*grid, UPDATES_TO_MATCH);
    ASSERT_TRUE(grid->IsFrozen());
    int updates = 1;  // the combo's update counted once already
    while (grid->IsFrozen()) {
        EXPECT_EQ(grid->MultiplierFrame(), 0);
        grid->Update(0, DT, true, true);
        ++updates;
    }
    EXPECT_EQ(grid->MultiplierFrame(), 1);
    EXPECT_EQ(updates, 146);  // 2.42 s at 60 updates per second
    Step(*grid, 10);
    EXPECT_EQ(grid->MultiplierFrame(), 1);

    grid->Freeze(2);
    grid->Freeze(1);
    EXPECT_FLOAT_EQ(grid->FrozenCooldown(), 2);
    grid->Warm();
    EXPECT_FALSE(grid->IsFrozen());
    Step(*grid, 2);
    EXPECT_EQ(grid->MultiplierFrame(), 1);  // warming does not close a window

    // A countdown that lands exactly on 0 has run out too.
    grid->Freeze(0.5f);
    grid->Update(0, 0.25f, true, true);
    grid->Update(0, 0.25f, true, true);
    EXPECT_EQ(grid->MultiplierFrame(), 2);
}

}  // namespace
}  // namespace Kel
