// The computer opponent on a real board driver, headless: its start delay, the pace of its swaps,
// the fallback to the neighbour, speed-up bursts on a low stack and none near the top, playing
// something after too many idle decisions, its power, and the objective bonus that must not leak
// into the shared preset.
#include "players/AIPlayerScript.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/Time.h"
#include "match/DriverFixture.h"
#include "players/DifficultySettings.h"

namespace Kel {
namespace {

// Settings that leave nothing to chance: the best plan is always taken, no random speed-up, no
// low-stack rule, every first swap searched, and think pauses of exactly one second.
AISettings Plain(int maxDepth = 1) {
    AISettings s;
    s.maxDepth = maxDepth;
    s.pickNotTheBestProbability = 0;
    s.speedUpWhenNoComboProbability = 0;
    s.minLinesBeforeSpeed = 0;
    s.timeThinkMin = 1.0f;
    s.timeThinkMax = 1.0f;
    s.movesLimits = {0, 12};
    return s;
}

struct Swap {
    std::int64_t frame;
    MoveResult result;  // block1 is the block that was moved
};

class AIPlayerTest : public DriverTest {
protected:
    // An opponent with these settings on a board drawn by the picture, created before its board
    // as the match does, both started; frames count from the board's start.
    AIPlayerScript& Play(const AISettings& s, GridSettings board) {
        difficulty.aiSettings = s;
        Engine::Node& root = app.Scenes().ActiveScene()->Root();
        ai = &root.CreateChild("Player").AddBehaviour<AIPlayerScript>(random);
        ai->player.type = PlayerType::AI;
        ai->player.difficultySettings = &difficulty;
        driver = &AddDriver(std::move(board));
        ai->grid = driver;
        moves = ScopedSubscription(driver->OnMove, [this](GridScript& d, Vec2, int) {
            swaps.push_back({Frame(), d.LastMove()});
        });
        app.Tick();
        driver->StartGrid();
        startFrame = Engine::Time::Current().frameCount;
        return *ai;
    }
    std::int64_t Frame() const { return Engine::Time::Current().frameCount - startFrame; }
    // Ticks until the opponent shows its cursor; the frame it did, or -1.
    std::int64_t CursorFrame(int maxTicks) {
        return TicksUntil([this] { return ai->IsCursorShown(); }, maxTicks) < 0 ? -1 : Frame();
    }

    Random random{42};
    DifficultySettings difficulty;
    AIPlayerScript* ai = nullptr;
    GridScript* driver = nullptr;
    std::vector<Swap> swaps;
    ScopedSubscription moves;
    std::int64_t startFrame = 0;
};

// One swap (G right) makes a row of three blues.
GridSettings OneSwapBoard(const TestKinds& kinds) {
    return kinds.Picture({"......", "......", "......", "......", "BBGB.."});
}

TEST_F(AIPlayerTest, WaitsTwoSecondsThenSwapsAQuarterSecondAfterItsCursor) {
    Play(Plain(), OneSwapBoard(kinds));
    Block* planned = driver->Get(2, 0)->GetBlock();

    Ticks(Seconds(2.0f));
    EXPECT_TRUE(swaps.empty());
    EXPECT_FALSE(ai->IsCursorShown());

    // It decides in the frame after the delay and plays in the next.
    const std::int64_t cursor = CursorFrame(5);
    EXPECT_EQ(cursor, Seconds(2.0f) + 2);
    EXPECT_TRUE(swaps.empty());
    ASSERT_EQ(ai->cursors.size(), 1u);
    const CursorScript& shown = *ai->cursors.begin()->second;
    EXPECT_TRUE(shown.showCursor);
    EXPECT_EQ(shown.Target(), driver->Get(2, 0));

    Ticks(Seconds(0.25f));
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].frame, cursor + Seconds(0.25f));
    EXPECT_EQ(swaps[0].result.block1, planned);
    EXPECT_EQ(swaps[0].result.position2.x, 3.0f);
    EXPECT_GT(TicksUntil([this] { return driver->TotalCombos() > 0; }), -1);
}

TEST_F(AIPlayerTest, CountsItsDelaysOnBoardTime) {
    Play(Plain(), OneSwapBoard(kinds));
    // A board running at half speed (a slow-motion ending) doubles every delay.
    driver->SetScaleTime(0.5f);

    const std::int64_t cursor = CursorFrame(Seconds(4.0f) + 5);
    EXPECT_EQ(cursor, Seconds(4.0f) + 2);
    Ticks(Seconds(0.5f));
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].frame, cursor + Seconds(0.5f));
}

TEST_F(AIPlayerTest, DoesNothingOnceItsBoardIsOver) {
    Play(Plain(), OneSwapBoard(kinds));
    ASSERT_GT(CursorFrame(Seconds(2.0f) + 5), 0);
    driver->SetGameOver();

    // No cursor comes back and no swap lands, not even the one under way.
    Ticks(Seconds(3.0f));
    EXPECT_TRUE(ai->cursors.empty());
    EXPECT_TRUE(swaps.empty());
    EXPECT_FALSE(driver->IsSpeeding());
}

TEST_F(AIPlayerTest, PlaysATwoSwapPlanHalfASecondApart) {
    // No single swap makes a combo; moving B up-left into column 2 twice stacks three blues.
    Play(Plain(2), kinds.Picture({"......", "......", "PVGBYP", "GBYPVG", "YPBVGY"}));

    const std::int64_t cursor = CursorFrame(Seconds(2.0f) + 5);
    ASSERT_GT(cursor, 0);
    EXPECT_EQ(ai->MovesToPlay().size(), 1u);
    Ticks(Seconds(1.0f));
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_EQ(swaps[0].frame, cursor + Seconds(0.25f));
    EXPECT_EQ(swaps[1].frame, swaps[0].frame + Seconds(0.5f));
    EXPECT_FALSE(ai->IsPlayingMove());
    EXPECT_GT(TicksUntil([this] { return driver->TotalCombos() > 0; }), -1);
}

TEST_F(AIPlayerTest, APlanFollowsItsBlocksWhenTheStackRisesBetweenItsSwaps) {
    // The plan of the test above, with a new row entering after its first swap: the yellow its
    // second swap moves left, under the blue that came down column 2, is a row higher by then.
    Play(Plain(2),
         kinds.Picture({"......", "......", "PVGBYP", "GBYPVG", "YPBVGY", "--", "GVPYGB"}));
    const Block* second = driver->Get(2, 1)->GetBlock();

    ASSERT_GT(TicksUntil([this] { return swaps.size() == 1; }, Seconds(3.0f)), 0);
    Ticks(Seconds(0.1f));
    Grid& board = *driver->TheGrid();
    board.Scroll(1.0f - board.ScrollSinceLastDing());
    app.Tick();
    ASSERT_EQ(driver->Get(2, 2)->GetBlock(), second);

    ASSERT_GT(TicksUntil([this] { return swaps.size() == 2; }, Seconds(1.0f)), 0);
    EXPECT_EQ(swaps[1].result.block1, second);
    EXPECT_GT(TicksUntil([this] { return driver->TotalCombos() > 0; }), -1);
}

TEST_F(AIPlayerTest, MovesTheNeighbourTheOtherWayWhenThePlannedBlockMayNotMove) {
    Play(Plain(), OneSwapBoard(kinds));
    const BlockView* planned = driver->Get(2, 0);
    Block* neighbour = driver->Get(3, 0)->GetBlock();
    const ScopedSubscription refuse(driver->OnCanMoveBlock,
                                    [planned](GridScript&, BlockView* view, bool& answer) {
                                        if (view == planned) {
                                            answer = false;
                                        }
                                    });

    ASSERT_GT(CursorFrame(Seconds(2.0f) + 5), 0);
    Ticks(Seconds(0.25f));
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].result.block1, neighbour);
    EXPECT_EQ(swaps[0].result.position1.x, 3.0f);
    EXPECT_EQ(swaps[0].result.position2.x, 2.0f);
}

TEST_F(AIPlayerTest, LowStackOnlySpeedsUpInBurstsWithHalfThinkPauses) {
    AISettings s = Plain();
    s.minLinesBeforeSpeed = 3;
    GridSettings board = kinds.Picture({"......", "......", "......", "......", "......", "......",
                                        "......", "......", "......", "BGYP..", "--", "PYGBVP"});
    board.noScrolling = false;
    Play(s, board);

    // Runs of frames with and without the speed-up, after the start delay.
    Ticks(Seconds(2.0f));
    std::vector<int> runs;
    bool speeding = false;
    for (int i = 0; i < Seconds(2.2f); ++i) {
        app.Tick();
        if (driver->IsSpeeding() != speeding || runs.empty()) {
            runs.push_back(0);
            speeding = driver->IsSpeeding();
        }
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 5u);
    // The first run is the decision; then 0.55 s bursts split by pauses of half of one second.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i], i % 2 == 1 ? Seconds(0.55f) : Seconds(0.5f));
    }
    EXPECT_TRUE(swaps.empty());
}

TEST_F(AIPlayerTest, NeverSpeedsUpOnceTheStackReachesTheDangerLine) {
    AISettings s = Plain();
    s.minLinesBeforeSpeed = 9;  // the stack always counts as low: every decision asks for a burst
    GridSettings board = kinds.Picture({"......", "......", "......", "......", "......", "BGYPBG",
                                        "GYPBGY", "YPBGYP", "PBGYPB", "BGYPBG", "--", "PYGBVP"});
    board.noScrolling = false;
    Play(s, board);
    const int dangerLine = AIHeuristic::DangerLine(driver->TheGrid()->height);
    ASSERT_EQ(dangerLine, 7);

    // Bursts raise the stack from row 4 until a block reaches the line; from then on the stack
    // only rises at its own pace.
    int speedingFrames = 0;
    int speedingAtTheLine = 0;
    for (int i = 0; i < Seconds(8.0f); ++i) {
        const bool atTheLine = driver->HighestY() >= dangerLine;
        app.Tick();
        speedingFrames += static_cast<int>(driver->IsSpeeding());
        speedingAtTheLine += static_cast<int>(driver->IsSpeeding() && atTheLine);
    }
    EXPECT_GE(driver->HighestY(), dangerLine);
    EXPECT_GT(speedingFrames, Seconds(0.55f));
    EXPECT_EQ(speedingAtTheLine, 0);
    EXPECT_FALSE(driver->IsGameOver());
}

TEST_F(AIPlayerTest, PlaysSomethingAfterTooManyDecisionsWithoutACombo) {
    AISettings s = Plain();
    s.maxDoingNothingMoments = 3;
    // Two blocks never make a combo.
    Play(s, kinds.Picture({"......", "......", "BG...."}));

    const std::int64_t firstDecision = Seconds(2.0f) + 1;
    // Decisions one second apart: the third plays its best move anyway, and the count restarts.
    Ticks(Seconds(4.5f));
    ASSERT_EQ(swaps.size(), 1u);
    EXPECT_EQ(swaps[0].frame, firstDecision + Seconds(2.0f) + 1 + Seconds(0.25f));
    Ticks(Seconds(3.0f));
    ASSERT_EQ(swaps.size(), 2u);
    // The think pause after a plan counts from the frame that played it.
    EXPECT_EQ(swaps[1].frame - swaps[0].frame, 1 + Seconds(3.0f));
}

TEST_F(AIPlayerTest, FiresAFullPowerDuringTheStartDelayOnlyOnAHighStack) {
    struct Case {
        const char* name;
        GridSettings board;
        bool paused;
        bool fires;
    };
    const Case cases[] = {
        {"highest block on row 4",
         kinds.Picture({"......", "B.....", "G.....", "B.....", "G.....", "B....."}), false, true},
        {"highest block on row 3",
         kinds.Picture({"......", "......", "G.....", "B.....", "G.....", "B....."}), false, false},
        {"paused board",
         kinds.Picture({"......", "B.....", "G.....", "B.....", "G.....", "B....."}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.used = 0;
        swaps.clear();
        Play(Plain(), c.board);
        driver->SetPowerCharge(1.0f);
        driver->SetPause(c.paused);
        Ticks(Seconds(1.0f));
        EXPECT_EQ(controller.used > 0, c.fires);
        EXPECT_TRUE(swaps.empty());
        if (!c.fires) {
            // The start delay runs on while the board is paused.
            EXPECT_NEAR(ai->InitialCooldown(), 1.0, 1e-6);
        }
        moves.Reset();
        Engine::App::Destroy(ai->node());
        Engine::App::Destroy(driver->node());
        driver = nullptr;
        app.Tick();
    }
}

TEST_F(AIPlayerTest, ObjectiveBonusGoesToThisMatchOnly) {
    AISettings s = Plain();
    s.weights.objective = 1000;
    difficulty.aiSettings = s;
    for (int match = 0; match < 2; ++match) {
        SCOPED_TRACE(match);
        Engine::Node& root = app.Scenes().ActiveScene()->Root();
        AIPlayerScript& opponent = root.CreateChild("Player").AddBehaviour<AIPlayerScript>(random);
        opponent.player.difficultySettings = &difficulty;
        opponent.objectiveTargets.combos = true;
        opponent.objectiveTargets.combos5 = true;
        opponent.objectiveTargets.timeReached = true;
        app.Tick();
        const WeightValues& w = opponent.Settings().weights;
        const WeightValues base;
        EXPECT_EQ(w.combo3, base.combo3 + 1000);
        EXPECT_EQ(w.combo4, base.combo4);
        EXPECT_EQ(w.combo5, base.combo5 + 1000);
        EXPECT_EQ(w.comboL, base.comboL);
        EXPECT_EQ(w.danger, base.danger + 1000);
        EXPECT_EQ(difficulty.aiSettings.weights.combo3, base.combo3);
        Engine::App::Destroy(opponent.node());
        app.Tick();
    }
}

}  // namespace
}  // namespace Kel
