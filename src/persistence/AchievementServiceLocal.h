// Achievements kept on this machine, each with the date it was first unlocked, in a settings
// store (key "Kel.Achievement." + the achievement's name; the save folder's store, or one in
// memory for a run that keeps no files).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "persistence/AchievementService.h"

namespace Kel {

class AchievementServiceLocal final : public AchievementService {
public:
    static constexpr std::string_view KEY_PREFIX = "Kel.Achievement.";
    // Milliseconds since 1970, UTC: when an achievement was unlocked.
    using Clock = std::function<std::int64_t()>;

    // The store outlives this object.
    AchievementServiceLocal(Engine::KeyValueStore& store, Clock clock)
        : store_(store), clock_(std::move(clock)) {}

    // Keeps the date of the first unlock and saves the store (a store with a file); unlocking
    // again changes nothing.
    void Unlock(Achievement achievement) override;

    // Whether it is unlocked in a store's entries (read elsewhere), as the game counts it: any
    // value under its key. `date` is the unlock's date text, empty when the value holds none.
    struct Unlocked {
        std::string date;
    };
    static std::optional<Unlocked> UnlockedIn(const Engine::KeyValueStore::Entries& entries,
                                              Achievement achievement);

    static std::string Key(Achievement achievement) {
        return std::string(KEY_PREFIX) + std::string(ToString(achievement));
    }

private:
    Engine::KeyValueStore& store_;
    Clock clock_;
};

}  // namespace Kel
