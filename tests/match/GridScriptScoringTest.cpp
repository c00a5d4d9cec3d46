// Scoring: the removal and fall timeline of a combo, points, multiplier and chains, the power
// charge and its use, and the board queries that puzzles read.
#include <gtest/gtest.h>

#include <vector>

#include "match/DriverFixture.h"

namespace Kel {
namespace {

// A vertical Yellow combo in column 2 whose removal drops the Green above it into G G _ of row 0:
// a chain.
GridSettings ChainBoard(TestKinds& kinds) {
    // The Blue in column 3 ends the Green row at three, so the chain is a plain three-block match
    // in row 0.
    return kinds.Picture({
        "......",
        "......",
        "..G...",
        "..Y...",
        "..Y...",
        "GGYB..",
        "--",
        "BYGYGY",
    });
}

TEST_F(DriverTest, ComboCellsEmptyAfterTheirAnimationAndTheBlockAboveFallsLater) {
    GridScript& d = StartDriver(ChainBoard(kinds));
    Grid& grid = *d.TheGrid();
    // The pointers are taken before the match so that the later checks follow these same blocks
    // through removal and fall.
    std::vector<Block*> yellows = {grid.Get(2, 0), grid.Get(2, 1), grid.Get(2, 2)};
    Block* green = grid.Get(2, 3);
    int combos = 0;
    d.OnCombo.Subscribe([&](GridScript&, const ComboData&) { ++combos; });
    // The assertion ends the test if no combo comes within 10 ticks, since the timings below are
    // counted from this detection.
    ASSERT_GE(TicksUntil([&] { return combos == 1; }, 10), 0);
    for (Block* b : yellows) {
        EXPECT_TRUE(b->IsBeingRemoved());
    }

    // 0.95 + 0.1 x 3 s after detection.
    const int emptyAfter = TicksUntil([&] { return yellows[0]->IsEmpty(); });
    EXPECT_EQ(emptyAfter, Seconds(1.25f));
    // The wait above watched only the first Yellow. Checking all three on the same tick shows that
    // the combo's cells empty together, not one after another.
    for (Block* b : yellows) {
        EXPECT_TRUE(b->IsEmpty());
    }
    // On the tick the cells empty, the Green still rests; its fall starts about 0.15 s later, with
    // two ticks of tolerance.
    EXPECT_EQ(green->Movement(), MovementType::None);
    const int fallAfter = TicksUntil([&] { return green->Movement() == MovementType::Fall; });
    EXPECT_NEAR(fallAfter, Seconds(0.15f), 2);
}

TEST_F(DriverTest, FallingBlockMakesAChainScoring1500) {
    GridScript& d = StartDriver(ChainBoard(kinds));
    std::vector<ComboData> combos;
    d.OnCombo.Subscribe([&](GridScript&, const ComboData& c) { combos.push_back(c); });
    ASSERT_GE(TicksUntil([&] { return combos.size() == 2; }, Seconds(2.42f)), 0);

    EXPECT_FALSE(combos[0].isChain);
    EXPECT_EQ(combos[0].multiplier, 1);
    EXPECT_TRUE(combos[1].isChain);
    EXPECT_EQ(combos[1].multiplier, 1);  // the chain count
    EXPECT_EQ(combos[1].definition, &kinds.normal[1]);
    // The chain lifts the multiplier from 1 to 3, not to 2, and scores 500 x 3 = 1500. The event
    // itself carries the chain count instead, which is why its multiplier is 1.
    EXPECT_EQ(d.ComboMultiplier(), 3);
    EXPECT_EQ(d.Score(), 100 + 1500);
    EXPECT_EQ(d.TotalChains(), 1);
    ASSERT_EQ(effects.chains.size(), 1u);
    // The effect shows one more than the chain count: the first chain appears as 2.
    EXPECT_EQ(effects.chains[0].shownCount, 2);
    EXPECT_EQ(effects.chains[0].color, kinds.normal[1].color);
    EXPECT_EQ(audio.Count("chains1"), 1);
    EXPECT_EQ(effects.comboPoints, (std::vector<std::int64_t>{100, 1500}));

    // The window closes when the freeze runs out: multiplier and chain count back to 0.
    std::vector<int> multipliers;
    // Subscribed only after both combos, so the list holds nothing but the reset to 0 and also
    // proves that it is raised once.
    d.OnMultiplierChange.Subscribe([&](GridScript&, int m) { multipliers.push_back(m); });
    ASSERT_GE(TicksUntil([&] { return !d.TheGrid()->IsFrozen(); }), 0);
    app.Tick();
    EXPECT_EQ(d.ComboMultiplier(), 0);
    EXPECT_EQ(d.Chains(), 0);
    EXPECT_EQ(multipliers, (std::vector<int>{0}));
}

TEST_F(DriverTest, ChainsDisabledByTheMatchCountAsPlainCombos) {
    // AddDriver leaves the start to the test, so the flag can be set before StartGrid lets the
    // first combo happen.
    GridScript& d = AddDriver(ChainBoard(kinds));
    d.disableChains = true;
    app.Tick();
    d.StartGrid();
    std::vector<ComboData> combos;
    d.OnCombo.Subscribe([&](GridScript&, const ComboData& c) { combos.push_back(c); });
    ASSERT_GE(TicksUntil([&] { return combos.size() == 2; }, Seconds(2.42f)), 0);
    EXPECT_FALSE(combos[1].isChain);
    // Without chains the same fall just raises the multiplier by one, giving 100 x 2 = 200 instead
    // of 1500.
    EXPECT_EQ(combos[1].multiplier, 2);
    EXPECT_EQ(d.Score(), 100 + 200);
}

// Made-up combos fed to the handler as the board announces them.
struct FedCombo {
    int entries;
    bool chainable;
};
// multiplier is the driver's value after the whole sequence, while lastDataMultiplier is what the
// last event carries: the chain count for a chain, otherwise the multiplier. lastPoints is the
// gain of the last combo alone.
struct PointsCase {
    std::vector<FedCombo> combos;
    int multiplier;
    std::int64_t lastPoints;
    bool lastIsChain;
    int lastDataMultiplier;
};

// Builds combos from blocks that belong to no board, so a test can choose size and chain marks
// freely. The combos hold pointers into the feeder, which must therefore outlive them, as the kind
// must outlive the feeder.
class Feeder {
public:
    explicit Feeder(const BlockDefinition& kind) : kind_(kind) {}
    // Every block of the combo gets the same chain mark. Columns restart at 0 on each call, so
    // blocks of different combos share positions but remain separate objects.
    Grid::Combo Make(int entries, bool chainable) {
        Grid::Combo combo;
        for (int i = 0; i < entries; ++i) {
            Block& b = blocks_.emplace_back(i, 0);
            b.SetDefinition(&kind_, true);
            b.Chainable = chainable;
            combo.push_back(&b);
        }
        return combo;
    }

private:
    const BlockDefinition& kind_;
    // A deque keeps the addresses of its elements when it grows at the end; a vector could move
    // them and leave earlier combos with dangling pointers.
    std::deque<Block> blocks_;
};

TEST_F(DriverTest, PointsFollowTheMultiplierAndChains) {
    // A plain combo gives 100 plus 50 for each block above three, times the multiplier, which it
    // first raises by one. A chain raises it by two and gives 500 times the result whatever its
    // size: three plain combos and a chain of four reach 3 + 2 = 5, so 2500.
    const PointsCase cases[] = {
        {{{3, false}}, 1, 100, false, 1},
        {{{4, false}}, 1, 150, false, 1},
        {{{5, false}}, 1, 200, false, 1},
        {{{6, false}}, 1, 250, false, 1},
        {{{3, false}, {3, false}}, 2, 200, false, 2},
        {{{3, false}, {3, true}}, 3, 1500, true, 1},
        {{{3, false}, {3, false}, {3, false}, {4, true}}, 5, 2500, true, 1},
        {{{3, true}}, 1, 100, false, 1},  // the first combo of a window is never a chain
    };
    for (const PointsCase& c : cases) {
        // Each case gets a new driver, so no multiplier or chain count carries over from the case
        // before.
        GridScript& d = StartDriver(GridSettings(kinds.Picture({"......"})));
        Feeder feeder(kinds.normal[2]);
        ComboData last;
        d.OnCombo.Subscribe([&](GridScript&, const ComboData& data) { last = data; });
        std::int64_t before = 0;
        for (const FedCombo& f : c.combos) {
            // Overwritten before each combo, so after the loop it holds the score just before the
            // last one.
            before = d.Score();
            d.ComboDetected(feeder.Make(f.entries, f.chainable), 0, 1);
        }
        EXPECT_EQ(d.ComboMultiplier(), c.multiplier);
        EXPECT_EQ(d.Score() - before, c.lastPoints);
        EXPECT_EQ(last.isChain, c.lastIsChain);
        EXPECT_EQ(last.multiplier, c.lastDataMultiplier);
        EXPECT_EQ(last.blockCount, c.combos.back().entries);
    }
}

TEST_F(DriverTest, LastMoveIsClearedByTheLastComboOfABatch) {
    GridScript& d = StartDriver(kinds.Picture({"......", "BYGBYP"}));
    Feeder feeder(kinds.normal[0]);
    // The move has to succeed first, or the final check that LastMove is cleared would prove
    // nothing.
    ASSERT_TRUE(d.Move(d.TheGrid()->Get(0, 0), 1).success);
    // The last two arguments are the combo's index and the size of its batch. Index 0 of 2 keeps
    // the move; index 1 of 2 is the last and clears it.
    d.ComboDetected(feeder.Make(3, false), 0, 2);
    EXPECT_TRUE(d.LastMove().success);
    d.ComboDetected(feeder.Make(3, false), 1, 2);
    EXPECT_FALSE(d.LastMove().success);
    EXPECT_EQ(d.Score(), 100 + 200);
}

struct PowerCase {
    int entries;
    float gain;
};

TEST_F(DriverTest, PowerChargeGainsBySize) {
    const PowerCase cases[] = {{3, 0.04f}, {4, 0.0625f}, {5, 0.125f}, {6, 0.25f}, {7, 0.375f}};
    for (const PowerCase& c : cases) {
        GridScript& d = StartDriver(kinds.Picture({"......"}));
        d.enablePower = true;
        controller.multiplicator = 1.0f;
        d.AddPower(c.entries);
        EXPECT_NEAR(d.PowerCharge(), c.gain, 1e-6f) << c.entries;
        // The gain scales with the controller's factor and adds to what is there: for three blocks
        // 0.04 + 2 x 0.04 = 0.12, three times the single gain.
        controller.multiplicator = 2.0f;
        d.AddPower(c.entries);
        EXPECT_NEAR(d.PowerCharge(), 3 * c.gain, 1e-6f) << c.entries;
    }
}

TEST_F(DriverTest, FullGaugePlaysReadyOnceAndKeepsFilling) {
    GridScript& d = StartDriver(kinds.Picture({"......"}));
    d.enablePower = true;
    std::vector<int> directions;
    d.OnPowerChargeChanged.Subscribe(
        [&](GridScript&, PowerType, float, int direction) { directions.push_back(direction); });
    d.SetPowerCharge(0.98f);
    // 0.98 + 0.0625 = 1.0425: the charge is not capped at 1, and the next 0.04 still adds up. Only
    // the step across 1 plays the ready sound.
    d.AddPower(4);
    EXPECT_NEAR(d.PowerCharge(), 1.0425f, 1e-6f);
    d.AddPower(3);
    EXPECT_NEAR(d.PowerCharge(), 1.0825f, 1e-6f);
    EXPECT_EQ(audio.Count("power_ready"), 1);
    d.SetPowerCharge(0);
    // One event for each change, carrying its sign: the set to 0.98 and the two gains are 1, the
    // reset to 0 is -1.
    EXPECT_EQ(directions, (std::vector<int>{1, 1, 1, -1}));

    d.FreezePowerGain = true;
    d.AddPower(5);
    EXPECT_EQ(d.PowerCharge(), 0.0f);
    // Lifted again so that the next check depends on enablePower alone; either switch by itself
    // must block the gain.
    d.FreezePowerGain = false;
    d.enablePower = false;
    d.AddPower(5);
    EXPECT_EQ(d.PowerCharge(), 0.0f);
}

TEST_F(DriverTest, UsePowerNeedsAFullGaugeAndFreezesTheBoard) {
    GridScript& d = StartDriver(kinds.Picture({"......"}));
    d.SetPowerCharge(0.99f);
    EXPECT_FALSE(d.UsePower());
    d.SetPowerCharge(1.0f);
    // Even with a full gauge the controller can refuse the use. The refused tries are not counted,
    // so used is 1 at the end.
    controller.canUse = false;
    EXPECT_FALSE(d.UsePower());
    controller.canUse = true;
    EXPECT_TRUE(d.UsePower());
    EXPECT_EQ(controller.used, 1);
    EXPECT_FLOAT_EQ(d.TheGrid()->FrozenCooldown(), 3.0f);
}

TEST_F(DriverTest, FrozenCombosAreNotFoundAndLoseTheirChainMarks) {
    GridSettings s = kinds.Picture({"......", "YYY..."});
    GridScript& d = AddDriver(s);
    app.Tick();
    // Set before StartGrid, because the board already holds a finished Yellow row that would
    // otherwise be found.
    d.SetFreezeCombos(true);
    d.StartGrid();
    Ticks(8);  // resting blocks have become chainable
    ASSERT_EQ(d.TotalCombos(), 0);
    // Setting the same value again is not a no-op: it takes the chain marks off blocks that have
    // gained them since the first call.
    d.SetFreezeCombos(true);
    for (Block* b : d.TheGrid()->Map()) {
        if (b != nullptr) {
            EXPECT_FALSE(b->Chainable);
        }
    }
    Ticks(10);
    EXPECT_EQ(d.TotalCombos(), 0);
    d.SetFreezeCombos(false);
    // The Yellow row was never touched, so it is found as soon as the freeze is lifted.
    Ticks(2);
    EXPECT_EQ(d.TotalCombos(), 1);
}

TEST_F(DriverTest, AchievementsUnlockWithBigMultipliersAndChains) {
    GridScript& d = StartDriver(kinds.Picture({"......"}));
    d.enableAchievements = true;
    Feeder feeder(kinds.normal[0]);
    // Twenty plain combos take the multiplier from 1 to 20. Combo10 is reported each time from 10
    // to 20, eleven times, and the twentieth combo adds Combo20 after it.
    for (int i = 0; i < 20; ++i) {
        d.ComboDetected(feeder.Make(3, false), 0, 1);
    }
    EXPECT_EQ(controller.achievements,
              (std::vector<std::string>{"Combo10", "Combo10", "Combo10", "Combo10", "Combo10",
                                        "Combo10", "Combo10", "Combo10", "Combo10", "Combo10",
                                        "Combo10", "Combo20"}));
}

struct EmptyCase {
    std::vector<std::string_view> rows;
    int removing;  // blocks of row 0, from the left, put into removal
    int expected;
};

TEST_F(DriverTest, IsGridEmptyTellsWhetherACombosIsStillPossible) {
    // The cases give 0 for an empty field and 1 when a kind has three blocks, a block is being
    // removed or garbage is left. With too few blocks for a combo they give -1 for a single kind
    // and -2 for several.
    const EmptyCase cases[] = {
        {{"......", "......"}, 0, 0},  {{"......", "Y....."}, 1, 1},  {{"......", "BB...."}, 0, -1},
        {{"......", "BBG..."}, 0, -2}, {{"B.....", "G.B.B."}, 0, 1},  {{"......", "BBG..."}, 1, 1},
        {{"......", "XXX..."}, 0, 1},  {{"GB....", "BG.PVY"}, 0, -2},
    };
    for (const EmptyCase& c : cases) {
        std::vector<std::string_view> rows = c.rows;
        rows.push_back("--");
        // Six Pinks would make a combo possible in every case if the preview were counted.
        rows.push_back("PPPPPP");  // preview rows do not count
        // Picture takes an initializer list, so the rows are passed one by one, and each case must
        // have exactly two field rows.
        GridSettings s = kinds.Picture({rows[0], rows[1], rows[2], rows[3]});
        GridScript& d = AddDriver(s);
        app.Tick();
        for (int x = 0; x < c.removing; ++x) {
            d.TheGrid()->Get(x, 0)->EmptyWithAnimation(x, c.removing);
        }
        EXPECT_EQ(d.IsGridEmpty(), c.expected) << c.rows[0] << "/" << c.rows[1];
    }
}

TEST_F(DriverTest, LevelLayoutColumnsAreListedFromTheTop) {
    GridSettings s;
    s.height = 4;
    s.blocks = std::make_shared<std::vector<BlockDefinitionArray>>();
    BlockDefinitionArray first(5);
    first.b[0] = &kinds.normal[0];
    first.b[3] = &kinds.normal[1];
    first.b[4] = &kinds.normal[2];
    // An empty first column puts the filled one at x = 1, so the test also covers the column index
    // and the skipping of null entries.
    s.blocks->push_back(BlockDefinitionArray(4));
    s.blocks->push_back(first);
    const Grid::Layout layout = GridScript::ConvertLevelBlocks(s);
    // Entry j lies in row height - 1 - j: with height 4, entry 0 is row 3, entry 3 is row 0, and
    // entry 4 is preview row -1.
    const Grid::Layout expected = {
        {{1, 3}, &kinds.normal[0]}, {{1, 0}, &kinds.normal[1]}, {{1, -1}, &kinds.normal[2]}};
    EXPECT_EQ(layout, expected);
}

}  // namespace
}  // namespace Kel
