// The game's outward services, held in one place for the whole run: the signed-in user, the best
// scores, the achievements, the save's storage and the analytics. Start-up picks the back ends
// (this build: the local ones), hands them over and calls Init; scenes reach the hub through the
// running game's services, never through a global.
#pragma once

#include <memory>
#include <string>

#include "persistence/AchievementService.h"
#include "persistence/AnalyticsService.h"
#include "persistence/LeaderboardService.h"
#include "persistence/StorageService.h"

namespace Kel {

struct GameUser {
    // Without a signed-in platform user, the one local player of this machine.
    std::string name = "Pim";
    std::string id = "none";
    bool authenticated = false;
};

class GameServices {
public:
    struct Backends {
        std::unique_ptr<LeaderboardService> leaderboards;
        std::unique_ptr<AchievementService> achievements;
        // None: the run keeps no save.
        std::unique_ptr<StorageService> storage;
        std::unique_ptr<AnalyticsService> analytics;
    };

    // Leaderboards, achievements and analytics are required.
    explicit GameServices(Backends backends);
    // Shuts the storage, the leaderboards and the achievements down, in that order.
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Finds the user, then initializes the storage, the leaderboards and the achievements, in
    // that order; the analytics need nothing.
    void Init();
    // There is no platform sign-in on this build: always the local user.
    void RefreshUser() { user_ = GameUser{}; }

    const GameUser& User() const { return user_; }
    LeaderboardService& Leaderboards() const { return *backends_.leaderboards; }
    AchievementService& Achievements() const { return *backends_.achievements; }
    // Null when the run keeps no save.
    StorageService* Storage() const { return backends_.storage.get(); }
    const AnalyticsService& Analytics() const { return *backends_.analytics; }

private:
    Backends backends_;
    GameUser user_;
};

}  // namespace Kel
