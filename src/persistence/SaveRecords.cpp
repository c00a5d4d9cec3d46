// Match results into the save, the best scores and the log.
#include "persistence/SaveRecords.h"

#include <cmath>

#include "levels/World.h"
#include "orchestration/PlayedLevel.h"
#include "players/Player.h"

namespace Kel {

namespace {

// The level record a match plays, when it is one.
const Level* RecordOf(const MatchLevel* level) {
    const auto* played = dynamic_cast<const PlayedLevel*>(level);
    return played != nullptr ? &played->Record() : nullptr;
}

std::int32_t WorldNumber(const Level& level) {
    return level.world != nullptr ? level.world->worldNumber : 0;
}

}  // namespace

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

std::optional<std::int64_t> SaveRecords::BestScore(Leaderboard leaderboard) const {
    if (scores_ == nullptr) {
        return std::nullopt;
    }
    const std::optional<LeaderboardEntry> best = scores_->GetBest(leaderboard);
    return best ? std::optional<std::int64_t>(best->points) : std::nullopt;
}

void SaveRecords::AddPlayTime(float seconds) {
    if (GameSave* save = Loaded(); save != nullptr && std::isfinite(seconds) && seconds > 0.0f) {
        save->playTime += seconds;
    }
}

void SaveRecords::SaveMaxSpeedLevel(int level) {
    GameSave* save = Loaded();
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

void SaveRecords::CompleteLevel(const MatchLevel& level, bool won) {
    GameSave* save = Loaded();
    const Level* record = RecordOf(&level);
    if (save != nullptr && record != nullptr) {
        save->CompleteLevel(*record, won, nullptr);
    }
}

void SaveRecords::LevelEnded(const MatchLevel& level, bool won) {
    if (const Level* record = RecordOf(&level)) {
        analytics_.LevelEnded(WorldNumber(*record), record->levelNumber, won);
    }
}

void SaveRecords::UnlockAchievement(std::int32_t achievement) {
    const std::optional<Achievement> known = AchievementFromValue(achievement);
    if (achievements_ != nullptr && known) {
        achievements_->Unlock(*known,
                              UtcDate::Text(UtcDate::FromUnixMillis(clock_ ? clock_() : 0)));
    }
}

void SaveRecords::MatchStarted(GameMode mode, const MatchLevel* level, int startLevel1,
                               int startLevel2, bool secondIsAI) {
    if (level != nullptr) {
        if (const Level* record = RecordOf(level)) {
            analytics_.LevelStarted(WorldNumber(*record), record->levelNumber);
        }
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
