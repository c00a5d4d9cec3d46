// Best scores in the settings store.
#include "persistence/LeaderboardServiceLocal.h"

#include <variant>

#include "support/Log.h"

namespace Kel {

namespace {
template <class Result>
void Reply(const LeaderboardService::Answer<Result>& answer, Result result) {
    if (answer) {
        answer(std::move(result));
    }
}
}  // namespace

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

std::optional<LeaderboardEntry> LeaderboardServiceLocal::Best(Leaderboard board) const {
    const std::string text = store_.GetString(LeaderboardEntry::Key(board));
    std::optional<LeaderboardEntry> entry =
        text.empty() ? std::nullopt : LeaderboardEntry::FromBase64(text);
    if (entry) {
        entry->rank = 1;
    }
    return entry;
}

void LeaderboardServiceLocal::AddScore(Leaderboard board, const LeaderboardEntry& entry,
                                       Answer<bool> answer) {
    const std::optional<LeaderboardEntry> best = Best(board);
    if (board == Leaderboard::None || (best && best->points >= entry.points)) {
        Reply(answer, false);
        return;
    }
    store_.SetString(LeaderboardEntry::Key(board), entry.ToBase64());
    if (!store_.File().empty()) {
        if (const Engine::StoreResult saved = store_.Save(); !saved.success) {
            Log::Warning("SCORES - the best score of " + std::string(ToString(board)) +
                         " is not saved: " + saved.error);
        }
    }
    Reply(answer, true);
}

bool LeaderboardServiceLocal::ShowLeaderboard(Leaderboard board) {
    Log::Error("Can't show leaderboard " + std::string(ToString(board)));
    return false;
}

void LeaderboardServiceLocal::GetBest(Leaderboard board, bool /*silentFailure*/,
                                      Answer<GetBestResult> answer) {
    Reply(answer, GetBestResult{true, Best(board)});
}

void LeaderboardServiceLocal::GetBestCached(Leaderboard board, Answer<GetBestResult> answer) {
    Reply(answer, GetBestResult{true, Best(board)});
}

void LeaderboardServiceLocal::Get(Leaderboard board, int /*from*/, int /*count*/,
                                  bool /*friendsOnly*/, Answer<GetResult> answer) {
    GetResult page;
    page.success = true;
    if (std::optional<LeaderboardEntry> best = Best(board)) {
        page.entries.push_back(std::move(*best));
    }
    Reply(answer, std::move(page));
}

}  // namespace Kel
