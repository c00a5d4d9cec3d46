// Numbering the campaign and finding its levels.
#include "levels/LevelBank.h"

#include "support/Log.h"

namespace Kel {

// Owns the campaign's worlds and answers lookups by 1-based number. The constructor numbers
// everything once, and GetNextLevel relies on the world pointer and numbers stored then. GetLevel
// picks from the list that GetLevels builds, and GetNextLevel is built on GetLevel. Each world
// lives behind its own pointer, so the levels' pointers to it stay valid when the bank is moved.
LevelBank::LevelBank(std::vector<std::unique_ptr<World>> worlds,
                     std::vector<Background> backgrounds,
                     std::vector<std::int32_t> scoreAttackBackgrounds)
    : worlds_(std::move(worlds)),
      allBackgrounds_(std::move(backgrounds)),
      scoreAttackBackgrounds_(std::move(scoreAttackBackgrounds)) {
    Number();
}

void LevelBank::Number() {
    std::int32_t n = 1;
    for (const std::unique_ptr<World>& world : worlds_) {
        world->worldNumber = n;
        for (std::size_t j = 0; j < world->levels.size(); ++j) {
            Level* level = world->levels[j].get();
            if (level == nullptr) {
                // Later levels keep their numbers: the lookups skip the slot.
                Log::Error("Null level found in world " + std::to_string(n));
                break;
            }
            level->world = world.get();
            level->levelNumber = static_cast<std::int32_t>(j) + 1;
        }
        ++n;
    }
}

const World* LevelBank::GetWorld(std::int32_t world) const {
    // The range is checked while the number is still signed: 0 converted to size_t and lowered by
    // 1 would wrap to a huge index.
    if (world < 1 || world > GetWorldsCount()) {
        Log::Error("Missing world " + std::to_string(world));
        return nullptr;
    }
    return worlds_[static_cast<std::size_t>(world) - 1].get();
}

std::vector<std::shared_ptr<const Level>> LevelBank::GetLevels(std::int32_t world) const {
    std::vector<std::shared_ptr<const Level>> levels;
    // Unlike GetWorld, a missing world is not logged here; GetLevel leaves that choice to its
    // `log` argument.
    if (world < 1 || world > GetWorldsCount()) {
        return levels;
    }
    for (const std::shared_ptr<Level>& level :
         worlds_[static_cast<std::size_t>(world) - 1]->levels) {
        if (level != nullptr) {
            levels.push_back(level);
        }
    }
    return levels;
}

std::vector<std::shared_ptr<const Level>> LevelBank::GetAllLevels() const {
    std::vector<std::shared_ptr<const Level>> levels;
    for (std::int32_t w = 1; w <= GetWorldsCount(); ++w) {
        const auto inWorld = GetLevels(w);
        levels.insert(levels.end(), inWorld.begin(), inWorld.end());
    }
    return levels;
}

std::shared_ptr<const Level> LevelBank::GetLevel(std::int32_t world, std::int32_t level,
                                                 bool log) const {
    const auto levels = GetLevels(world);
    if (level < 1 || static_cast<std::size_t>(level) > levels.size()) {
        if (log) {
            Log::Warning("Missing level " + std::to_string(world) + "-" + std::to_string(level));
        }
        return nullptr;
    }
    return levels[static_cast<std::size_t>(level) - 1];
}

std::shared_ptr<const Level> LevelBank::GetNextLevel(std::int32_t world, std::int32_t level) const {
    // The temporary shared pointer lives until the outer call returns, so the raw pointer stays
    // valid throughout. A missing start level is logged by GetLevel and ends in the null check of
    // the other overload. Passing false lets the search go on past the last story world.
    return GetNextLevel(GetLevel(world, level, true).get(), false);
}

std::shared_ptr<const Level> LevelBank::GetNextLevel(const Level* previous, bool stopIfLast) const {
    if (previous == nullptr || previous->world == nullptr) {
        return nullptr;
    }
    const World& world = *previous->world;
    // No warning here, since running off the end of a world is normal: after 1-10 in a world of
    // ten levels, 1-11 is not found and the search moves on to 2-1.
    if (auto next = GetLevel(world.worldNumber, previous->levelNumber + 1, false)) {
        return next;
    }
    if (world.isLastStoryWorld && stopIfLast) {
        return nullptr;
    }
    // Logs the missing world after the last one, as a lookup does.
    GetWorld(world.worldNumber + 1);
    return GetLevel(world.worldNumber + 1, 1, true);
}

void LevelBank::UpdateLevels(const LevelCompletion& save) {
    // Until the save is ready the flags keep their present values, so this has to be called again
    // once it is loaded.
    if (!save.IsDataReady()) {
        return;
    }
    for (const std::unique_ptr<World>& world : worlds_) {
        for (const std::shared_ptr<Level>& level : world->levels) {
            if (level != nullptr) {
                // Levels handed out earlier show the new flag too, because they share these
                // objects.
                level->completed = save.IsLevelCompleted(*level);
            }
        }
    }
}

const Background* LevelBank::GetBackground(std::int32_t id) const {
    if (id < 0) {
        return nullptr;
    }
    for (const Background& background : allBackgrounds_) {
        if (background.id == id) {
            // Points into the bank's own vector, so it must not be kept beyond the bank's life.
            return &background;
        }
    }
    return nullptr;
}

std::vector<const Background*> LevelBank::ScoreAttackBackgrounds() const {
    std::vector<const Background*> backgrounds;
    for (const std::int32_t id : scoreAttackBackgrounds_) {
        // An id without a background is dropped, so the result can be shorter than the id list;
        // the order is kept.
        if (const Background* background = GetBackground(id)) {
            backgrounds.push_back(background);
        }
    }
    return backgrounds;
}

}  // namespace Kel
