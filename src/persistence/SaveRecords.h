// What a match leaves behind: in the save, the score attack's best speed level and the
// campaign's play time and completed levels; in the settings store, the boards' best scores and the
// achievements; in the log, the analytics events. Each part is optional: a run without a save
// folder only logs.
#pragma once

#include <cstdint>
#include <functional>

#include "orchestration/MatchRecords.h"
#include "persistence/AchievementServiceLocal.h"
#include "persistence/AnalyticsService.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/LeaderboardServiceLocal.h"

namespace Kel {

class SaveRecords final : public MatchRecords {
public:
    // Milliseconds since 1970, UTC: when a score was made.
    using Clock = std::function<std::int64_t()>;

    // The pointers may be null; what is given outlives this object.
    SaveRecords(GameSaveHandler* save, LeaderboardServiceLocal* scores,
                AchievementServiceLocal* achievements, Clock clock)
        : save_(save), scores_(scores), achievements_(achievements), clock_(std::move(clock)) {}

    // The first player's score, as its board's best when it beats it.
    void PostScore(Leaderboard leaderboard, const Player& player) override;
    std::optional<std::int64_t> BestScore(Leaderboard leaderboard) const override;
    // Seconds that are not a finite positive number add nothing.
    void AddPlayTime(float seconds) override;
    // A higher level is saved at once, so a match that ends the session keeps it.
    void SaveMaxSpeedLevel(int level) override;
    void Save() override;
    // A campaign level won: its entry done in the save (saved with the level's end).
    void CompleteLevel(const MatchLevel& level, bool won) override;
    // With the date it was first unlocked.
    void UnlockAchievement(std::int32_t achievement) override;

    void MatchStarted(GameMode mode, const MatchLevel* level, int startLevel1, int startLevel2,
                      bool secondIsAI) override;
    void MatchEnded(GameMode mode, int level, std::int64_t score, int totalCombos) override;
    void LevelEnded(const MatchLevel& level, bool won) override;

private:
    GameSave* Loaded() const {
        return save_ != nullptr && save_->IsLoaded() ? save_->Data() : nullptr;
    }

    GameSaveHandler* save_;
    LeaderboardServiceLocal* scores_;
    AchievementServiceLocal* achievements_;
    Clock clock_;
    AnalyticsService analytics_;
};

}  // namespace Kel
