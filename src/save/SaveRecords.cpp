// Match results into the save, the best scores and the log.
#include "save/SaveRecords.h"

#include <cmath>

#include "players/Player.h"

namespace Kel {

// Passes the results of a match to the score table, the save, the achievements and the analytics.
// A missing score table, save or achievement store turns the matching calls into no-ops. Dates
// come from clock_, or from Unix time 0 when there is no clock.
void SaveRecords::PostScore(Leaderboard leaderboard, const Player& player) {
    if (scores_ == nullptr) {
        return;
    }
    LeaderboardEntry entry;
    entry.rank = 0;
    entry.userId = player.userId;
    entry.name = player.name;
    entry.points = player.score;
    entry.date = UtcDate::FromUnixMillis(clock_ ? clock_() : 0);
    scores_->AddScore(leaderboard, entry);
}

void SaveRecords::AddPlayTime(float seconds) {
    // A NaN or infinity would stay in the total through every later addition. The sum is changed
    // without a call to Save here.
    if (GameSave* save = Loaded(); save != nullptr && std::isfinite(seconds) && seconds > 0.0f) {
        save->playTime += seconds;
    }
}

void SaveRecords::SaveMaxSpeedLevel(int level) {
    GameSave* save = Loaded();
    // An equal level returns too, so only a new best is written: with 7 stored, 7 does nothing and
    // 8 is saved.
    if (save == nullptr || level <= save->scoreAttack.maxSpeedLevel) {
        return;
    }
    save->scoreAttack.maxSpeedLevel = level;
    save_->Save();
}

void SaveRecords::Save() {
    if (save_ != nullptr) {
        save_->Save();
    }
}

void SaveRecords::UnlockAchievement(std::int32_t achievement) {
    // A number that matches no achievement gives an empty result and is dropped.
    const std::optional<Achievement> known = AchievementFromValue(achievement);
    if (achievements_ != nullptr && known) {
        achievements_->Unlock(*known,
                              UtcDate::Text(UtcDate::FromUnixMillis(clock_ ? clock_() : 0)));
    }
}

void SaveRecords::MatchStarted(GameMode mode, const MatchLevel* level, int startLevel1,
                               int startLevel2, bool secondIsAI) {
    // A match with a level sends no start event.
    if (level != nullptr) {
        return;
    }
    switch (mode) {
        case GameMode::ScoreAttack:
            analytics_.ScoreAttackStarted(startLevel1);
            break;
        case GameMode::TimeAttack:
            analytics_.TimeAttackStarted(startLevel1);
            break;
        case GameMode::Versus:
            analytics_.VersusStarted(startLevel1, startLevel2, secondIsAI);
            break;
        default:
            break;
    }
}

void SaveRecords::MatchEnded(GameMode mode, int level, std::int64_t score, int totalCombos) {
    if (mode == GameMode::ScoreAttack) {
        analytics_.ScoreAttackEnded(level, score, totalCombos);
    } else if (mode == GameMode::TimeAttack) {
        analytics_.TimeAttackEnded(level, score, totalCombos);
    }
}

}  // namespace Kel
