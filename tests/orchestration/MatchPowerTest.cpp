// The players' powers in a match: one object for the controller and the board, the gauge's start
// charge and the kind's charge factor, the waits of each kind, and the protocol of a use: a
// second release while one runs, a board or a target that ends meanwhile, and the gauge's gain.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "orchestration/MatchFixture.h"
#include "powers/PowerBomb.h"
#include "powers/PowerTimeFreeze.h"

namespace Kel {
namespace {

TEST_F(MatchTest, APlayersPowerIsOneObjectThatStartsItsGaugeAtAThirdAndChargesByItsFactor) {
    Player breaker = Local();
    breaker.power = PowerType::GarbageBreaker;
    Player unknown = Local();
    unknown.power = PowerType::UNUSED;
    KelGameScript& game = Open(GameMode::Versus, {breaker, Local(), unknown});

    PlayerScript& first = *game.Players()[0];
    GridScript& board = game.Board(0);
    ASSERT_NE(first.power, nullptr);
    EXPECT_EQ(board.CarriedPower(), first.power);
    EXPECT_EQ(board.CarriedPower()->Type(), PowerType::GarbageBreaker);
    // The controller listens to that very object.
    EXPECT_TRUE(static_cast<Power*>(first.power)->OnPowerUsed.HasListeners());
    EXPECT_FLOAT_EQ(board.PowerCharge(), KelGameScript::POWER_START_CHARGE);
    board.AddPower(4);
    EXPECT_FLOAT_EQ(board.PowerCharge(), KelGameScript::POWER_START_CHARGE + 0.0625f * 0.75f);

    // No power: no start charge and no gain; a kind that cannot be made is no power.
    for (const int i : {1, 2}) {
        GridScript& other = game.Board(i);
        EXPECT_EQ(other.CarriedPower(), nullptr) << i;
        other.AddPower(6);
        EXPECT_EQ(other.PowerCharge(), 0.0f) << i;
    }
    EXPECT_NE(std::ranges::find(errorLog, "Unknown power UNUSED"), errorLog.end());
}

// A versus of two still boards, the first carrying `power`, played until its countdown is over;
// the uses and ends are stamped with the ticks run since Release.
class PowerUseTest : public MatchTest {
protected:
    struct Stamped {
        int tick;
        KelGameScript::PowerEnd end;
    };

    KelGameScript& Versus(PowerType power) {
        Player user = Local();
        user.power = power;
        KelGameScript& game = Open(GameMode::Versus, {user, Local()});
        EXPECT_GE(TicksUntil(
                      [&] { return game.StartCountdown() <= 0 && !game.Board(0).IsPaused(); }, 600),
                  0);
        game.OnPowerUse.Subscribe(
            [this](const KelGameScript::PowerUse& u) { uses.emplace_back(ticks, u); });
        game.OnPowerEnd.Subscribe([this](const KelGameScript::PowerEnd& e) {
            ends.push_back({ticks, e});
        });
        return game;
    }
    // A full gauge released on the first board.
    bool Release(KelGameScript& game) {
        game.Board(0).SetPowerCharge(1);
        ticks = 0;
        return game.Board(0).UsePower();
    }
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            ++ticks;
            app.Tick();
        }
    }
    std::optional<int> EndTick(int target) const {
        for (const Stamped& s : ends) {
            if (s.end.target == target) {
                return s.tick;
            }
        }
        return std::nullopt;
    }

    int ticks = 0;
    std::vector<std::pair<int, KelGameScript::PowerUse>> uses;
    std::vector<Stamped> ends;
};

TEST_F(PowerUseTest, EachKindWaitsItsExactTimeAndFreesTheGaugeThreeSecondsAfter) {
    struct Case {
        PowerType type;
        int used;
        int ended;
        // The side effect's end on the opponent; none for the kinds that keep to their board.
        std::optional<int> sideEnded;
    };
    const Case cases[] = {
        // Three rows of six cells, a tick each, and two ticks after each row.
        {PowerType::Bomb, 24, 24, std::nullopt},
        // Five seconds frozen, a quarter of a second after the thaw.
        {PowerType::TimeFreeze, 0, 315, std::nullopt},
        // A second's flight, then four blocks 0.2 s apart, and a frame.
        {PowerType::RareBlockSpawner, 0, 1, 109},
    };
    for (const Case& c : cases) {
        uses.clear();
        ends.clear();
        KelGameScript& game = Versus(c.type);
        GridScript& board = game.Board(0);
        ASSERT_TRUE(Release(game)) << Power::NameOf(c.type);
        EXPECT_TRUE(board.FreezePowerGain);
        Run(c.sideEnded.value_or(c.ended) + 1);
        ASSERT_EQ(uses.size(), 1u) << Power::NameOf(c.type);
        EXPECT_EQ(uses[0].first, c.used) << Power::NameOf(c.type);
        EXPECT_EQ(EndTick(-1), c.ended) << Power::NameOf(c.type);
        EXPECT_EQ(EndTick(1), c.sideEnded) << Power::NameOf(c.type);
        EXPECT_EQ(uses[0].second.targets, c.sideEnded ? std::vector<int>{1} : std::vector<int>{})
            << Power::NameOf(c.type);
        // The gauge charges again three seconds after the end, to the tick.
        Run(c.ended + 179 - ticks);
        EXPECT_TRUE(board.FreezePowerGain) << Power::NameOf(c.type);
        Run(1);
        EXPECT_FALSE(board.FreezePowerGain) << Power::NameOf(c.type);
    }
}

TEST_F(PowerUseTest, TheBombPassesOnTheKindsItClearedInTheOrderItClearedThem) {
    Player user = Local();
    user.power = PowerType::Bomb;
    // Garbage is no block to destroy: the bomb clears rows 1 and 2 only.
    user.gridSettings = kinds.Picture({"......", "BGYPVB", "VBGYPV", "XXXXXX"});
    KelGameScript& game = Open(GameMode::Versus, {user, Local()});
    ASSERT_GE(TicksUntil([&] { return game.StartCountdown() <= 0; }, 600), 0);
    std::string cleared;
    static_cast<Power*>(game.Players()[0]->power)
        ->OnPowerUsed.Subscribe([&](Power&, const PowerUseParams& param) {
            for (const BlockDefinition* kind : param.defs) {
                cleared += kind->name[0];
            }
        });
    ASSERT_TRUE(Release(game));
    Run(PowerBomb::ROWS * 8);
    EXPECT_EQ(cleared, "VBGYPVBGYPVB");
    EXPECT_TRUE(game.Board(0).TheGrid()->Get(0, 0)->IsGarbage());
}

TEST_F(PowerUseTest, ASideEffectReachesEveryOpponentStillInTheMatch) {
    Player user = Local();
    user.power = PowerType::LineHider;
    KelGameScript& game = Open(GameMode::Versus, {Local(), user, Local(), Local()});
    ASSERT_GE(TicksUntil([&] { return game.StartCountdown() <= 0; }, 600), 0);
    game.OnPowerUse.Subscribe(
        [this](const KelGameScript::PowerUse& u) { uses.emplace_back(ticks, u); });
    Lose(game.Board(2));
    game.Board(1).SetPowerCharge(1);
    ASSERT_TRUE(game.Board(1).UsePower());
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].second.player, 1);
    EXPECT_EQ(uses[0].second.targets, (std::vector<int>{0, 3}));
}

TEST_F(PowerUseTest, TheTimeFreezeHoldsTheBoardAndItsGarbageForFiveSeconds) {
    KelGameScript& game = Versus(PowerType::TimeFreeze);
    GridScript& board = game.Board(0);
    ASSERT_TRUE(Release(game));
    EXPECT_TRUE(board.FreezeCombos());
    EXPECT_FLOAT_EQ(board.GarbageCooldownSpeed(), PowerTimeFreeze::GARBAGE_SPEED);
    EXPECT_GT(board.TheGrid()->FrozenCooldown(), 90.0f);
    Run(299);
    EXPECT_TRUE(board.FreezeCombos());
    Run(1);
    EXPECT_FALSE(board.FreezeCombos());
    EXPECT_FLOAT_EQ(board.GarbageCooldownSpeed(), 1.0f);
    EXPECT_FALSE(board.TheGrid()->IsFrozen());
}

TEST_F(PowerUseTest, APauseHoldsAUseAtWork) {
    KelGameScript& game = Versus(PowerType::TimeFreeze);
    ASSERT_TRUE(Release(game));
    Run(100);
    game.SetPause(true);
    Run(120);
    game.SetPause(false);
    Run(300);
    EXPECT_EQ(EndTick(-1), 315 + 120);
}

TEST_F(PowerUseTest, ASecondReleaseWhileOneRunsFindsTheGaugeEmpty) {
    KelGameScript& game = Versus(PowerType::Bomb);
    GridScript& board = game.Board(0);
    ASSERT_TRUE(Release(game));
    EXPECT_EQ(board.PowerCharge(), 0.0f);
    Run(5);
    EXPECT_FALSE(board.UsePower());
    // Combos do not charge it while the use runs.
    board.AddPower(7);
    EXPECT_EQ(board.PowerCharge(), 0.0f);
    Run(30);
    EXPECT_EQ(uses.size(), 1u);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PowerUseTest, TheChargeGoesPastFullAndAUseEmptiesAllOfIt) {
    KelGameScript& game = Versus(PowerType::Bomb);
    GridScript& board = game.Board(0);
    board.SetPowerCharge(0.98f);
    board.AddPower(4);
    EXPECT_FLOAT_EQ(board.PowerCharge(), 1.0425f);
    board.AddPower(7);
    EXPECT_FLOAT_EQ(board.PowerCharge(), 1.4175f);
    ASSERT_TRUE(board.UsePower());
    EXPECT_EQ(board.PowerCharge(), 0.0f);
}

TEST_F(PowerUseTest, ABoardThatEndsDuringItsUseKeepsTheRestOfItsRowsAndTheUseEnds) {
    KelGameScript& game = Versus(PowerType::Bomb);
    GridScript& board = game.Board(0);
    Grid& grid = *board.TheGrid();
    const auto filled = [&](int y) {
        int n = 0;
        for (int x = 0; x < grid.width; ++x) {
            const Block* b = grid.Get(x, y);
            n += b != nullptr && !b->IsEmpty() && !b->IsBeingRemoved() ? 1 : 0;
        }
        return n;
    };
    ASSERT_EQ(filled(1), grid.width);
    ASSERT_TRUE(Release(game));
    // Row 0 is on its way out when the board loses.
    Run(7);
    board.SetGameOver();
    Run(60);
    EXPECT_EQ(filled(1), grid.width);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(EndTick(-1), 8);
}

TEST_F(PowerUseTest, AnOpponentThatEndsTakesNoMoreOfTheSideEffect) {
    struct Case {
        PowerType type;
        // The opponent loses this many ticks after the release: during the flight, or on
        // the way through its board.
        int lossAt;
        int sideEnded;
        // Cells hidden before the loss: from the side effect's first tick, one at once and
        // one at the end of every frame.
        int hidden;
    };
    const Case cases[] = {
        {PowerType::LineHider, 30, 60, 0},
        {PowerType::LineHider, 62, 63, 4},
        {PowerType::RareBlockSpawner, 30, 60, 0},
        {PowerType::RareBlockSpawner, 65, 67, 0},
    };
    for (const Case& c : cases) {
        uses.clear();
        ends.clear();
        KelGameScript& game = Versus(c.type);
        GridScript& target = game.Board(1);
        ASSERT_TRUE(Release(game));
        Run(c.lossAt);
        target.SetGameOver();
        Run(120);
        EXPECT_EQ(EndTick(1), c.sideEnded) << Power::NameOf(c.type) << " " << c.lossAt;
        int hidden = 0;
        for (int x = 0; x < target.TheGrid()->width; ++x) {
            for (int y = -target.TheGrid()->previewLines; y < target.TheGrid()->height; ++y) {
                const BlockView* view = target.Get(x, y);
                hidden += view != nullptr && view->IsHidden() ? 1 : 0;
            }
        }
        EXPECT_EQ(hidden, c.hidden) << Power::NameOf(c.type) << " " << c.lossAt;
    }
}

}  // namespace
}  // namespace Kel
