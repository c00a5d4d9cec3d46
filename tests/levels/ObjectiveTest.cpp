// Objective tests: every active target must hold, cumulative counters from the start values.
#include "levels/Objective.h"

#include <gtest/gtest.h>

#include "match/GridScript.h"

namespace Kel {
namespace {

ObjectiveStats Stats(std::int64_t score, int totalCombos, float time = 0) {
    ObjectiveStats s;
    s.score = score;
    s.totalCombos = totalCombos;
    s.timeReached = s.timeMax = time;
    return s;
}

TEST(ObjectiveTest, EveryActiveTargetMustHoldInTheSameSnapshot) {
    struct Case {
        const char* name;
        ObjectiveStats targets;
        ObjectiveStats start;
        ObjectiveStats current;
        bool succeeds;
    };
    ObjectiveStats timeLimited = Stats(500, 0);
    timeLimited.timeMax = 60;
    ObjectiveStats played;
    played.timeReached = 30;
    ObjectiveStats multiplier;
    multiplier.highestCombo = 4;
    multiplier.speedLevel = 3;
    ObjectiveStats live = Stats(0, 0);
    live.highestCombo = 4;
    live.speedLevel = 3;
    ObjectiveStats chains;
    chains.totalChains = 2;
    chains.highestChain = 2;
    ObjectiveStats chained;
    chained.totalChains = 3;
    chained.highestChain = 2;
    const Case cases[] = {
        {"score and combos, one short", Stats(1000, 5), {}, Stats(1200, 4), false},
        {"score and combos", Stats(1000, 5), {}, Stats(1200, 5), true},
        {"combos past a start value", Stats(0, 5), Stats(0, 3), Stats(0, 7), false},
        {"combos past a start value, met", Stats(0, 5), Stats(0, 3), Stats(0, 8), true},
        {"under the time limit", timeLimited, {}, Stats(500, 0, 59.9f), true},
        {"at the time limit", timeLimited, {}, Stats(500, 0, 60.0f), false},
        {"play time, short", played, {}, Stats(0, 0, 29.9f), false},
        {"play time", played, {}, Stats(0, 0, 30.0f), true},
        {"a live multiplier and level", multiplier, {}, live, true},
        {"no live multiplier", multiplier, {}, Stats(0, 0), false},
        {"chains", chains, {}, chained, true},
        {"no target at all", {}, {}, {}, true},
    };
    GridScript board;
    for (const Case& c : cases) {
        EXPECT_EQ(Objective(c.targets, c.start).Succeed(board, c.current), c.succeeds) << c.name;
    }
}

TEST(ObjectiveTest, TheDepthTargetReadsTheBoardsOwnLine) {
    ObjectiveStats dig;
    dig.digHeight = 2;
    const Objective objective(dig, {});
    GridScript board;
    // Without blocks the highest row is 0; the line rose to row 1, above it.
    board.targetHeight = 1;
    ObjectiveStats snapshot;
    snapshot.digHeight = 99;  // not read
    EXPECT_TRUE(objective.Succeed(board, snapshot));
    board.targetHeight = 0;
    EXPECT_FALSE(objective.Succeed(board, {}));
}

}  // namespace
}  // namespace Kel
