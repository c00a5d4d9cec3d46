// Best scores kept on this machine, one entry per board in a settings store (key "Kel.Score." +
// the board's name; the save folder's store, or one in memory for a run that keeps no files). A
// board keeps its best score: a lower one posted later does not replace it. Every answer comes
// before the call returns.
#pragma once

#include <optional>

#include "engine/KeyValueStore.h"
#include "persistence/LeaderboardService.h"

namespace Kel {

class LeaderboardServiceLocal final : public LeaderboardService {
public:
    // The store outlives this object; its file may be shared with the game's own settings store
    // and other processes.
    explicit LeaderboardServiceLocal(Engine::KeyValueStore& store) : store_(store) {}

    // Takes the entry when the board has none (or none that reads) or a lower one, and saves the
    // store (a store with a file).
    void AddScore(Leaderboard board, const LeaderboardEntry& entry, Answer<bool> answer) override;
    // There is no view of the boards but the menus': false, with the error logged.
    bool ShowLeaderboard(Leaderboard board) override;
    // The board's best, ranked 1; success with none when nothing was posted.
    void GetBest(Leaderboard board, bool silentFailure, Answer<GetBestResult> answer) override;
    void GetBestCached(Leaderboard board, Answer<GetBestResult> answer) override;
    // One page, the best alone (no entry when nothing was posted); no page before or after.
    void Get(Leaderboard board, int from, int count, bool friendsOnly,
             Answer<GetResult> answer) override;

    bool ShowButton() const override { return false; }
    bool ShowFriendsFilter() const override { return false; }

    // The best of a store's entries (read elsewhere), ranked 1; none when there is none, or
    // when what is stored does not read as an entry, which sets `damaged`.
    static std::optional<LeaderboardEntry> BestIn(const Engine::KeyValueStore::Entries& entries,
                                                  Leaderboard board, bool& damaged);

private:
    std::optional<LeaderboardEntry> Best(Leaderboard board) const;

    Engine::KeyValueStore& store_;
};

}  // namespace Kel
