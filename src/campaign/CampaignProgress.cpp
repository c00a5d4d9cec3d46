// The map's answers from the save.
#include "campaign/CampaignProgress.h"

#include <algorithm>

#include "engine/App.h"
#include "persistence/GameSaveHandler.h"

namespace Kel {

const LevelBank* CampaignProgress::ServedBank() {
    return Engine::App::Service<LevelBank>();
}

const GameSave* CampaignProgress::ServedSave() {
    const GameSaveHandler* handler = Engine::App::Service<GameSaveHandler>();
    // A handler that has not finished loading counts as no save; the constructor turns that null
    // into a new record.
    return handler != nullptr && handler->IsLoaded() ? handler->Data() : nullptr;
}

bool CampaignProgress::IsLevelUnlocked(const Level& level) const {
    if (save_.IsLevelUnlocked(level, bank_)) {
        return true;
    }
    // Only level 1 of a bonus world gets this second way in. Its later levels depend on the save's
    // own order.
    return level.levelNumber == 1 && level.world != nullptr && !level.world->countForCompletion &&
           IsBonusOpen();
}

bool CampaignProgress::IsPlanetUnlocked(const World& world) const {
    if (!world.countForCompletion && IsBonusOpen()) {
        return true;
    }
    // A world without a level 1 stays locked, unless it is a bonus world already let through
    // above.
    const std::shared_ptr<const Level> first = bank_.GetLevel(world.worldNumber, 1, false);
    return first != nullptr && IsLevelUnlocked(*first);
}

bool CampaignProgress::HasNextWorld(const World& world) const {
    return world.worldNumber < bank_.GetWorldsCount() &&
           (IsWorldCompleted(world.worldNumber) || (!world.countForCompletion && IsBonusOpen()));
}

// With three worlds, a last completed level in world 2 gives 2, or 3 once world 2 is completed;
// completing world 3 gives 4, which is clamped back to 3. The inner max keeps the upper bound at 1
// for an empty bank, since clamp needs its bounds in order.
std::int32_t CampaignProgress::LastUnlockedWorld() const {
    std::int32_t last = 1;
    const auto [world, number] = save_.GetLastCompletedLevel(&bank_);
    if (world > 0) {
        if (const std::shared_ptr<const Level> level = bank_.GetLevel(world, number, false)) {
            last = level->world->worldNumber;
        }
    }
    if (IsWorldCompleted(last)) {
        ++last;
    }
    return std::clamp(last, 1, std::max(1, bank_.GetWorldsCount()));
}

}  // namespace Kel
