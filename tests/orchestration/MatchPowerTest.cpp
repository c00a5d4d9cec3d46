// The players' powers in a match: one object for the controller and the board, the gauge's start
// charge and the kind's charge factor.
#include <gtest/gtest.h>

#include <algorithm>

#include "orchestration/MatchFixture.h"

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

}  // namespace
}  // namespace Kel
