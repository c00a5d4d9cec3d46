// Best scores kept on this machine, one entry per board in the settings store of the save folder
// (key "Kel.Score." + the board's name). A board keeps its best score: a lower one posted later
// does not replace it.
#pragma once

#include <optional>

#include "engine/KeyValueStore.h"
#include "persistence/LeaderboardEntry.h"

namespace Kel {

class LeaderboardServiceLocal {
public:
    // The store outlives this object; its file may be shared with the game's own settings store
    // and other processes.
    explicit LeaderboardServiceLocal(Engine::KeyValueStore& store) : store_(store) {}

    // Keeps the entry when the board has none (or none that reads) or a lower one, and saves the
    // store; whether it was kept.
    bool AddScore(Leaderboard board, const LeaderboardEntry& entry);
    // The board's best, ranked 1; none when nothing was posted.
    std::optional<LeaderboardEntry> GetBest(Leaderboard board) const;

    // The best of a store's entries (read elsewhere), ranked 1.
    static std::optional<LeaderboardEntry> BestIn(const Engine::KeyValueStore::Entries& entries,
                                                  Leaderboard board);

private:
    Engine::KeyValueStore& store_;
};

}  // namespace Kel
