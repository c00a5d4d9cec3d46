// Achievements in the settings store.
#include "persistence/AchievementServiceLocal.h"

#include <variant>

#include "persistence/UtcDate.h"
#include "support/Log.h"

namespace Kel {

// Records an unlock as a dated entry in the settings store. Unlock leaves early for None or for a
// key that exists, which preserves the first date; otherwise it writes the entry and saves the
// store if it has a file. A failed save is only logged, so the caller does not learn of it.
void AchievementServiceLocal::Unlock(Achievement achievement) {
    if (achievement == Achievement::None || store_.HasKey(Key(achievement))) {
        return;
    }
    store_.SetString(Key(achievement), UtcDate::Text(UtcDate::FromUnixMillis(clock_())));
    Log::Info("ACHIEVEMENTS - unlocked " + std::string(ToString(achievement)));
    if (store_.File().empty()) {
        return;
    }
    if (const Engine::StoreResult saved = store_.Save(); !saved.success) {
        Log::Warning("ACHIEVEMENTS - " + std::string(ToString(achievement)) +
                     " is not saved: " + saved.error);
    }
}

std::optional<AchievementServiceLocal::Unlocked> AchievementServiceLocal::UnlockedIn(
    const Engine::KeyValueStore::Entries& entries, Achievement achievement) {
    const auto found = entries.find(Key(achievement));
    if (found == entries.end()) {
        return std::nullopt;
    }
    // Null when the value is not text; the entry still counts, as it does for the HasKey test in
    // Unlock.
    const std::string* date = std::get_if<std::string>(&found->second);
    return Unlocked{date != nullptr ? *date : std::string()};
}

}  // namespace Kel
