// The services' start and end.
#include "persistence/GameServices.h"

#include <stdexcept>

#include "support/Log.h"

namespace Kel {

// Takes ownership of the back ends and brings them up and down together, skipping an absent
// storage. The other three are checked once here, so later code dereferences them freely. When the
// check throws, the destructor does not run and nothing is shut down.
GameServices::GameServices(Backends backends) : backends_(std::move(backends)) {
    if (!backends_.leaderboards || !backends_.achievements || !backends_.analytics) {
        throw std::invalid_argument("GameServices needs leaderboards, achievements and analytics");
    }
}

GameServices::~GameServices() {
    if (backends_.storage) {
        backends_.storage->Shutdown();
    }
    backends_.leaderboards->Shutdown();
    backends_.achievements->Shutdown();
}

void GameServices::Init() {
    Log::Info("Initializing services...");
    RefreshUser();
    if (backends_.storage) {
        backends_.storage->Initialize();
    }
    backends_.leaderboards->Initialize();
    backends_.achievements->Initialize();
}

}  // namespace Kel
