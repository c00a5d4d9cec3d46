// The progression answers over a small bank of worlds.
#include <gtest/gtest.h>

#include <memory>

#include "levels/LevelBank.h"
#include "persistence/GameSave.h"
#include "support/Random.h"

namespace Kel {
namespace {

// Worlds of the given sizes; a size of 0 gives a world without levels.
LevelBank Bank(std::initializer_list<int> sizes, bool lastCounts = true) {
    std::vector<std::unique_ptr<World>> worlds;
    for (const int size : sizes) {
        auto world = std::make_unique<World>();
        for (int i = 0; i < size; ++i) {
            // Levels are added without numbers or a world; the tests rely on LevelBank to assign
            // them, counting from 1.
            world->levels.push_back(std::make_shared<Level>());
        }
        worlds.push_back(std::move(world));
    }
    // Needs at least one size, as back() on an empty list is undefined.
    worlds.back()->countForCompletion = lastCounts;
    return LevelBank(std::move(worlds));
}

const Level& At(const LevelBank& bank, int world, int level) {
    // Both numbers count from 1 as in the save record, and neither is checked against the bank.
    return *bank.GetAllWorlds()[world - 1]->levels[level - 1];
}

TEST(GameSaveProgressTest, CompletingALevelTwiceKeepsOneEntryAndUndoingRemovesIt) {
    const LevelBank bank = Bank({3});
    GameSave save;
    save.CompleteLevel(At(bank, 1, 2), true, &bank);
    save.CompleteLevel(At(bank, 1, 2), true, &bank);
    EXPECT_EQ(save.levels, (std::vector<LevelResult>{{1, 2, true}}));
    EXPECT_TRUE(save.IsLevelCompleted(At(bank, 1, 2)));
    save.CompleteLevel(At(bank, 1, 2), false, &bank);
    // Undoing erases the entry instead of keeping it with done set to false.
    EXPECT_TRUE(save.levels.empty());
    EXPECT_FALSE(save.IsLevelCompleted(At(bank, 1, 2)));
}

TEST(GameSaveProgressTest, ALevelOfNoWorldIsNeverCompletedAndCannotBeCompleted) {
    const LevelBank bank = Bank({2});
    const Level stray;
    GameSave save;
    // An entry numbered 0 could match the stray level if a missing world were treated as world 0.
    save.levels = {{0, 0, true}};
    EXPECT_FALSE(save.IsLevelCompleted(stray));
    save.CompleteLevel(stray, true, &bank);
    // The count stays at 1, so the call neither added an entry nor touched the one there.
    EXPECT_EQ(save.levels.size(), 1u);
}

TEST(GameSaveProgressTest, UnlockingFollowsNumbersAcrossWorlds) {
    const LevelBank bank = Bank({3, 3, 2});
    GameSave save;
    EXPECT_TRUE(save.IsLevelUnlocked(At(bank, 1, 1), bank));
    EXPECT_FALSE(save.IsLevelUnlocked(At(bank, 1, 2), bank));
    EXPECT_FALSE(save.IsLevelUnlocked(At(bank, 3, 1), bank));
    // World 2's last level alone opens world 3, whatever its other levels.
    save.CompleteLevel(At(bank, 2, 3), true, &bank);
    EXPECT_TRUE(save.IsLevelUnlocked(At(bank, 3, 1), bank));
    // Within a world only the direct predecessor counts: level 2 needs 2-1, and the finished 2-3
    // does not help.
    EXPECT_FALSE(save.IsLevelUnlocked(At(bank, 2, 2), bank));
    save.CompleteLevel(At(bank, 2, 1), true, &bank);
    EXPECT_TRUE(save.IsLevelUnlocked(At(bank, 2, 2), bank));
    // A level whose predecessor's number is not in its world stays locked.
    Level orphan;
    orphan.world = bank.GetAllWorlds()[0].get();
    // Level 7 would need level 6, but world 1 holds only levels 1 to 3.
    orphan.levelNumber = 7;
    EXPECT_FALSE(save.IsLevelUnlocked(orphan, bank));
}

TEST(GameSaveProgressTest, AWorldIsCompletedWhenEveryLevelIsDone) {
    const LevelBank bank = Bank({2, 0});
    GameSave save;
    EXPECT_FALSE(save.IsWorldCompleted(1, bank));
    // An entry with done set to false counts the same as no entry.
    save.levels = {{1, 1, true}, {1, 2, false}};
    EXPECT_FALSE(save.IsWorldCompleted(1, bank));
    save.levels[1].done = true;
    EXPECT_TRUE(save.IsWorldCompleted(1, bank));
    // A world without levels has nothing left to do, so it counts as completed.
    EXPECT_TRUE(save.IsWorldCompleted(2, bank));
    // The bank has no world 9, yet the answer is true; a caller cannot use it to tell whether a
    // world exists.
    EXPECT_TRUE(save.IsWorldCompleted(9, bank));
}

TEST(GameSaveProgressTest, TheLastCompletedLevelIsTheLeadingRunOfTheLastWorldThatHasOne) {
    const LevelBank bank = Bank({3, 3});
    GameSave save;
    EXPECT_EQ(save.GetLastCompletedLevel(&bank), std::make_pair(-1, -1));
    EXPECT_EQ(save.GetLastCompletedLevel(nullptr), std::make_pair(-1, -1));
    save.levels = {{1, 1, true}, {2, 1, true}};
    // World 1 is unfinished, but world 2 also has a run starting at its level 1, and the later
    // world wins.
    EXPECT_EQ(save.GetLastCompletedLevel(&bank), std::make_pair(2, 1));
    save.levels = {{1, 1, true}, {1, 2, true}, {1, 3, true}, {2, 2, true}};
    // World 2 has 2-2 but not 2-1, so its leading run is empty and the answer falls back to world
    // 1, whose run reaches 3.
    EXPECT_EQ(save.GetLastCompletedLevel(&bank), std::make_pair(1, 3));
}

TEST(GameSaveProgressTest, CompletionIsTheShareOfTheCountedLevelsThatAreDone) {
    // The last world does not count, so the total is 2 + 2 = 4 levels, not 8.
    const LevelBank bank = Bank({2, 2, 4}, false);
    GameSave save;
    EXPECT_EQ(save.GetCompletionPercent(bank), 0.0f);
    save.levels = {{1, 1, true}, {2, 1, true}, {2, 2, false}, {0, 3, true}};
    // Done and counted are 1-1 and 2-1, giving 2 / 4; 2-2 is not done and world 0 is not in the
    // bank.
    EXPECT_FLOAT_EQ(save.GetCompletionPercent(bank), 0.5f);
    // The bonus world's levels, and levels the bank no longer holds, take no share.
    save.levels.insert(save.levels.end(),
                       {{3, 1, true}, {3, 2, true}, {3, 3, true}, {1, 9, true}, {7, 1, true}});
    EXPECT_FLOAT_EQ(save.GetCompletionPercent(bank), 0.5f);
    save.levels.push_back({1, 2, true});
    // Index 2 is still the 2-2 entry, as the additions went to the end; with 1-2 this makes 4 / 4.
    save.levels[2].done = true;
    EXPECT_FLOAT_EQ(save.GetCompletionPercent(bank), 1.0f);
    // No level counts here, so the answer must be 0 and not a division by zero.
    EXPECT_EQ(save.GetCompletionPercent(Bank({1}, false)), 0.0f);
}

TEST(GameSaveProgressTest, UnlockAllCompletesEveryLevelAndPretendsToHoursOfPlay) {
    const LevelBank bank = Bank({2, 3});
    GameSave save;
    // A fixed seed keeps the run repeatable, while the checks on the play time accept a range.
    Random random(7);
    save.UnlockAllCheat(&bank, random);
    EXPECT_TRUE(save.tutorialDone);
    EXPECT_GE(save.playTime, 10800.0f);
    EXPECT_LE(save.playTime, 18000.0f);
    EXPECT_EQ(save.levels.size(), 5u);
    EXPECT_TRUE(save.IsWorldCompleted(1, bank));
    EXPECT_TRUE(save.IsWorldCompleted(2, bank));
    EXPECT_EQ(save.GetLastCompletedLevel(&bank), std::make_pair(2, 3));
}

}  // namespace
}  // namespace Kel
