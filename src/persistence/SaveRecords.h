// What a match leaves behind: in the save, the score attack's best speed level and the
// campaign's play time and completed levels; through the game's services, the boards' best
// scores, the achievements and the analytics events. A run without a save changes no save.
#pragma once

#include <cstdint>
#include <functional>

#include "orchestration/MatchRecords.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/GameServices.h"

namespace Kel {

class SaveRecords final : public MatchRecords {
public:
    // Milliseconds since 1970, UTC: when a score was made.
    using Clock = std::function<std::int64_t()>;

    // `save` may be null; what is given outlives this object.
    SaveRecords(GameSaveHandler* save, const GameServices& services, Clock clock)
        : save_(save), services_(services), clock_(std::move(clock)) {}

    // The first player's score, as its board's best when it beats it; a player without a name
    // of its own posts as the services' user.
    void PostScore(Leaderboard leaderboard, const Player& player) override;
    std::optional<std::int64_t> BestScore(Leaderboard leaderboard) const override;
    // Seconds that are not a finite positive number add nothing.
    void AddPlayTime(float seconds) override;
    // A higher level is saved at once, so a match that ends the session keeps it.
    void SaveMaxSpeedLevel(int level) override;
    void Save() override;
    // A campaign level won: its entry done in the save (saved with the level's end).
    void CompleteLevel(const MatchLevel& level, bool won) override;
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
    const GameServices& services_;
    Clock clock_;
};

}  // namespace Kel
