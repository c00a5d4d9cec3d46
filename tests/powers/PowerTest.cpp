// The power kinds: which can be made, their charge factor, sound and reach, when they may be
// released, and the colours the simplificator keeps and the spawner drops.
#include "powers/Power.h"

#include <gtest/gtest.h>

#include "board/BoardPicture.h"
#include "match/GridScript.h"
#include "powers/PowerRareBlockSpawner.h"
#include "powers/PowerSimplificator.h"

namespace Kel {
namespace {

TEST(PowerTest, EveryKindCarriesItsFactorSoundReachAndReleaseTest) {
    struct Case {
        PowerType type;
        float chargeMultiplicator;
        const char* sound;
        bool reachesOpponents;
        // Released on a board with only garbage beside an empty leftmost column, and on one
        // with a block in that column and no garbage.
        bool releasedBesideGarbage;
        bool releasedOnBlocks;
    };
    const Case cases[] = {
        {PowerType::Bomb, 1.0f, "power_bomb", false, false, true},
        {PowerType::TimeFreeze, 1.0f, "power_timefreeze", false, false, true},
        {PowerType::Simplificator, 1.3f, "power_simplificator", false, false, true},
        {PowerType::GarbageBreaker, 0.75f, "power_garbagebreaker", false, true, false},
        {PowerType::LineHider, 1.1f, "power_linehider", true, false, true},
        {PowerType::RareBlockSpawner, 1.15f, "power_rareblockspawner", true, false, true},
    };
    PictureKinds kinds;
    const auto besideGarbage = MakeGrid(kinds, {"......", ".XXX..", "..GYB."});
    const auto onBlocks = MakeGrid(kinds, {"......", "......", "B....."});
    GridScript board;
    for (const Case& c : cases) {
        const auto power = Power::Create(c.type);
        ASSERT_NE(power, nullptr) << Power::NameOf(c.type);
        EXPECT_EQ(power->Type(), c.type);
        EXPECT_EQ(Power::FromName(Power::NameOf(c.type)), c.type);
        EXPECT_FLOAT_EQ(power->ChargeMultiplicator(), c.chargeMultiplicator) << c.sound;
        EXPECT_EQ(power->Sound(), c.sound);
        EXPECT_EQ(power->CanUseOnOpponent(board, *onBlocks), c.reachesOpponents) << c.sound;
        EXPECT_EQ(power->CanUsePower(board, *besideGarbage), c.releasedBesideGarbage) << c.sound;
        EXPECT_EQ(power->CanUsePower(board, *onBlocks), c.releasedOnBlocks) << c.sound;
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
    EXPECT_EQ(Power::FromName("UNUSED"), std::nullopt);
    EXPECT_EQ(Power::FromName("bomb"), std::nullopt);
}

TEST(PowerTest, TheSimplificatorDropsTheMostFrequentColourTheLastMetOnATie) {
    struct Case {
        std::initializer_list<std::string_view> picture;
        std::string kept;
    };
    // Columns are read from the left, each from the bottom; garbage is not a colour.
    const Case cases[] = {
        // 5 Blue, 9 Green, 9 Yellow, met in that order: the second of the two nines goes.
        {{"YBGYY.", "GYGGYY", "GGYYGB", "BBGBGY"}, "BG"},
        // Green is the most frequent.
        {{"G.....", "GG..Y.", "BGYXXX"}, "BY"},
        // Two colours or one: one is kept, and nothing will be recoloured.
        {{"......", "BGG..."}, "B"},
        {{"......", "BB...."}, "B"},
        {{"......", "XXX..."}, ""},
    };
    PictureKinds kinds;
    for (const Case& c : cases) {
        const auto grid = MakeGrid(kinds, c.picture);
        std::string kept;
        for (const BlockDefinition* kind : PowerSimplificator::KeptKinds(*grid)) {
            kept += kind->name[0];
        }
        EXPECT_EQ(kept, c.kept) << *c.picture.begin();
    }
}

TEST(PowerTest, TheSpawnerDropsTheKindThatIsDealtLast) {
    PictureKinds kinds;
    kinds.normal[2].minLevel = 20;
    kinds.normal[4].minLevel = 40;
    kinds.normal[3].minLevel = 40;
    // The highest start level, the first in the bank's order on a tie; width plays no part.
    kinds.normal[3].minWidth = 8;
    EXPECT_EQ(PowerRareBlockSpawner::RareKind(kinds), &kinds.normal[3]);
    kinds.dealt.clear();
    EXPECT_EQ(PowerRareBlockSpawner::RareKind(kinds), nullptr);
}

}  // namespace
}  // namespace Kel
