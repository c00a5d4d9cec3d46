// Achievements kept on this machine, each with the date it was first unlocked, in the settings
// store of the save folder (key "Kel.Achievement." + the achievement's name).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "orchestration/Achievement.h"

namespace Kel {

class AchievementServiceLocal {
public:
    static constexpr std::string_view KEY_PREFIX = "Kel.Achievement.";

    // The store outlives this object.
    explicit AchievementServiceLocal(Engine::KeyValueStore& store) : store_(store) {}

    // Keeps the date of the first unlock and saves the store; unlocking again changes nothing.
    // Whether it was new.
    bool Unlock(Achievement achievement, const std::string& date);

    // The date it was unlocked, in a store's entries (read elsewhere); none while locked.
    static std::optional<std::string> UnlockedIn(const Engine::KeyValueStore::Entries& entries,
                                                 Achievement achievement);

    static std::string Key(Achievement achievement) {
        return std::string(KEY_PREFIX) + std::string(ToString(achievement));
    }

private:
    Engine::KeyValueStore& store_;
};

}  // namespace Kel
