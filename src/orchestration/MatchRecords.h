// What a match leaves behind: the save (play time, progress, best speed), best scores and
// analytics. Every call does nothing by default; the persistence layer overrides them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orchestration/GameMode.h"
#include "orchestration/Leaderboard.h"
#include "orchestration/MatchLevel.h"

namespace Kel {

struct Player;

class MatchRecords {
public:
    // A level's score: "moves" with the board's move count, else "seconds" played.
    struct LevelScore {
        std::string type;
        std::int64_t points = 0;
    };

    virtual ~MatchRecords() = default;

    // Fire and forget.
    virtual void PostScore(Leaderboard /*leaderboard*/, const Player& /*player*/) {}
    // The best score kept for the leaderboard; none without one (or without records at all).
    virtual std::optional<std::int64_t> BestScore(Leaderboard /*leaderboard*/) const {
        return std::nullopt;
    }

    virtual void AddPlayTime(float /*seconds*/) {}
    virtual void SaveMaxSpeedLevel(int /*level*/) {}
    virtual void CompleteLevel(const MatchLevel& /*level*/, bool /*won*/) {}
    virtual void UnlockAchievement(std::int32_t /*achievement*/) {}
    virtual void Save() {}

    // Analytics. Start: mode with the first players' start levels and whether the second is a
    // computer; end: the level reached, the score and the total combos.
    virtual void MatchStarted(GameMode /*mode*/, const MatchLevel* /*level*/, int /*startLevel1*/,
                              int /*startLevel2*/, bool /*secondIsAI*/) {}
    virtual void MatchEnded(GameMode /*mode*/, int /*level*/, std::int64_t /*score*/,
                            int /*totalCombos*/) {}
    virtual void LevelEnded(const MatchLevel& /*level*/, bool /*won*/) {}
};

}  // namespace Kel
