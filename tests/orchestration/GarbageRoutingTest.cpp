// Combos into garbage: widths by combo and garbage amount, and the rotation of targets.
#include <gtest/gtest.h>

#include <vector>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

struct WidthCase {
    int blockCount;
    int multiplier;
    bool isChain;
    GarbagesType type;
    int width;
    int count;
};

TEST(GarbageWidthTest, ComboSizeAndGarbageAmountDecideTheSend) {
    using G = GarbagesType;
    const WidthCase cases[] = {
        {3, 1, false, G::Normal, 0, 0}, {3, 2, false, G::Normal, 0, 0},
        {3, 3, false, G::Normal, 1, 1}, {3, 6, false, G::Normal, 1, 1},
        {4, 1, false, G::Normal, 1, 1}, {5, 1, false, G::Normal, 3, 1},
        {6, 1, false, G::Normal, 5, 1}, {9, 1, false, G::Normal, 5, 1},
        {3, 2, true, G::Normal, 6, 1},  {3, 1, false, G::Low, 1, 1},
        {5, 1, false, G::Low, 1, 1},    {6, 1, false, G::Low, 1, 2},
        {3, 2, true, G::Low, 1, 1},     {6, 1, false, G::None, 0, 0},
        {3, 2, true, G::None, 0, 0},
    };
    for (const WidthCase& c : cases) {
        const ComboData combo(c.blockCount, c.multiplier, c.isChain, {}, nullptr);
        const auto order = KelGameScript::GarbageFor(combo, c.type, 6);
        EXPECT_EQ(order.width, c.width)
            << c.blockCount << "x" << c.multiplier << " type " << static_cast<int>(c.type);
        EXPECT_EQ(order.count, c.count)
            << c.blockCount << "x" << c.multiplier << " type " << static_cast<int>(c.type);
    }
    // A chain sends the first board's full width, clamped to it.
    EXPECT_EQ(KelGameScript::GarbageFor(ComboData(3, 2, true, {}, nullptr), GarbagesType::Normal, 8)
                  .width,
              8);
}

TEST(GarbageTargetTest, TwoPlayersAlwaysHitTheOtherAndThreeAlternate) {
    int last = -1;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(KelGameScript::NextGarbageTarget(0, last, {false, false}), 1);
    }
    last = -1;
    std::vector<int> targets;
    for (int i = 0; i < 4; ++i) {
        targets.push_back(KelGameScript::NextGarbageTarget(0, last, {false, false, false}));
    }
    EXPECT_EQ(targets, (std::vector<int>{1, 2, 1, 2}));

    // Player 2 of three: 0 and 1 in turn; once 1 is over, always 0; alone, nothing.
    last = -1;
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {false, false, false}), 0);
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {false, false, false}), 1);
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {false, true, false}), 0);
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {false, true, false}), 0);
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {true, true, false}), -1);
}

TEST_F(MatchTest, CombosOnABoardSendGarbageToTheOpponent) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local()});
    app.RunTicks(KelGameScript::START_COUNTDOWN * 60 + 1);
    GridScript& board0 = game.Board(0);
    board0.OnCombo.Raise(board0, ComboData(5, 1, false, {}, &kinds.normal[0]));
    board0.OnCombo.Raise(board0, ComboData(3, 1, false, {}, &kinds.normal[0]));
    GridScript& board1 = game.Board(1);
    board1.OnCombo.Raise(board1, ComboData(4, 2, true, {}, &kinds.normal[1]));
    ASSERT_EQ(garbage.size(), 2u);
    EXPECT_EQ(garbage[0].sender, 0);
    EXPECT_EQ(garbage[0].target, 1);
    EXPECT_EQ(garbage[0].width, 3);
    EXPECT_EQ(garbage[1].target, 0);
    EXPECT_EQ(garbage[1].width, 6);
    EXPECT_TRUE(garbage[1].isChain);
    // The garbage lands in the target's queue after its flight.
    app.RunTicks(static_cast<int>(GridScript::GARBAGE_FLIGHT_TIME * 60) + 2);
    EXPECT_FALSE(board1.Garbages().empty());
}

TEST_F(MatchTest, NoGarbageWithNoneOrInAMatchOfOnePlayer) {
    KelGameScript& versus = Open(GameMode::Versus, {Local(), Local()},
                                 [](GameSettings& s) { s.garbagesType = GarbagesType::None; });
    versus.Board(0).OnCombo.Raise(versus.Board(0), ComboData(6, 1, false, {}, nullptr));
    versus.Board(0).OnCombo.Raise(versus.Board(0), ComboData(3, 2, true, {}, nullptr));
    EXPECT_TRUE(garbage.empty());

    KelGameScript& single = Open(GameMode::ScoreAttack, {Local()});
    single.Board(0).OnCombo.Raise(single.Board(0), ComboData(6, 1, false, {}, nullptr));
    EXPECT_TRUE(garbage.empty());
}

}  // namespace
}  // namespace Kel
