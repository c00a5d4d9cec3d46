// Best scores in the settings store.
#include "persistence/LeaderboardServiceLocal.h"

#include <variant>

#include "support/Log.h"

namespace Kel {

std::optional<LeaderboardEntry> LeaderboardServiceLocal::BestIn(
    const Engine::KeyValueStore::Entries& entries, Leaderboard board) {
    const auto found = entries.find(LeaderboardEntry::Key(board));
    if (found == entries.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::nullopt;
    }
    std::optional<LeaderboardEntry> entry =
        LeaderboardEntry::FromBase64(std::get<std::string>(found->second));
    if (entry) {
        entry->rank = 1;
    }
    return entry;
}

std::optional<LeaderboardEntry> LeaderboardServiceLocal::GetBest(Leaderboard board) const {
    const std::string text = store_.GetString(LeaderboardEntry::Key(board));
    std::optional<LeaderboardEntry> entry =
        text.empty() ? std::nullopt : LeaderboardEntry::FromBase64(text);
    if (entry) {
        entry->rank = 1;
    }
    return entry;
}

bool LeaderboardServiceLocal::AddScore(Leaderboard board, const LeaderboardEntry& entry) {
    if (board == Leaderboard::None) {
        return false;
    }
    const std::optional<LeaderboardEntry> best = GetBest(board);
    if (best && best->points >= entry.points) {
        return false;
    }
    store_.SetString(LeaderboardEntry::Key(board), entry.ToBase64());
    if (const Engine::StoreResult saved = store_.Save(); !saved.success) {
        Log::Warning("SCORES - the best score of " + std::string(ToString(board)) +
                     " is not saved: " + saved.error);
    }
    return true;
}

}  // namespace Kel
