// Where best scores go: an exchangeable back end behind this interface. Every answer comes
// through a callback, exactly once (the local back end before the call returns); a callback may
// be empty.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "orchestration/Leaderboard.h"
#include "persistence/LeaderboardEntry.h"

namespace Kel {

class LeaderboardService {
public:
    struct GetBestResult {
        bool success = false;
        // None when the board has no score yet.
        std::optional<LeaderboardEntry> entry;
    };
    struct GetResult {
        bool success = false;
        // Earlier and later pages exist.
        bool prev = false;
        bool next = false;
        std::vector<LeaderboardEntry> entries;
    };
    template <class Result>
    using Answer = std::function<void(Result)>;

    virtual ~LeaderboardService() = default;

    virtual void Initialize() {}
    // Answers whether the score was taken.
    virtual void AddScore(Leaderboard board, const LeaderboardEntry& entry,
                          Answer<bool> answer) = 0;
    // Opens the platform's own view of the board; false when there is none.
    virtual bool ShowLeaderboard(Leaderboard board) = 0;
    // The signed-in user's best; `silentFailure` keeps a failure out of the player's sight.
    virtual void GetBest(Leaderboard board, bool silentFailure, Answer<GetBestResult> answer) = 0;
    // The best known without asking the platform.
    virtual void GetBestCached(Leaderboard board, Answer<GetBestResult> answer) = 0;
    // `count` entries from rank `from` (0 the first).
    virtual void Get(Leaderboard board, int from, int count, bool friendsOnly,
                     Answer<GetResult> answer) = 0;
    virtual void Shutdown() {}

    // Whether the menus offer a leaderboard button, the platform's own view, a friends filter.
    virtual bool ShowButton() const { return true; }
    virtual bool ShowNativeUI() const { return true; }
    virtual bool ShowFriendsFilter() const { return true; }
};

}  // namespace Kel
