// What a match leaves: the best speed level and play time in the save, the best score and the
// achievements with their dates in the settings store.
#include "persistence/SaveRecords.h"

#include <gtest/gtest.h>

#include "SaveFolder.h"
#include "persistence/AchievementServiceLocal.h"
#include "persistence/LeaderboardServiceLocal.h"
#include "persistence/StorageServiceLocal.h"
#include "players/Player.h"

namespace Kel {
namespace {

class SaveRecordsTest : public SaveFolder {
protected:
    void SetUp() override {
        // The base comes first, since it empties and creates the folder that the handler then
        // loads from.
        SaveFolder::SetUp();
        handler.Load();
    }

    // 2026-12-25T17:25:06Z, then a minute later at every reading.
    std::int64_t now = 1798219506000;
    // The members from here on are built in this order, and most take one declared above them, so
    // they can't be reordered freely. The folder's path is already known because the base class is
    // constructed first.
    StorageServiceLocal storage{folder};
    GameSaveHandler handler{storage, Language::English};
    Engine::KeyValueStore store{folder / "settings.txt"};
    // Steps the time before returning it, so the first reading is 17:26:06 and not 17:25:06. The
    // achievement service and the records advance the same now.
    std::function<std::int64_t()> clock = [this] { return now += 60000; };
    GameServices services{{std::make_unique<LeaderboardServiceLocal>(store),
                           std::make_unique<AchievementServiceLocal>(store, clock), nullptr,
                           std::make_unique<AnalyticsService>()}};
    SaveRecords records{&handler, services, clock};
};

TEST_F(SaveRecordsTest, AHigherSpeedLevelIsSavedAtOnceAndPlayTimeAddsUp) {
    records.SaveMaxSpeedLevel(6);
    // Lower than the saved 6, so it must leave the record alone.
    records.SaveMaxSpeedLevel(3);
    records.AddPlayTime(12.5f);
    records.AddPlayTime(-4.0f);
    // Adding NaN would turn the whole sum into NaN, and a negative time would shrink it; both have
    // to be dropped for 12.5 to remain.
    records.AddPlayTime(std::nanf(""));
    EXPECT_EQ(handler.Data()->playTime, 12.5f);
    // Reads the file from disk and not the handler's data, which shows what was really saved: the
    // speed level is there, while the play time is so far held in memory.
    const SaveFile file = StorageServiceLocal::ReadFile(this->file);
    ASSERT_EQ(file.state, SaveFile::State::Read);
    EXPECT_EQ(file.save->scoreAttack.maxSpeedLevel, 6);
    EXPECT_EQ(file.save->playTime, 0.0f) << "play time waits for the level's save";
}

TEST_F(SaveRecordsTest, ScoresKeepTheBestAndAchievementsTheirFirstDate) {
    // A player without a name of its own posts as the machine's user.
    Player player;
    player.score = 700;
    // Each post reads the clock once, even the losing one: 700 is dated 17:26:06, 200 takes
    // 17:27:06, and the first unlock gets 17:28:06. The dates below depend on this order of calls.
    records.PostScore(Leaderboard::ScoreAttack, player);
    player.score = 200;
    records.PostScore(Leaderboard::ScoreAttack, player);
    records.UnlockAchievement(static_cast<std::int32_t>(Achievement::Combo10));
    records.UnlockAchievement(static_cast<std::int32_t>(Achievement::Combo10));
    // Matches no achievement, and must not end up stored under the name None, as the last check
    // shows.
    records.UnlockAchievement(99);

    // A second store opened on the same file, so the values found were written to disk and are not
    // just held by the first store.
    Engine::KeyValueStore reread(folder / "settings.txt");
    std::optional<LeaderboardEntry> best;
    LeaderboardServiceLocal(reread).GetBest(Leaderboard::ScoreAttack, true,
                                            [&best](auto result) { best = result.entry; });
    ASSERT_TRUE(best);
    EXPECT_EQ(best->points, 700);
    EXPECT_EQ(best->name, "Pim");
    EXPECT_EQ(best->userId, "none");
    EXPECT_EQ(records.BestScore(Leaderboard::ScoreAttack), 700);
    EXPECT_EQ(records.BestScore(Leaderboard::TimeAttackLong), std::nullopt);
    EXPECT_EQ(best->DateText(), "2026-12-25T17:26:06Z");
    EXPECT_EQ(reread.GetString("Kel.Achievement.Combo10"), "2026-12-25T17:28:06Z");
    EXPECT_FALSE(reread.HasKey("Kel.Achievement.None"));
}

}  // namespace
}  // namespace Kel
