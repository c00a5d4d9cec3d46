// The bank's numbering, lookups and next-level rule, and a level's answers to its match.
#include "levels/LevelBank.h"

#include <gtest/gtest.h>

#include "board/BoardPicture.h"

namespace Kel {
namespace {

// Makes a level with nothing but a name. Its world and number are left unset, because the bank
// fills them in when it is built.
std::shared_ptr<Level> Named(const std::string& name) {
    auto level = std::make_shared<Level>();
    level->name = name;
    return level;
}

// Worlds of the given sizes, levels named "W-L"; `lastStory` marks that world (1-based).
LevelBank Bank(std::vector<int> sizes, int lastStory = 0) {
    std::vector<std::unique_ptr<World>> worlds;
    for (std::size_t w = 0; w < sizes.size(); ++w) {
        auto world = std::make_unique<World>();
        // The default of 0 marks no world, since w + 1 starts at 1.
        world->isLastStoryWorld = static_cast<int>(w) + 1 == lastStory;
        for (int l = 1; l <= sizes[w]; ++l) {
            world->levels.push_back(Named(std::to_string(w + 1) + "-" + std::to_string(l)));
        }
        worlds.push_back(std::move(world));
    }
    return LevelBank(std::move(worlds));
}

// Turns a missing level into "none", so the tables can expect a failed lookup in the same way as a
// name.
std::string NameOf(const std::shared_ptr<const Level>& level) {
    return level ? level->name : "none";
}

// Bank derives the names from its own loop counters, so matching them against the numbers that
// LevelBank assigned checks the numbering independently.
TEST(LevelBankTest, NumbersWorldsAndLevelsInOrder) {
    const LevelBank bank = Bank({2, 3});
    ASSERT_EQ(bank.GetWorldsCount(), 2);
    for (const auto& level : bank.GetAllLevels()) {
        EXPECT_EQ(level->world->ToString() + "-" + std::to_string(level->levelNumber), level->name);
        EXPECT_EQ(level->ToString(), level->name);
    }
    EXPECT_EQ(bank.GetAllLevels().size(), 5u);
}

// World 3 has a single level and ends the story. After 3-1, stopIfLast gives no next level, but
// without it play goes on to 4-1. After 4-2 there is nothing left either way.
TEST(LevelBankTest, NextLevelRunsOnAcrossWorldsUnlessTheStoryEnds) {
    const LevelBank bank = Bank({2, 3, 1, 2}, 3);
    struct Case {
        int world;
        int level;
        bool stopIfLast;
        const char* next;
    };
    const Case cases[] = {
        {1, 1, true, "1-2"},  {1, 2, true, "2-1"},   {2, 3, true, "3-1"},  {3, 1, true, "none"},
        {3, 1, false, "4-1"}, {4, 2, false, "none"}, {4, 1, false, "4-2"},
    };
    for (const Case& c : cases) {
        const auto previous = bank.GetLevel(c.world, c.level, true);
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(NameOf(bank.GetNextLevel(previous.get(), c.stopIfLast)), c.next)
            << c.world << "-" << c.level << " stopIfLast " << c.stopIfLast;
    }
    // By number the story goes on past its last world.
    EXPECT_EQ(NameOf(bank.GetNextLevel(3, 1)), "4-1");
    EXPECT_EQ(NameOf(bank.GetNextLevel(nullptr, false)), "none");
    // A level that belongs to no world has no successor. The temporary pointer lives until the end
    // of the whole expression, so the raw pointer is valid during the call.
    EXPECT_EQ(NameOf(bank.GetNextLevel(Named("alone").get(), false)), "none");
}

// GetLevel warns only when asked to, and a missing world gives just the warning about the level.
// GetWorld has no such switch and logs an error.
TEST(LevelBankTest, MissingWorldsAndLevelsAreLogged) {
    const LevelBank bank = Bank({2, 1});
    struct Case {
        int world;
        int level;
        bool log;
        const char* message;
    };
    const Case cases[] = {
        {1, 0, true, "WARN|Missing level 1-0"}, {1, 0, false, nullptr},
        {1, 3, true, "WARN|Missing level 1-3"}, {3, 12, true, "WARN|Missing level 3-12"},
        {0, 1, true, "WARN|Missing level 0-1"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the exact comparison below from seeing messages of
        // earlier cases.
        LogCapture log;
        EXPECT_EQ(bank.GetLevel(c.world, c.level, c.log), nullptr);
        EXPECT_EQ(log.messages,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // Worlds are numbered 1 and 2 here, so 0 and 3 lie just outside at both ends.
    for (const int world : {0, 3}) {
        LogCapture log;
        EXPECT_EQ(bank.GetWorld(world), nullptr);
        EXPECT_EQ(log.messages,
                  std::vector<std::string>{"ERROR|Missing world " + std::to_string(world)});
    }
    LogCapture log;
    // 2-1 is the last level of the last world, so the lookup by number moves on to 3-1 and logs
    // both the missing world and the missing level.
    EXPECT_EQ(bank.GetNextLevel(2, 1), nullptr);
    EXPECT_TRUE(log.Contains("ERROR|Missing world 3"));
    EXPECT_TRUE(log.Contains("WARN|Missing level 3-1"));
}

TEST(LevelBankTest, AnEmptySlotIsLoggedAndSkipped) {
    std::vector<std::unique_ptr<World>> worlds;
    worlds.push_back(std::make_unique<World>());
    worlds[0]->levels = {Named("a"), nullptr, Named("c")};
    // The capture must exist before the bank, because the error is logged while the bank is being
    // built.
    LogCapture log;
    const LevelBank bank(std::move(worlds));
    EXPECT_EQ(log.messages, std::vector<std::string>{"ERROR|Null level found in world 1"});
    const auto levels = bank.GetLevels(1);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]->levelNumber, 1);
    // Numbering stops at the slot.
    EXPECT_EQ(levels[1]->levelNumber, 0);
    // Lookup goes by position among the levels that remain, not by levelNumber: "c" is found as 2
    // although its number is 0.
    EXPECT_EQ(NameOf(bank.GetLevel(1, 2, false)), "c");
}

class Save : public LevelCompletion {
public:
    bool ready = true;
    bool IsDataReady() const override { return ready; }
    bool IsLevelCompleted(const Level& level) const override { return level.levelNumber == 2; }
};

// UpdateLevels leaves the flags alone while the save is not ready, so it has to be called again
// once the data has loaded.
TEST(LevelBankTest, CompletionFlagsComeFromALoadedSave) {
    LevelBank bank = Bank({3});
    Save save;
    save.ready = false;
    bank.UpdateLevels(save);
    EXPECT_FALSE(bank.GetLevel(1, 2, false)->completed);
    save.ready = true;
    bank.UpdateLevels(save);
    EXPECT_FALSE(bank.GetLevel(1, 1, false)->completed);
    EXPECT_TRUE(bank.GetLevel(1, 2, false)->completed);
}

TEST(LevelBankTest, BackgroundsAreFoundById) {
    std::vector<Background> backgrounds(2);
    backgrounds[0].id = 4;
    backgrounds[1].id = 7;
    // Id 9 in the score attack list has no background and is dropped, which leaves only 7.
    const LevelBank bank({}, backgrounds, {7, 9});
    EXPECT_EQ(bank.GetBackground(7)->id, 7);
    EXPECT_EQ(bank.GetBackground(5), nullptr);
    EXPECT_EQ(bank.GetBackground(-1), nullptr);
    ASSERT_EQ(bank.ScoreAttackBackgrounds().size(), 1u);
    EXPECT_EQ(bank.ScoreAttackBackgrounds()[0]->id, 7);
}

// GetGrid adjusts the grid to the level's type at the time of the call: after the change to Versus
// the same level gives the opposite answers.
TEST(LevelTest, PuzzleBoardsSeedTheirGarbageAndSkipTheSpawnAnimation) {
    Level level;
    level.type = LevelType::Puzzle;
    for (const int player : {0, 1}) {
        const GridSettings grid = level.GetGrid(player);
        EXPECT_TRUE(grid.seedGarbageDestruction);
        EXPECT_FALSE(grid.animateBlockSpawn);
    }
    // The settings are returned as a copy, so changing them for one player leaves the level's own
    // grid as it was.
    GridSettings copy = level.GetGrid(1);
    copy.width = 3;
    EXPECT_EQ(level.grid.width, GridSettings::DEFAULT_WIDTH);
    level.type = LevelType::Versus;
    EXPECT_FALSE(level.GetGrid(0).seedGarbageDestruction);
    EXPECT_TRUE(level.GetGrid(0).animateBlockSpawn);
}

// One level is changed step by step, so the order matters: each expectation relies on the type,
// seed and opponent set above it.
TEST(LevelTest, AnswersOfTheRecord) {
    Level level;
    EXPECT_EQ(level.GetSeed(77), 77);
    level.randomSeed = false;
    EXPECT_EQ(level.GetSeed(77), 0);
    EXPECT_EQ(level.TextKey(), "Objective_Objectives");
    // A type that has no text yields an empty key instead of a failure.
    level.type = static_cast<LevelType>(7);
    EXPECT_EQ(level.TextKey(), "");
    level.type = LevelType::Puzzle;
    EXPECT_TRUE(level.CountMoves());

    // Powers need an opponent, and aiDisablePower overrides that even when the opponent has a
    // power.
    EXPECT_FALSE(level.AllowPowers());
    level.ai = LevelOpponent{"ilo", "Normal", PowerType::Bomb};
    EXPECT_TRUE(level.AllowPowers());
    EXPECT_EQ(level.PlayersPower(), PowerType::Bomb);
    level.aiDisablePower = true;
    EXPECT_FALSE(level.AllowPowers());
}

// The level points to the given world without joining its list, so it has a world but keeps number
// 0, and the world must outlive it.
TEST(LevelTest, ThePlainLevelIsAScoreTargetOnARisingBoard) {
    World world;
    const Level level = Level::GenerateLambdaLevel(&world);
    EXPECT_EQ(level.world, &world);
    EXPECT_EQ(level.type, LevelType::Objective);
    ASSERT_TRUE(level.objective);
    ObjectiveStats targets;
    targets.score = 10000;
    EXPECT_EQ(level.objective->stats, targets);
    EXPECT_EQ(level.grid.startLines, 0);
    EXPECT_FALSE(level.grid.noScrolling);
    EXPECT_EQ(level.levelNumber, 0);
}

// The number is padded to two digits only in the displayed text: 3 becomes "03" and 12 stays as it
// is. ToString gives the plain number.
TEST(WorldTest, DisplayableTextHasATwoDigitNumber) {
    World world;
    world.worldNumber = 3;
    EXPECT_EQ(world.ToDisplayableString("Planet", "Reef"), "Planet 03 - <b>Reef</b>");
    world.worldNumber = 12;
    EXPECT_EQ(world.ToDisplayableString("Planète", "Récif"), "Planète 12 - <b>Récif</b>");
    EXPECT_EQ(world.ToString(), "12");
}

}  // namespace
}  // namespace Kel
