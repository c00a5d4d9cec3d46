/*
 * Checks that equal seeds give equal draws, that debug mode logs seeds and draws, that weighted
 * picks follow their weights, and that block picking uses the source it is handed. Fixed seeds
 * make the runs repeatable, and a second generator with the same seed reveals whether a number was
 * taken from the first.
 */
#include "board/GameRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardPicture.h"
#include "board/IBlockFactory.h"

namespace Kel {
namespace {

TEST(GameRandom, SameSeedSameDrawsAndReseedingRestarts) {
    GameRandom a(77), b(77);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Range(0, 100));
        EXPECT_EQ(first.back(), b.Range(0, 100));
    }
    a.SetSeed(77);
    EXPECT_EQ(a.Range(0, 100), first[0]);
    EXPECT_EQ(a.Seed(), 77);
    const float f = a.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LT(f, 3.0f);
}

TEST(GameRandom, DebugLogsEverySeedAndDraw) {
    GameRandom random(1);
    LogCapture log;
    random.Range(0, 6);
    // Debug is still off, so this draw leaves no message; the exact count of two below covers only
    // what follows the switch.
    EXPECT_TRUE(log.messages.empty());
    random.debug = true;
    random.SetSeed(5);
    const int drawn = random.Range(0, 6);
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0], "DEBUG|RANDOM seed = 5");
    EXPECT_EQ(log.messages[1], "DEBUG|RANDOM Range(0,6)=" + std::to_string(drawn));
}

TEST(GameRandom, RandomProbabilityFollowsTheWeights) {
    GameRandom random(3);
    const std::array<std::pair<int, char>, 3> table{{{0, 'a'}, {3, 'b'}, {1, 'c'}}};
    int b = 0, c = 0;
    for (int i = 0; i < 400; ++i) {
        const auto value = random.RandomProbability<char>(table);
        ASSERT_TRUE(value.has_value());
        EXPECT_NE(*value, 'a');
        (*value == 'b' ? b : c) += 1;
    }
    // Weights 3 and 1 make about 300 b and 100 c likely in 400 draws, so asking for more than
    // twice as many leaves room for chance.
    EXPECT_GT(b, 2 * c);
    const std::array<std::pair<int, char>, 1> weightless{{{0, 'a'}}};
    EXPECT_FALSE(random.RandomProbability<char>(weightless).has_value());
}

TEST(IBlockFactory, PickNormalSkipsExcludedKindsAndDrawsFromTheGivenSource) {
    BlockDefinition blue, green;
    const std::array<const BlockDefinition*, 2> allowed{&blue, &green};
    const std::array<const BlockDefinition*, 1> noBlue{&blue};
    Random global(1);
    GameRandom seeded(1);
    // The seeded source draws; the global one is left alone.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(IBlockFactory::PickNormal(allowed, noBlue, &seeded, global), &green);
    }
    EXPECT_EQ(IBlockFactory::PickNormal(allowed, allowed, &seeded, global), nullptr);
    // The same seed gives the same next number only if the picks above, the fruitless one
    // included, drew nothing from global.
    EXPECT_EQ(global.NextUInt(), Random(1).NextUInt());
    // Without a seeded source the global one draws.
    Random before(1);
    Random drawn(1);
    IBlockFactory::PickNormal(allowed, {}, nullptr, drawn);
    EXPECT_NE(drawn.NextUInt(), before.NextUInt());
}

}  // namespace
}  // namespace Kel
