// Objective tests: every active target must hold, cumulative counters from the start values.
#include "levels/Objective.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/App.h"
#include "match/GridScript.h"
#include "players/TextLookup.h"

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
    // Stats sets both times to 0 and timeMax alone is then raised, so the active targets are the
    // score and the limit. The limit is exclusive: 59.9 s passes and 60.0 s fails.
    ObjectiveStats timeLimited = Stats(500, 0);
    timeLimited.timeMax = 60;
    // A play time to reach is inclusive, unlike the limit: 29.9 s fails and 30.0 s succeeds.
    ObjectiveStats played;
    played.timeReached = 30;
    ObjectiveStats multiplier;
    multiplier.highestCombo = 4;
    multiplier.speedLevel = 3;
    ObjectiveStats live = Stats(0, 0);
    live.highestCombo = 4;
    live.speedLevel = 3;
    // One counter goes past its target (3 against 2) and the other equals it (2 against 2), so
    // reaching a value is enough.
    ObjectiveStats chains;
    chains.totalChains = 2;
    chains.highestChain = 2;
    ObjectiveStats chained;
    chained.totalChains = 3;
    chained.highestChain = 2;
    // With a start of 3 combos and a target of 5, a current count of 7 means 4 gained and fails,
    // while 8 means exactly 5 and succeeds.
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
    // Now the line is level with the highest row, 0, which is not enough: it must be strictly
    // above.
    board.targetHeight = 0;
    EXPECT_FALSE(objective.Succeed(board, {}));
}

TEST(ObjectiveTest, TheMainKindAndTheSubObjectivesFollowThePriorityOrder) {
    using T = ObjectiveStatType;
    struct Case {
        ObjectiveStats targets;
        T main;
        std::vector<T> subs;
    };
    // The fields of a case are set in declaration order, which differs from the priority order, so
    // the expected lists show that the order comes from Objective.
    const Case cases[] = {
        {{}, T::None, {}},
        {{.score = 100, .highestChain = 3, .digHeight = 2},
         T::Score,
         {T::Score, T::HighestChain, T::Height}},
        // The level comes before combos, the time limit after the play time.
        {{.timeMax = 60, .totalLCombos = 1, .speedLevel = 4},
         T::Level,
         {T::Level, T::TotalLCombos, T::TimeLimit}},
        {{.digHeight = 2}, T::Height, {T::Height}},
        {{.timeReached = 30, .timeMax = 60}, T::Time, {T::Time, T::TimeLimit}},
    };
    for (const Case& c : cases) {
        const Objective objective(c.targets, {});
        const std::string name(ObjectiveStatTypeName(c.main));
        EXPECT_EQ(objective.GetObjectiveType(), c.main) << name;
        const std::vector<ObjectiveStats> subs = objective.GetSubObjectives();
        // The loop below indexes c.subs by positions in subs, so a difference in length has to end
        // the test here.
        ASSERT_EQ(subs.size(), c.subs.size()) << name;
        for (std::size_t i = 0; i < subs.size(); ++i) {
            // The one target alone, at its value.
            EXPECT_EQ(subs[i], c.targets.Only(c.subs[i])) << name << " " << i;
            EXPECT_EQ(subs[i].Value(c.subs[i]), c.targets.Value(c.subs[i])) << name << " " << i;
            EXPECT_EQ(Objective(subs[i], {}).GetObjectiveType(), c.subs[i]) << name << " " << i;
        }
        // No target and a single target both count as not multiple; two are enough.
        EXPECT_EQ(objective.IsMultiObjectives(), c.subs.size() > 1) << name;
    }
}

// Answers every key with its name and its argument, except those of its table; a language
// without singular forms has no "_One" key.
struct KeyLookup : TextLookup {
    // The transparent comparator lets find take a string_view without building a string first.
    std::map<std::string, std::string, std::less<>> table;
    bool singulars = true;
    // The echoed key shows which text was chosen and the {0} shows the argument: 12000 points give
    // "Objective_Score:12000".
    std::string GetString(std::string_view key) const override {
        const auto found = table.find(key);
        return found != table.end() ? found->second : std::string(key) + ":{0}";
    }
    bool HasString(std::string_view key) const override {
        return singulars || !key.ends_with("_One");
    }
};

TEST(ObjectiveTest, TheInstructionNamesTheMainTargetInThePlayersLanguage) {
    Engine::App app;
    KeyLookup lookup;
    app.GetServices().Provide<TextLookup>(lookup);
    struct Case {
        ObjectiveStats targets;
        // Added to a depth target: 5 start lines and a depth of 3 give 8. The singular follows
        // this sum, so a depth of 1 reads as one with 0 start lines but as 4 with 3.
        std::optional<int> startLines;
        std::string text;
    };
    const Case cases[] = {
        {{}, 4, ""},
        {{.score = 12000, .highestChain = 3}, std::nullopt, "Objective_Score:12000"},
        {{.timeReached = 30}, std::nullopt, "Objective_TimeReached:30"},
        {{.timeMax = 42.5f}, std::nullopt, "Objective_TimeMax:42.5"},
        {{.highestCombo = 4}, std::nullopt, "Objective_HighestMultiplier:4"},
        {{.speedLevel = 7}, std::nullopt, "Objective_Level:7"},
        {{.totalLCombos = 2}, std::nullopt, "Objective_Total6Combos:2"},
        {{.highestChain = 3, .totalChains = 5}, std::nullopt, "Objective_Chains:5"},
        // A depth counts from the top of the start lines; outside a match it has no number.
        {{.digHeight = 3}, 5, "Objective_Height:8"},
        {{.digHeight = 3}, std::nullopt, "Objective_Height:"},
        // A target of exactly one reads in the singular.
        {{.score = 1}, std::nullopt, "Objective_Score_One:1"},
        {{.totalCombos = 1}, std::nullopt, "Objective_TotalCombos_One:1"},
        {{.total5Combos = 1, .totalChains = 2}, std::nullopt, "Objective_Total5Combos_One:1"},
        {{.timeMax = 1.5f}, std::nullopt, "Objective_TimeMax:1.5"},
        {{.timeReached = 1}, std::nullopt, "Objective_TimeReached_One:1"},
        {{.digHeight = 1}, 0, "Objective_Height_One:1"},
        {{.digHeight = 1}, 3, "Objective_Height:4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Objective(c.targets, {}).Instructions(c.startLines), c.text) << c.text;
    }
    // Without a "_One" key, a target of one falls back to the plain key.
    lookup.singulars = false;
    EXPECT_EQ(Objective({.totalChains = 1}, {}).Instructions(), "Objective_Chains:1");
    // A text may use its argument more than once, and both places are filled.
    lookup.table["Objective_Score"] = "Marquez {0} points ({0})";
    EXPECT_EQ(Objective({.score = 500}, {}).Instructions(), "Marquez 500 points (500)");
    // The lookup is declared after the app and so is destroyed before it; it is taken out of the
    // services while it still exists.
    app.GetServices().Remove<TextLookup>();
}

}  // namespace
}  // namespace Kel
