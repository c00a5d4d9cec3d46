// The power kinds: which can be made, their charge factor, their sound and their reach.
#include "powers/Power.h"

#include <gtest/gtest.h>

#include "board/BoardPicture.h"
#include "match/GridScript.h"

namespace Kel {
namespace {

TEST(PowerTest, EveryKindCarriesItsFactorSoundAndReach) {
    struct Case {
        PowerType type;
        float chargeMultiplicator;
        const char* sound;
        bool reachesOpponents;
    };
    const Case cases[] = {
        {PowerType::Bomb, 1.0f, "power_bomb", false},
        {PowerType::TimeFreeze, 1.0f, "power_timefreeze", false},
        {PowerType::Simplificator, 1.3f, "power_simplificator", false},
        {PowerType::GarbageBreaker, 0.75f, "power_garbagebreaker", false},
        {PowerType::LineHider, 1.1f, "power_linehider", true},
        {PowerType::RareBlockSpawner, 1.15f, "power_rareblockspawner", true},
    };
    TestKinds kinds;
    Grid grid(Vec2{}, 6, 10, 2, kinds, {}, 1, kinds.global);
    GridScript board;
    for (const Case& c : cases) {
        const auto power = Power::Create(c.type);
        ASSERT_NE(power, nullptr) << Power::NameOf(c.type);
        EXPECT_EQ(power->Type(), c.type);
        EXPECT_FLOAT_EQ(power->ChargeMultiplicator(), c.chargeMultiplicator) << c.sound;
        EXPECT_EQ(power->Sound(), c.sound);
        EXPECT_EQ(power->CanUseOnOpponent(board, grid), c.reachesOpponents) << c.sound;
        // Without the kind's effect the full gauge is not released.
        EXPECT_FALSE(power->CanUsePower(board, grid)) << c.sound;
    }
}

TEST(PowerTest, NoneMakesNoPowerAndUnknownKindsAreReported) {
    LogCapture log;
    EXPECT_EQ(Power::Create(PowerType::None), nullptr);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(Power::Create(PowerType::UNUSED), nullptr);
    EXPECT_EQ(Power::Create(static_cast<PowerType>(42)), nullptr);
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"ERROR|Unknown power UNUSED", "ERROR|Unknown power 42"}));
}

}  // namespace
}  // namespace Kel
