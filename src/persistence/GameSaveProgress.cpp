// The campaign's progression as the save answers it, from the level bank's worlds and numbers.
#include <algorithm>

#include "levels/LevelBank.h"
#include "persistence/GameSave.h"
#include "support/Log.h"
#include "support/Random.h"

namespace Kel {

namespace {

// Hours of play time the unlock-all cheat pretends to.
constexpr float CHEAT_MIN_PLAY_TIME = 10800.0f;
constexpr float CHEAT_MAX_PLAY_TIME = 18000.0f;

// Walks the worlds and matches on worldNumber, not on the position in the bank. The pointer stays
// owned by the bank; null when no world has that number.
const World* FindWorld(const LevelBank& bank, std::int32_t number) {
    for (const std::unique_ptr<World>& world : bank.GetAllWorlds()) {
        if (world->worldNumber == number) {
            return world.get();
        }
    }
    return nullptr;
}

}  // namespace

// A level without a result in the record counts as not completed, the same as one whose result has
// done false.
bool GameSave::IsLevelCompleted(std::int32_t world, std::int32_t level) const {
    return std::ranges::any_of(levels, [&](const LevelResult& r) {
        return r.world == world && r.level == level && r.done;
    });
}

bool GameSave::IsLevelCompleted(const Level& level) const {
    return level.world != nullptr && IsLevelCompleted(level.world->worldNumber, level.levelNumber);
}

// A level opens when the one before it is completed. Level 1 of world 1 is open from the start;
// level 1 of world 3 needs the last level of world 2; level 4 of a world needs its level 3. A
// level without a world stays locked.
bool GameSave::IsLevelUnlocked(const Level& level, const LevelBank& bank) const {
    if (level.world == nullptr) {
        return false;
    }
    const std::int32_t worldNumber = level.world->worldNumber;
    if (level.levelNumber < 2) {
        if (worldNumber < 2) {
            return true;
        }
        const World* previous = FindWorld(bank, worldNumber - 1);
        // The previous world's last level is the last in its list, whatever its number. With no
        // such world or level there is nothing to complete, so the answer is locked.
        if (previous == nullptr || previous->levels.empty() || previous->levels.back() == nullptr) {
            return false;
        }
        return IsLevelCompleted(*previous->levels.back());
    }
    const World* world = FindWorld(bank, worldNumber);
    if (world == nullptr) {
        return false;
    }
    for (const std::shared_ptr<Level>& other : world->levels) {
        // Searches by number, so the list's order does not matter. A gap locks what follows it:
        // with levels 1, 2 and 4, level 4 finds no level 3 and ends at the false below.
        if (other != nullptr && other->levelNumber + 1 == level.levelNumber) {
            return IsLevelCompleted(*other);
        }
    }
    return false;
}

bool GameSave::IsWorldCompleted(std::int32_t world, const LevelBank& bank) const {
    for (const std::shared_ptr<const Level>& level : bank.GetLevels(world)) {
        const auto entry = std::ranges::find_if(levels, [&](const LevelResult& r) {
            return r.world == world && r.level == level->levelNumber;
        });
        if (entry == levels.end() || !entry->done) {
            return false;
        }
    }
    // Also reached when the bank gives no levels for the world, which then counts as completed.
    return true;
}

std::pair<std::int32_t, std::int32_t> GameSave::GetLastCompletedLevel(const LevelBank* bank) const {
    std::pair<std::int32_t, std::int32_t> last{-1, -1};
    if (bank == nullptr) {
        return last;
    }
    for (const std::unique_ptr<World>& world : bank->GetAllWorlds()) {
        for (const std::shared_ptr<Level>& level : world->levels) {
            // Stops at the first level not done, but only for this world. With world 1 done up to
            // level 3, world 2 untouched and world 3 done up to level 1, the answer is {3, 1}.
            // {-1, -1} means none.
            if (level == nullptr || !IsLevelCompleted(*level)) {
                break;
            }
            last = {world->worldNumber, level->levelNumber};
        }
    }
    return last;
}

void GameSave::CompleteLevel(const Level& level, bool isDone, const LevelBank* bank) {
    const World* world = level.world;
    if (world == nullptr && bank != nullptr) {
        for (const std::unique_ptr<World>& candidate : bank->GetAllWorlds()) {
            // Compares addresses, so only the bank's own Level object is found, not a copy with
            // equal numbers.
            if (std::ranges::any_of(candidate->levels,
                                    [&](const auto& l) { return l.get() == &level; })) {
                world = candidate.get();
                break;
            }
        }
    }
    if (world == nullptr) {
        Log::Error("SAVE - CompleteLevel failed, world not found");
        return;
    }
    // Old results go first, so completing a level twice still leaves one entry. With isDone false
    // nothing is added back, which is how a level becomes not completed.
    std::erase_if(levels, [&](const LevelResult& r) {
        return r.world == world->worldNumber && r.level == level.levelNumber;
    });
    if (isDone) {
        levels.push_back({world->worldNumber, level.levelNumber, true});
    }
}

float GameSave::GetCompletionPercent(const LevelBank& bank) const {
    std::ptrdiff_t counted = 0;
    std::ptrdiff_t done = 0;
    for (const std::shared_ptr<const Level>& level : bank.GetAllLevels()) {
        if (level->world != nullptr && level->world->countForCompletion) {
            ++counted;
            done += IsLevelCompleted(*level) ? 1 : 0;
        }
    }
    // A fraction from 0 to 1, not a number out of 100: 3 done of 12 counted gives 0.25. The zero
    // test avoids dividing 0 by 0 when no world counts.
    return counted == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(counted);
}

void GameSave::UnlockAllCheat(const LevelBank* bank, Random& random) {
    tutorialDone = true;
    playTime = random.Range(CHEAT_MIN_PLAY_TIME, CHEAT_MAX_PLAY_TIME);
    // Without a bank there are no levels to complete, but the tutorial and the play time are
    // already set.
    if (bank == nullptr) {
        return;
    }
    for (const std::unique_ptr<World>& world : bank->GetAllWorlds()) {
        for (const std::shared_ptr<Level>& level : world->levels) {
            if (level != nullptr) {
                CompleteLevel(*level, true, bank);
            }
        }
    }
}

}  // namespace Kel
