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
    // The cast gives null for a null level as well as for another kind of level, and callers then
    // skip their work.
    const auto* played = dynamic_cast<const PlayedLevel*>(level);
    return played != nullptr ? &played->Record() : nullptr;
}

// A level outside any world is reported under world 0.
std::int32_t WorldNumber(const Level& level) {
    return level.world != nullptr ? level.world->worldNumber : 0;
}

}  // namespace

void SaveRecords::PostScore(Leaderboard leaderboard, const Player& player) {
    const GameUser& user = services_.User();
    LeaderboardEntry entry;
    entry.rank = 0;
    // Id and name fall back separately: a player with a name but no id posts that name under the
    // services' user id.
    entry.userId = player.userId.empty() ? user.id : player.userId;
    entry.name = player.name.empty() ? user.name : player.name;
    entry.points = player.score;
    entry.date = UtcDate::FromUnixMillis(clock_());
    services_.Leaderboards().AddScore(leaderboard, entry, {});
}

// The best known now: a back end that answers later leaves none until it has answered.
std::optional<std::int64_t> SaveRecords::BestScore(Leaderboard leaderboard) const {
    std::optional<std::int64_t> points;
    // The callback writes to a local of this call, so it has to run before GetBestCached returns.
    // A failed or empty answer leaves no value.
    services_.Leaderboards().GetBestCached(
        leaderboard, [&points](const LeaderboardService::GetBestResult& best) {
            if (best.success && best.entry) {
                points = best.entry->points;
            }
        });
    return points;
}

void SaveRecords::AddPlayTime(float seconds) {
    // A NaN or infinity added once would stay in the total, so it is kept out. The sum changes in
    // memory only, with no save here.
    if (GameSave* save = Loaded(); save != nullptr && std::isfinite(seconds) && seconds > 0.0f) {
        save->playTime += seconds;
    }
}

void SaveRecords::SaveMaxSpeedLevel(int level) {
    GameSave* save = Loaded();
    // An equal level returns too, which spares a write: with 7 stored, 5 and 7 do nothing and 8 is
    // saved.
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
    // Needs no loaded save, unlike CompleteLevel, so the event is sent in a run without one.
    if (const Level* record = RecordOf(&level)) {
        services_.Analytics().LevelEnded(WorldNumber(*record), record->levelNumber, won);
    }
}

void SaveRecords::UnlockAchievement(std::int32_t achievement) {
    // A number that matches no known achievement is dropped silently.
    if (const std::optional<Achievement> known = AchievementFromValue(achievement)) {
        services_.Achievements().Unlock(*known);
    }
}

void SaveRecords::MatchStarted(GameMode mode, const MatchLevel* level, int startLevel1,
                               int startLevel2, bool secondIsAI) {
    // A given level decides the event whatever the mode. One without a record sends nothing, and
    // the return keeps it from being counted as a start of the mode below.
    if (level != nullptr) {
        if (const Level* record = RecordOf(level)) {
            services_.Analytics().LevelStarted(WorldNumber(*record), record->levelNumber);
        }
        return;
    }
    switch (mode) {
        case GameMode::ScoreAttack:
            services_.Analytics().ScoreAttackStarted(startLevel1);
            break;
        case GameMode::TimeAttack:
            services_.Analytics().TimeAttackStarted(startLevel1);
            break;
        case GameMode::Versus:
            services_.Analytics().VersusStarted(startLevel1, startLevel2, secondIsAI);
            break;
        default:
            break;
    }
}

void SaveRecords::MatchEnded(GameMode mode, int level, std::int64_t score, int totalCombos) {
    // Versus has a start event but no end event here; a campaign level's end is reported through
    // LevelEnded.
    if (mode == GameMode::ScoreAttack) {
        services_.Analytics().ScoreAttackEnded(level, score, totalCombos);
    } else if (mode == GameMode::TimeAttack) {
        services_.Analytics().TimeAttackEnded(level, score, totalCombos);
    }
}

}  // namespace Kel
