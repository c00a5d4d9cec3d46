// The incoming garbage queue: the marker's flight, the re-cut of pooled garbage, the countdown and
// its speed-up, dropping where the top row has room, and the prescribed kinds of broken garbage.
#include <gtest/gtest.h>

#include <vector>

#include "match/DriverFixture.h"

namespace Kel {
namespace {

using Queue = std::vector<GarbageStored>;

// Garbage without the chain flag, the sort that the queue pools and cuts anew.
GarbageStored Plain(int width) {
    return {width, 0, false};
}
// Garbage with the chain flag set, which stays in one piece in the queue.
GarbageStored Chain(int width) {
    return {width, 0, true};
}

// An empty, still 6-wide board.
GridSettings EmptyBoard(TestKinds& kinds) {
    return kinds.Picture({"......", "......", "......", "......", "--", "GYPYGY"});
}

struct RecutCase {
    int total;
    Queue queue;
};

TEST_F(DriverTest, PooledGarbageIsRecutIntoStandardWidths) {
    // The expected cut takes as many fives as fit, then a three if the rest allows it, then ones:
    // 9 becomes 5 + 3 + 1, while 7 leaves only 2 after the five and becomes 5 + 1 + 1.
    const RecutCase cases[] = {
        {1, {Plain(1)}},
        {2, {Plain(1), Plain(1)}},
        {3, {Plain(3)}},
        {4, {Plain(3), Plain(1)}},
        {5, {Plain(5)}},
        {6, {Plain(5), Plain(1)}},
        {7, {Plain(5), Plain(1), Plain(1)}},
        {8, {Plain(5), Plain(3)}},
        {9, {Plain(5), Plain(3), Plain(1)}},
        {10, {Plain(5), Plain(5)}},
    };
    for (const RecutCase& c : cases) {
        // Each total needs its own driver, because widths left in a queue would be pooled with the
        // next one.
        GridScript& d = AddDriver(EmptyBoard(kinds));
        app.Tick();
        // Totals above 6 get through although the board is 6 wide: the cut to the board width
        // belongs to AddGarbage, not to this call.
        d.AddGarbageInternal(Plain(c.total));
        EXPECT_EQ(d.Garbages(), c.queue) << c.total;
    }
}

TEST_F(DriverTest, EachArrivalPushesTheDropBackByLessUpToThreeSeconds) {
    GridScript& d = AddDriver(EmptyBoard(kinds));
    app.Tick();
    std::vector<GarbageStored> stored;
    d.OnGarbageStored.Subscribe([&](const GarbageStored& g) { stored.push_back(g); });

    EXPECT_EQ(d.GarbageCooldownPercent(), 0.0f);
    // The first arrival sets the full 1.5 s, and the percentage starts at 1.
    d.AddGarbageInternal(Plain(3));
    EXPECT_EQ(d.Garbages(), (Queue{Plain(3)}));
    EXPECT_FLOAT_EQ(d.GarbageCooldown(), 1.5f);
    EXPECT_FLOAT_EQ(d.GarbageCooldownPercent(), 1.0f);
    // The second arrival adds 1.5 / 2 = 0.75 s. It counts as the second piece, before the pooled 3
    // + 4 = 7 columns are cut into three.
    d.AddGarbageInternal(Plain(4));
    EXPECT_EQ(d.Garbages(), (Queue{Plain(5), Plain(1), Plain(1)}));
    EXPECT_FLOAT_EQ(d.GarbageCooldown(), 2.25f);
    EXPECT_EQ(stored, (Queue{Plain(3), Plain(4)}));  // as sent, not as re-cut

    // + 1.5 / 4, + 1.5 / 5, + 1.5 / 6 would make 3.175 s.
    d.AddGarbageInternal(Chain(6));
    d.AddGarbageInternal(Chain(2));
    // The countdown stands at 2.25 + 0.375 + 0.3 = 2.925 s here, so the last 0.25 s is cut off at
    // the limit of 3 s.
    d.AddGarbageInternal(Chain(1));
    EXPECT_FLOAT_EQ(d.GarbageCooldown(), 3.0f);
}

TEST_F(DriverTest, ChainGarbageKeepsItsWidthAndPlace) {
    GridScript& d = AddDriver(EmptyBoard(kinds));
    app.Tick();
    d.AddGarbageInternal(Chain(6));
    // The two plain columns are cut into ones behind the chain piece and neither join it nor move
    // ahead of it.
    d.AddGarbageInternal(Plain(2));
    EXPECT_EQ(d.Garbages(), (Queue{Chain(6), Plain(1), Plain(1)}));
}

TEST_F(DriverTest, GarbageDropsWhenTheCountdownRunsOutAndTenTimesFasterWhileSpeeding) {
    for (const bool held : {false, true}) {
        GridSettings s = EmptyBoard(kinds);
        // The speed-up does nothing on a board without scrolling, so the held pass needs scrolling
        // switched on.
        s.noScrolling = false;
        GridScript& d = StartDriver(s);
        // Both passes share the fixture's recorders, so the vibrations and sounds of the first
        // pass must be gone before the second one counts its own.
        controller = {};
        audio.sounds.clear();
        std::vector<GarbageStored> added;
        d.OnGarbageAdded.Subscribe([&](const GarbageStored& g) { added.push_back(g); });
        d.AddGarbageInternal(Plain(3));
        float percent = d.GarbageCooldownPercent();
        const int ticks = TicksUntil([&] {
            // Asked for again before each tick, as a player holding the button would do. Ten times
            // the speed turns 1.5 s into 0.15 s.
            if (held) {
                d.SpeedScrollingUp();
            }
            // Between arrivals the percentage may only fall, and it must not drop below zero in
            // the frame in which the countdown runs out.
            EXPECT_LE(d.GarbageCooldownPercent(), percent);
            EXPECT_GE(d.GarbageCooldownPercent(), 0.0f);
            percent = d.GarbageCooldownPercent();
            return !added.empty();
        });
        // The drop comes in the frame after the countdown has run out.
        EXPECT_NEAR(ticks, Seconds(held ? 0.15f : 1.5f) + 1, 1) << (held ? "held" : "not held");
        EXPECT_EQ(added, (Queue{Plain(3)}));
        EXPECT_TRUE(d.Garbages().empty());
        EXPECT_EQ(d.GarbageCooldownPercent(), 0.0f);
        EXPECT_EQ(audio.Count("garbage"), 1);
        EXPECT_EQ(controller.vibrations, 1);
        int garbageCells = 0;
        // The map can hold null cells, hence the check before IsGarbage. A 3-wide piece shows up
        // as three garbage cells.
        for (Block* b : d.TheGrid()->Map()) {
            garbageCells += b != nullptr && b->IsGarbage() ? 1 : 0;
        }
        EXPECT_EQ(garbageCells, 3);
    }
}

TEST_F(DriverTest, GarbageDropsOnlyWhereTheCountdownSpeedAllows) {
    GridScript& d = StartDriver(EmptyBoard(kinds));
    // At half speed the countdown of 1.5 s lasts 1.5 / 0.5 = 3 s.
    d.SetGarbageCooldownSpeed(0.5f);
    d.AddGarbageInternal(Plain(1));
    const int ticks = TicksUntil([&] { return d.Garbages().empty(); });
    EXPECT_NEAR(ticks, Seconds(3.0f) + 1, 1);
}

TEST_F(DriverTest, SentGarbageIsStoredWhenTheMarkerArrives) {
    GridScript& d = StartDriver(EmptyBoard(kinds));
    std::vector<GarbageStored> stored;
    d.OnGarbageStored.Subscribe([&](const GarbageStored& g) { stored.push_back(g); });
    // Unlike AddGarbageInternal, this call sends a marker first: the garbage enters the queue, and
    // the event fires, only after a flight of 1.5 s, or 90 ticks.
    d.AddGarbage(3, false, nullptr, {}, Color::White());
    const int ticks = TicksUntil([&] { return !stored.empty(); });
    EXPECT_EQ(ticks, Seconds(1.5f));
    EXPECT_EQ(stored, (Queue{Plain(3)}));

    // Still stored when the game ends during the flight; refused once it is over.
    d.AddGarbage(6, true, nullptr, {}, Color::White());
    d.SetGameOver();
    d.AddGarbage(2, false, nullptr, {}, Color::White());
    // Two seconds outlast the flight, so the piece sent after the end would have shown up by now
    // had it been accepted.
    Ticks(Seconds(2.0f));
    EXPECT_EQ(stored, (Queue{Plain(3), Chain(6)}));
}

TEST_F(DriverTest, SentGarbageIsCutToTheBoardWidth) {
    GridScript& d = StartDriver(EmptyBoard(kinds));
    // Nine columns are cut to the 6 of the board, and a width of 0 stores nothing.
    d.AddGarbage(9, true, nullptr, {}, Color::White());
    d.AddGarbage(0, false, nullptr, {}, Color::White());
    // Just past the flight of 1.5 s, but well before the countdown that starts on arrival can drop
    // the piece and empty the queue.
    Ticks(Seconds(1.6f));
    EXPECT_EQ(d.Garbages(), (Queue{Chain(6)}));
}

TEST_F(DriverTest, PieceWithoutRoomWaitsAndIsRetriedEveryHalfSecond) {
    // The column at x = 2 reaches the top row and leaves 2 free cells on its left and 3 on its
    // right, so a 5-wide piece fits nowhere while a 1-wide one would.
    GridScript& d = StartDriver(kinds.Picture({
        "..B...",
        "..G...",
        "..B...",
        "..G...",
        "--",
        "GYPYGY",
    }));
    d.AddGarbageInternal(Chain(5));
    d.AddGarbageInternal(Plain(1));
    ASSERT_EQ(d.Garbages(), (Queue{Chain(5), Plain(1)}));
    // Countdown 1.5 + 0.75 s, then a retry every 0.5 s (and the frame in which it runs out).
    std::vector<int> retries;
    for (int tick = 0; tick < Seconds(4.0f); ++tick) {
        const float before = d.GarbageCooldown();
        app.Tick();
        // The countdown only falls between retries, so a rise from one tick to the next marks a
        // failed drop that set it again.
        if (d.GarbageCooldown() > before) {
            retries.push_back(tick);
        }
    }
    // An assertion, since the next line reads the first entry.
    ASSERT_GE(retries.size(), 3u);
    EXPECT_NEAR(retries[0], Seconds(2.25f), 2);
    for (std::size_t i = 1; i < retries.size(); ++i) {
        EXPECT_NEAR(retries[i] - retries[i - 1], Seconds(0.5f) + 1, 1);
    }
    EXPECT_EQ(d.Garbages().size(), 2u);  // the 1-wide piece waits behind the 5-wide one

    // Room in the top row: both drop at the next retry, in the same frame.
    d.TheGrid()->Get(2, 3)->Empty();
    std::vector<GarbageStored> added;
    d.OnGarbageAdded.Subscribe([&](const GarbageStored& g) { added.push_back(g); });
    const int ticks = TicksUntil([&] { return !added.empty(); });
    EXPECT_LE(ticks, Seconds(0.5f));
    // The widths 5 + 1 fill the 6 free cells of the top row exactly, in queue order.
    EXPECT_EQ(added, (Queue{Chain(5), Plain(1)}));
    EXPECT_TRUE(d.Garbages().empty());
}

TEST_F(DriverTest, BrokenGarbageTakesThePrescribedKindsInOrder) {
    GridSettings s = EmptyBoard(kinds);
    s.garbagesDefinitions = std::make_shared<std::vector<const BlockDefinition*>>(
        std::vector<const BlockDefinition*>{&kinds.normal[3], &kinds.normal[4]});
    GridScript& d = StartDriver(s);
    EXPECT_EQ(d.GetGarbageNewDefinition(), &kinds.normal[3]);
    // The board draws from the same sequence as the driver, so this call takes the second kind.
    EXPECT_EQ(d.TheGrid()->GetGarbageNewDefinition(), &kinds.normal[4]);
    // Past the end there is no prescribed kind left and the answer is null; the list does not
    // start over by itself.
    EXPECT_EQ(d.GetGarbageNewDefinition(), nullptr);
    d.AddLevel(1);  // a level change restarts the sequence
    EXPECT_EQ(d.GetGarbageNewDefinition(), &kinds.normal[3]);
}

TEST_F(DriverTest, GarbageCellConvertsAfterItsAnimation) {
    GridSettings s = kinds.Picture({
        "......",
        "XXX...",
        "YYGY..",
        "--",
        "GBPBGB",
    });
    // One kind for each cell of the piece, handed out from left to right, so the cell at x = 2
    // gets the third.
    s.garbagesDefinitions = std::make_shared<std::vector<const BlockDefinition*>>(
        std::vector<const BlockDefinition*>{&kinds.normal[3], &kinds.normal[4], &kinds.normal[1]});
    GridScript& d = StartDriver(s);
    // The pointer stays good through the conversion: the same block changes its definition in
    // place.
    Block* third = d.TheGrid()->Get(2, 1);
    ASSERT_TRUE(third->IsGarbage());
    ASSERT_TRUE(d.Move(d.TheGrid()->Get(2, 0), 1).success);  // Y Y Y G: breaks the piece above
    // TicksUntil gives -1 on a timeout, so any result from 0 up means the conversion began within
    // half a second.
    ASSERT_GE(TicksUntil([&] { return third->IsConverting(); }, 30), 0);
    // Cell 2 of a 3-wide piece takes its kind 1.0 + 0.15 x 2 s after the break.
    const int ticks = TicksUntil([&] { return !third->IsConverting(); });
    EXPECT_EQ(ticks, Seconds(1.3f));
    EXPECT_EQ(third->Definition(), &kinds.normal[1]);
    EXPECT_FLOAT_EQ(third->FallMomentum, 1.1f);
}

}  // namespace
}  // namespace Kel
