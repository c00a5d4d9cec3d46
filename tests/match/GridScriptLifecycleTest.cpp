// The driver's lifecycle, speed per level, level up, the speed-up and the grace time before game
// over, on a headless app ticked frame by frame.
#include <gtest/gtest.h>

#include "match/DriverFixture.h"

namespace Kel {
namespace {

// A column standing up to the top row (x = 5) and a combo one swap away in row 0 (swap x 2 and 3).
GridSettings FullBoard(TestKinds& kinds) {
    // Swapping x 2 and 3 in row 0 turns B B G B into B B B G. The column at x = 5 takes no part,
    // so the board is still full after the combo.
    GridSettings s = kinds.Picture({
        ".....G",
        ".....B",
        ".....G",
        ".....B",
        ".....G",
        "BBGBYB",
        "--",
        "GYPYGY",
        "YGYGPG",
    });
    // With scrolling on, the speed-up works and a board that stays put does so because it is full.
    s.noScrolling = false;
    return s;
}

struct SpeedCase {
    int level;
    float speed;
    float speedUp;
};

TEST_F(DriverTest, SpeedPerLevelFollowsTheTable) {
    // The speed grows by 0.1 per level up to level 10 and by 0.2 from there: level 20 gives 1.2 +
    // 10 x 0.2 = 3.2. The speed-up adds 2.15 at each level listed, so level 1 reaches 2.45.
    const SpeedCase cases[] = {{1, 0.3f, 2.45f},  {5, 0.7f, 2.85f},  {10, 1.2f, 3.35f},
                               {11, 1.4f, 3.55f}, {20, 3.2f, 5.35f}, {50, 9.2f, 11.35f}};
    for (const SpeedCase& c : cases) {
        GridSettings s(c.level);
        // Without the spawn animation the board is ready after the one tick that StartDriver runs.
        s.animateBlockSpawn = false;
        GridScript& d = StartDriver(s);
        EXPECT_NEAR(d.ScrollingSpeed(), c.speed, 1e-5f) << "level " << c.level;
        d.SpeedScrollingUp();
        EXPECT_NEAR(d.CurrentSpeed(), c.speedUp, 1e-5f) << "level " << c.level;
    }
}

TEST_F(DriverTest, NoScrollingMeansNoSpeedAndNoSpeedUp) {
    // Level 20 would scroll at 3.2 rows per second, so the zero below comes from the flag and not
    // from a slow level.
    GridSettings s(20);
    s.animateBlockSpawn = false;
    s.noScrolling = true;
    GridScript& d = StartDriver(s);
    int speedUps = 0;
    d.OnSpeedUp.Subscribe([&](GridScript&, float) { ++speedUps; });
    d.SpeedScrollingUp();
    EXPECT_EQ(d.ScrollingSpeed(), 0.0f);
    EXPECT_EQ(speedUps, 0);
    EXPECT_FALSE(d.IsSpeeding());
}

TEST_F(DriverTest, MissingSettingsFallBackToTheDefaultWithAWarning) {
    // With no settings at all the driver still builds a board of the default size and reports it
    // as a warning, not as an error.
    GridScript& d = AddDriver(std::nullopt);
    d.blockFactory = &kinds;
    app.Tick();
    ASSERT_NE(d.TheGrid(), nullptr);
    EXPECT_EQ(d.TheGrid()->width, GridSettings::DEFAULT_WIDTH);
    EXPECT_EQ(d.TheGrid()->height, GridSettings::DEFAULT_HEIGHT);
    // The message is searched for in the whole log, so other warnings before or after it do no
    // harm.
    EXPECT_NE(
        std::find(warningLog.begin(), warningLog.end(), "No settings provided. Using default."),
        warningLog.end());
}

TEST_F(DriverTest, ABoardLargerThanTheLargestIsRefusedNotCut) {
    GridSettings s(1);
    s.animateBlockSpawn = false;
    // Six rows over the limit. The driver builds no board at all and logs one error that carries
    // the settings' own explanation.
    s.height = GridSettings::MAX_HEIGHT + 6;
    GridScript& d = AddDriver(s);
    app.Tick();
    EXPECT_EQ(d.TheGrid(), nullptr);
    EXPECT_FALSE(d.IsGridReady());
    ASSERT_EQ(errorLog.size(), 1u);
    EXPECT_EQ(errorLog[0], "No board: " + s.SizeError());
}

TEST_F(DriverTest, SpawnAnimationGatesReadinessAndStartGrid) {
    GridSettings s;  // three start rows and two preview rows: five blocks per column
    GridScript& d = AddDriver(s);
    int ready = 0;
    // Subscribed before the tick that builds the board, so an event raised too early would be
    // counted as well.
    d.OnGridReady.Subscribe([&](GridScript&) { ++ready; });
    app.Tick();
    // The blocks exist as soon as the board is built; they are only hidden until their pop.
    ASSERT_NE(d.Get(0, 0), nullptr);
    EXPECT_FALSE(d.Get(0, 0)->IsVisible());

    // A start before the board is ready is refused with an error and is not remembered: the test
    // has to call StartGrid again later.
    d.StartGrid();
    EXPECT_FALSE(d.IsStarted());
    EXPECT_EQ(errorLog.back(), "Grid cannot be started (not ready)");

    // Shortest sequence: 0.35 s, then five pops of 0.65 x (0.315, 0.273, 0.231, 0.2, 0.2) s;
    // longest: 0.35 s and 1.15 x (0.42, 0.378, 0.336, 0.294, 0.252) s.
    const int ticks = TicksUntil([&] { return d.IsGridReady(); });
    // In ticks, the shortest sequence of 1.142 s gives 69 and the longest of 2.282 s gives 137, so
    // with the margins 68 to 139 are accepted.
    EXPECT_GE(ticks, Seconds(0.35f + 0.65f * 1.219f) - 1);
    EXPECT_LE(ticks, Seconds(0.35f + 1.15f * 1.68f) + 2);
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(d.Get(0, 0)->IsVisible());

    int started = 0;
    d.OnGridStarted.Subscribe([&](GridScript&) { ++started; });
    d.StartGrid();
    EXPECT_TRUE(d.IsStarted());
    EXPECT_EQ(started, 1);
}

TEST_F(DriverTest, FullBoardIsOverAfterTheGraceTimeAndFasterWithTheSpeedUpHeld) {
    for (const bool held : {false, true}) {
        GridScript& d = StartDriver(FullBoard(kinds));
        controller = {};
        int overs = 0;
        d.OnGameOver.Subscribe([&](GridScript&) { ++overs; });
        // One tick lets the board find its top row full; the grace time is counted from here.
        app.Tick();
        ASSERT_TRUE(d.TheGrid()->IsTopFull());
        const float scroll = d.TheGrid()->ScrollValue();
        const int ticks = TicksUntil([&] {
            if (held) {
                d.SpeedScrollingUp();
            }
            return d.IsGameOver();
        });
        // Holding the speed-up uses up the grace time twice as fast: 45 ticks instead of 90.
        const int expected = Seconds(held ? 0.75f : 1.5f);
        EXPECT_NEAR(ticks, expected, 2) << (held ? "held" : "not held");
        EXPECT_EQ(overs, 1);
        EXPECT_EQ(d.TheGrid()->ScrollValue(), scroll);  // a full board does not rise
        // Half a second more shows that the event fires once and not again on each frame after the
        // end.
        Ticks(30);
        EXPECT_EQ(overs, 1);
    }
}

TEST_F(DriverTest, TimeScaleAndSpeedBonusScaleTheRise) {
    struct Case {
        float scaleTime;
        float bonus;
        bool speedUp;
        float rowsPerSecond;
    };
    // The rise is (level speed + speed-up) x bonus x time scale. At level 1 a bonus of 3 at half
    // time gives 0.3 x 3 x 0.5 = 0.45, and the speed-up with a bonus of 2 gives (0.3 + 2.15) x 2 =
    // 4.9.
    const Case cases[] =
        {
            {1, 1, false, 0.3f}, {0.5f, 1, false, 0.15f}, {0, 1, false, 0},
            {1, 2, false, 0.6f}, {0.5f, 3, false, 0.45f}, {1, 0, false, 0},
            {1, -2, false, 0},  // a bonus never turns the rise round
            {1, 2, true, 4.9f},  {0.5f, 1, true, 1.225f},
        };
    for (const Case& c : cases) {
        GridSettings s(1);
        s.animateBlockSpawn = false;
        // No start rows, which leaves the board room for the fastest case, almost five rows in a
        // second.
        s.startLines = 0;
        GridScript& d = StartDriver(s);
        d.SetScaleTime(c.scaleTime);
        d.SetSpeedBonus(c.bonus);
        // A negative bonus is held at zero when it is set, not just ignored when the board rises.
        EXPECT_GE(d.SpeedBonus(), 0.0f);
        const double before = d.TheGrid()->ScrollValue();
        // Sixty ticks make one second, so the difference in scroll value reads directly as rows
        // per second.
        for (int i = 0; i < 60; ++i) {
            if (c.speedUp) {
                d.SpeedScrollingUp();
            }
            app.Tick();
        }
        EXPECT_NEAR(d.TheGrid()->ScrollValue() - before, c.rowsPerSecond, 1e-3)
            << "scale " << c.scaleTime << " bonus " << c.bonus << (c.speedUp ? " sped up" : "");
    }
}

TEST_F(DriverTest, TheTimeScaleStretchesTheGraceTime) {
    for (const float scale : {0.5f, 0.0f}) {
        GridScript& d = StartDriver(FullBoard(kinds));
        app.Tick();
        ASSERT_TRUE(d.TheGrid()->IsTopFull());
        d.SetScaleTime(scale);
        // The limit of 240 ticks lies beyond the 1.5 / 0.5 = 3 s, or 180 ticks, of the half-speed
        // case, so -1 can only mean that the time did not run out.
        const int ticks = TicksUntil([&] { return d.IsGameOver(); }, Seconds(4));
        if (scale > 0) {
            EXPECT_NEAR(ticks, Seconds(1.5f / scale), 2);
        } else {
            // Board time stands still: the board never runs out of it.
            EXPECT_EQ(ticks, -1);
            EXPECT_FLOAT_EQ(d.TimeBeforeGameOver(), GridScript::LAST_CHANCE_DURATION);
        }
    }
}

TEST_F(DriverTest, ComboRefillsTheGraceTimeAndTheFreezePausesIt) {
    GridScript& d = StartDriver(FullBoard(kinds));
    app.Tick();
    ASSERT_TRUE(d.TheGrid()->IsTopFull());
    // Half a second is used up first, leaving 1.0 s; without that the refill to 1.5 s by the combo
    // could not be seen.
    Ticks(30);
    EXPECT_NEAR(d.TimeBeforeGameOver(), 1.0f, 0.05f);

    int combos = 0;
    d.OnCombo.Subscribe([&](GridScript&, const ComboData&) { ++combos; });
    ASSERT_TRUE(d.Move(d.TheGrid()->Get(2, 0), 1).success);
    ASSERT_GE(TicksUntil([&] { return combos == 1; }, 30), 0);
    EXPECT_FLOAT_EQ(d.TimeBeforeGameOver(), 1.5f);

    // Frozen for 2.42 s after the combo: the grace time holds.
    Ticks(Seconds(2.3f));
    EXPECT_FLOAT_EQ(d.TimeBeforeGameOver(), 1.5f);
    EXPECT_FALSE(d.IsGameOver());
    // Then it runs out 1.5 s after the freeze.
    const int ticks = TicksUntil([&] { return d.IsGameOver(); });
    EXPECT_NEAR(ticks, Seconds(0.12f + 1.5f), 3);
}

TEST_F(DriverTest, SpeedUpHeldDuringAFreezeRisesTheStack) {
    // The same swap as on the full board, but with three empty rows on top, so that the stack has
    // room to rise.
    GridSettings s = kinds.Picture({
        "......",
        "......",
        "......",
        "BBGBYP",
        "--",
        "GYPYGY",
    });
    s.noScrolling = false;
    GridScript& d = StartDriver(s);
    int combos = 0;
    d.OnCombo.Subscribe([&](GridScript&, const ComboData&) { ++combos; });
    ASSERT_TRUE(d.Move(d.TheGrid()->Get(2, 0), 1).success);
    ASSERT_GE(TicksUntil([&] { return combos == 1; }, 30), 0);
    ASSERT_TRUE(d.TheGrid()->IsFrozen());

    const float frozenAt = d.TheGrid()->ScrollValue();
    Ticks(30);
    // With nothing held, the freeze stops the rise completely.
    EXPECT_EQ(d.TheGrid()->ScrollValue(), frozenAt);

    for (int i = 0; i < 30; ++i) {
        d.SpeedScrollingUp();
        app.Tick();
    }
    // The freeze is still on after the rise, so the speed-up overrides it and does not end it.
    ASSERT_TRUE(d.TheGrid()->IsFrozen());
    // 0.5 s at max(2, 0.3 + 2.15) rows per second.
    EXPECT_NEAR(d.TheGrid()->ScrollValue() - frozenAt, 0.5f * 2.45f, 0.05f);

    // Released: back to the level's speed, still overriding the freeze until the next combo.
    d.StopSpeedScrollingUp();
    // The speed gets two ticks to settle before the slow rise is measured.
    Ticks(2);
    EXPECT_FLOAT_EQ(d.CurrentSpeed(), d.ScrollingSpeed());
    const float released = d.TheGrid()->ScrollValue();
    Ticks(10);
    EXPECT_NEAR(d.TheGrid()->ScrollValue() - released, 10 * 0.3f / 60, 1e-4f);
}

// Feeds the driver a 3-block combo as the board would announce it.
void FeedCombo(GridScript& d, Block (&blocks)[3], const BlockDefinition& kind) {
    Grid::Combo combo;
    for (Block& b : blocks) {
        // The same three blocks serve for each combo, so their kind is set again every time. They
        // live in the test and are not on the board, which lets many combos be fed without a tick
        // between them.
        b.SetDefinition(&kind, true);
        combo.push_back(&b);
    }
    d.ComboDetected(combo, 0, 1);
}

// The start values and the number of combos fed, then the level and the number of level events
// expected. A limitLevel of -1 sets no limit of its own.
struct LevelCase {
    int startLevel;
    int limitLevel;
    bool noLevelUp;
    int combos;
    int level;
    int events;
};

TEST_F(DriverTest, LevelUpEveryTwelveCombosWithinItsLimits) {
    // Each 12 combos are worth one level, so 36 lead from 1 to 4. Level 50 is the top even without
    // a limit: 24 combos from 49 raise one event, not two. With a limit of 5, the 48 combos from
    // level 3 offer four steps and two are taken.
    const LevelCase cases[] = {
        {1, -1, false, 11, 1, 0},   {1, -1, false, 12, 2, 1},   {1, -1, false, 36, 4, 3},
        {49, -1, false, 12, 50, 1}, {49, -1, false, 24, 50, 1}, {5, 5, false, 12, 5, 0},
        {3, 5, false, 48, 5, 2},    {1, 0, false, 12, 1, 0},    {1, -1, true, 24, 1, 0},
    };
    for (const LevelCase& c : cases) {
        GridSettings s(c.startLevel);
        s.animateBlockSpawn = false;
        s.limitLevel = c.limitLevel;
        s.noLevelUp = c.noLevelUp;
        GridScript& d = StartDriver(s);
        int events = 0;
        d.OnLevelChanged.Subscribe([&](GridScript&, int) { ++events; });
        Block blocks[3];
        for (int i = 0; i < c.combos; ++i) {
            FeedCombo(d, blocks, kinds.normal[0]);
        }
        EXPECT_EQ(d.SpeedLevel(), c.level) << "start " << c.startLevel << ", " << c.combos;
        // The board holds its own copy of the level, which has to follow the driver's.
        EXPECT_EQ(d.TheGrid()->level, c.level);
        EXPECT_EQ(events, c.events) << "start " << c.startLevel << ", " << c.combos;
    }
}

TEST_F(DriverTest, LevelChangeDuringASpeedUpDropsToTheNewLevelsSpeed) {
    GridSettings s(10);
    s.animateBlockSpawn = false;
    GridScript& d = StartDriver(s);
    d.SpeedScrollingUp();
    EXPECT_NEAR(d.CurrentSpeed(), 3.35f, 1e-5f);
    // The change to level 11 drops the added 2.15 at once and leaves the plain 1.4; the speed-up
    // has to be asked for again to reach 3.55.
    d.AddLevel(1);
    EXPECT_NEAR(d.CurrentSpeed(), 1.4f, 1e-5f);
    d.SpeedScrollingUp();
    EXPECT_NEAR(d.CurrentSpeed(), 3.55f, 1e-5f);
}

TEST_F(DriverTest, PausedOrOverBoardsRefuseMovesAndDoNotRun) {
    GridSettings s = kinds.Picture({"......", "BBGBYP"});
    GridScript& d = StartDriver(s);
    bool refused = false;
    // A listener decides through the reference argument. The lambda reads the flag at each call,
    // so flipping it below changes the answer without a new subscription.
    d.OnCanMoveBlock.Subscribe([&](GridScript&, BlockView*, bool& answer) { answer = !refused; });
    EXPECT_TRUE(d.CanMove(2, 0));
    refused = true;
    EXPECT_FALSE(d.CanMove(2, 0));
    refused = false;

    d.SetPause(true);
    EXPECT_FALSE(d.CanMove(2, 0));
    EXPECT_FALSE(d.Move(d.TheGrid()->Get(2, 0), 1).success);
    d.SetPause(false);
    // Run after the pause is lifted, so the refusal comes from the null block itself, which is
    // logged and does no other harm.
    EXPECT_FALSE(d.Move(nullptr, 1).success);
    EXPECT_EQ(errorLog.back(), "Cannot move null block.");

    int moves = 0;
    d.OnMove.Subscribe([&](GridScript&, Vec2, int count) { moves = count; });
    EXPECT_TRUE(d.Move(d.TheGrid()->Get(2, 0), 1).success);
    EXPECT_EQ(moves, 1);

    d.SetGameOver();
    EXPECT_FALSE(d.CanMove(0, 0));
    EXPECT_FALSE(d.ForceFall(d.TheGrid()->Get(0, 0)));
    // Lifting the pause must not bring a finished board back to life, so the move after it is
    // refused too.
    d.SetPause(false);
    EXPECT_FALSE(d.Move(d.TheGrid()->Get(0, 0), 1).success);
}

TEST_F(DriverTest, ABoardThatIsOverAlreadyKeepsItsFirstEnding) {
    GridSettings s = kinds.Picture({"G.....", "BYGBYP", "--", "GYPYGY"});
    GridScript& d = StartDriver(s);
    d.SetGameOver();
    // Three seconds let the collapse play out, so the number of move sounds is final when it is
    // read.
    Ticks(Seconds(3.0f));
    const int moves = audio.Count("move");
    ASSERT_GT(moves, 0) << "the collapse plays a move sound per block";
    // Neither a second defeat nor a late victory may run an ending again; a repeated collapse
    // would add move sounds to the count.
    d.SetGameOver();
    d.SetVictory();
    Ticks(Seconds(3.0f));
    EXPECT_EQ(audio.Count("move"), moves);
    EXPECT_TRUE(d.IsGameOver());
}

TEST_F(DriverTest, VictoryRemovesEveryBlockAfterASecond) {
    GridSettings s = kinds.Picture({"G.....", "BYGBYP", "--", "GYPYGY"});
    GridScript& d = StartDriver(s);
    d.SetVictory();
    // A victory ends the game as well, so IsGameOver alone does not tell winning from losing.
    EXPECT_TRUE(d.IsGameOver());
    // The two checks sit on either side of the one-second mark: 57 ticks, then 6 more for 63.
    Ticks(Seconds(0.95f));
    EXPECT_FALSE(d.TheGrid()->Get(0, 1)->IsBeingRemoved());
    Ticks(Seconds(0.1f));
    EXPECT_TRUE(d.TheGrid()->Get(0, 1)->IsBeingRemoved());
    Ticks(Seconds(2.0f));
    int left = 0;
    for (Block* b : d.TheGrid()->Map()) {
        // A cleared cell may be null or hold an empty block; both count as gone.
        left += b != nullptr && !b->IsEmpty() ? 1 : 0;
    }
    EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace Kel
