// Combos into garbage: widths by combo and garbage amount, and the rotation of targets.
#include <gtest/gtest.h>

#include <vector>

#include "orchestration/MatchFixture.h"

namespace Kel {
namespace {

// Checks how a combo becomes garbage for an opponent, from the bare rules up to whole matches. The
// first tests call the static functions with tables: GarbageFor turns a combo into a width and a
// count, and NextGarbageTarget picks the seat, keeping its place in a variable of the caller. The
// match tests then watch events, either raised by hand on a board or coming from computer players.
// A piece is sent at once but stored on the target only after its flight, so these tests run on
// for that time before they look at what arrived.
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
    // With Normal, three blocks send nothing until the multiplier reaches 3, then width 1; four,
    // five and six blocks send widths 1, 3 and 5, and nine still send 5. A chain sends the full
    // width of 6. Low keeps the width at 1 and gives two pieces for six blocks instead. None sends
    // nothing, even for a chain.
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
    // NextGarbageTarget reads and updates this variable, so it must be kept between calls of one
    // sender; -1 means that nobody has been hit yet.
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
    // With no living opponent the result is -1, which is not a seat and must not be used as an
    // index.
    EXPECT_EQ(KelGameScript::NextGarbageTarget(2, last, {true, true, false}), -1);
}

TEST(GarbageTargetTest, EverySeatReachesEveryLivingOpponentInTurn) {
    struct Case {
        int sender;
        std::vector<bool> isOver;
        std::vector<int> targets;
    };
    // With last at -1 the round starts at the seat after the sender, so sender 1 of four hits 2
    // first, not 0. In the fifth case seat 1 is over: sender 0 goes to 2, then 3, then past itself
    // and seat 1 back to 2.
    const Case cases[] = {
        // The last seat's turn comes round to itself: it passes to the first seat.
        {3, {false, false, false, false}, {0, 1, 2, 0, 1, 2}},
        {2, {false, false, false}, {0, 1, 0, 1}},
        {1, {false, false, false, false}, {2, 3, 0, 2, 3, 0}},
        // A turn that lands on a board that is over goes to the next living one.
        {2, {false, false, false, true}, {0, 1, 0, 1}},
        {0, {false, true, false, false}, {2, 3, 2, 3}},
        {3, {false, true, true, false}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        int last = -1;
        std::vector<int> targets;
        // The length of the expected list decides how many turns are played.
        for (std::size_t i = 0; i < c.targets.size(); ++i) {
            targets.push_back(KelGameScript::NextGarbageTarget(c.sender, last, c.isOver));
        }
        EXPECT_EQ(targets, c.targets) << "sender " << c.sender;
    }
}

TEST_F(MatchTest, AFourPlayerVersusSendsEveryGarbageToALivingOpponent) {
    // These counters run on over all seeds, so the checks inside the loop compare totals so far,
    // not single matches.
    int due = 0;
    int received = 0;
    int badTargets = 0;
    int bySeat[4] = {};
    for (const int seed : {1, 2, 3, 4}) {
        garbage.clear();
        // A result left from the previous seed would end the wait below at once, before the new
        // match is played.
        results.clear();
        KelGameScript& game = OpenMatch(app, GameMode::Versus,
                                        {Computer(0), Computer(1), Computer(2), Computer(3)}, seed);
        const int fullWidth = game.Settings().players.front().gridSettings.width;
        // The subscriptions end with each pass of the loop. Their handlers refer to game and
        // fullWidth of that pass and must not outlive them.
        std::vector<ScopedSubscription> watch;
        for (int i = 0; i < 4; ++i) {
            GridScript& board = game.Board(i);
            // Subscribed after the controller's handler, which has sent the combo's garbage.
            watch.emplace_back(board.OnCombo, [&](GridScript&, const ComboData& combo) {
                due += KelGameScript::GarbageFor(combo, GarbagesType::Normal, fullWidth).count;
            });
            watch.emplace_back(board.OnGarbageStored, [&](const GarbageStored&) { ++received; });
        }
        watch.emplace_back(game.OnGarbageSent, [&](const KelGameScript::GarbageSent& g) {
            // Whether the target is alive has to be read at the moment of sending, as it may lose
            // later in the match.
            const bool alive = !game.Players()[static_cast<std::size_t>(g.target)]->player.gameOver;
            badTargets += g.target == g.sender || !alive ? 1 : 0;
            ++bySeat[g.sender];
        });
        // The limit is twenty minutes of game time; a match without a result by then fails the
        // test.
        ASSERT_GE(TicksUntil([&] { return !results.empty(); }, 20 * 60 * Engine::TICKS_PER_SECOND),
                  0);
        // The last pieces land after their flight.
        app.RunTicks(static_cast<int>(GridScript::GARBAGE_FLIGHT_TIME * Engine::TICKS_PER_SECOND) +
                     2);
        EXPECT_EQ(received, due) << "seed " << seed;
    }
    int sent = 0;
    for (const int n : bySeat) {
        sent += n;
    }
    // Under Normal a combo owes one piece or none, so the number of sends must equal the number of
    // pieces due.
    EXPECT_EQ(sent, due);
    EXPECT_EQ(badTargets, 0);
    // Enough sends from the last seat to go round its three opponents.
    EXPECT_GE(bySeat[3], 4);
}

TEST_F(MatchTest, CombosOnABoardSendGarbageToTheOpponent) {
    KelGameScript& game = Open(GameMode::Versus, {Local(), Local()});
    // Runs one tick past the start countdown, so the combos are raised in a match that is under
    // way.
    app.RunTicks(KelGameScript::START_COUNTDOWN * 60 + 1);
    GridScript& board0 = game.Board(0);
    // Raising the event directly skips the matching of blocks, so size, multiplier and chain flag
    // can be chosen. Five blocks give width 3, and the three blocks that follow send nothing,
    // which leaves two entries in the list.
    board0.OnCombo.Raise(board0, ComboData(5, 1, false, {}, &kinds.normal[0]));
    board0.OnCombo.Raise(board0, ComboData(3, 1, false, {}, &kinds.normal[0]));
    GridScript& board1 = game.Board(1);
    // The chain flag outweighs the size: four blocks alone would send width 1, the chain sends the
    // full 6.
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
    // Six blocks and a chain would send widths 5 and 6 under Normal, so an empty list here is due
    // to the None setting.
    versus.Board(0).OnCombo.Raise(versus.Board(0), ComboData(6, 1, false, {}, nullptr));
    versus.Board(0).OnCombo.Raise(versus.Board(0), ComboData(3, 2, true, {}, nullptr));
    EXPECT_TRUE(garbage.empty());

    KelGameScript& single = Open(GameMode::ScoreAttack, {Local()});
    // The same six blocks with garbage not switched off: nothing is sent, because a single player
    // has no opponent to hit.
    single.Board(0).OnCombo.Raise(single.Board(0), ComboData(6, 1, false, {}, nullptr));
    EXPECT_TRUE(garbage.empty());
}

}  // namespace
}  // namespace Kel
