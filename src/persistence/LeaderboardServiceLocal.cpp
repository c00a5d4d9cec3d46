// Best scores in the settings store.
#include "persistence/LeaderboardServiceLocal.h"

#include <variant>

#include "support/Log.h"

namespace Kel {

namespace {
// Answers score requests from a settings store in which a board's best is one string, an entry in
// base64. Best reads and decodes that string for the methods that return scores, and AddScore asks
// it first to decide whether the new entry goes in. BestIn decodes the same way from entries
// already in hand, reporting damage through a flag instead of the log. Results go out through
// Reply, which does nothing when the caller gave no callback.
template <class Result>
void Reply(const LeaderboardService::Answer<Result>& answer, Result result) {
    if (answer) {
        answer(std::move(result));
    }
}
// A board's stored text as its entry, ranked 1; none when it does not read as one.
std::optional<LeaderboardEntry> Ranked(std::string_view text) {
    std::optional<LeaderboardEntry> entry = LeaderboardEntry::FromBase64(text);
    if (entry) {
        entry->rank = 1;
    }
    return entry;
}

}  // namespace

std::optional<LeaderboardEntry> LeaderboardServiceLocal::BestIn(
    const Engine::KeyValueStore::Entries& entries, Leaderboard board, bool& damaged) {
    const auto found = entries.find(LeaderboardEntry::Key(board));
    if (found == entries.end()) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&found->second);
    std::optional<LeaderboardEntry> entry = text != nullptr ? Ranked(*text) : std::nullopt;
    // Reached only when the board has a stored value, so a board without one leaves the flag as
    // the caller set it. A value that is not a string counts as damaged, just like text that does
    // not decode.
    damaged = !entry;
    return entry;
}

std::optional<LeaderboardEntry> LeaderboardServiceLocal::Best(Leaderboard board) const {
    const std::string key = LeaderboardEntry::Key(board);
    if (!store_.HasKey(key)) {
        return std::nullopt;
    }
    std::optional<LeaderboardEntry> entry = Ranked(store_.GetString(key));
    if (!entry) {
        Log::Warning("SCORES - the best score of " + std::string(ToString(board)) + " in " +
                     store_.File().string() + " does not read; the next score replaces it");
    }
    return entry;
}

void LeaderboardServiceLocal::AddScore(Leaderboard board, const LeaderboardEntry& entry,
                                       Answer<bool> answer) {
    const std::optional<LeaderboardEntry> best = Best(board);
    // An equal score is refused too: with 500 stored, 500 answers false and 501 goes in. Best
    // gives none for an entry that does not read, so the new score then replaces it.
    if (board == Leaderboard::None || (best && best->points >= entry.points)) {
        Reply(answer, false);
        return;
    }
    store_.SetString(LeaderboardEntry::Key(board), entry.ToBase64());
    if (!store_.File().empty()) {
        // A failed save is only logged; the answer is still true, since the entry is already set
        // in the store.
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
