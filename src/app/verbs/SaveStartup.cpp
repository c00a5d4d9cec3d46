// The save's services and start-up hooks.
#include "app/verbs/SaveStartup.h"

#include <chrono>

#include "engine/KeyValueStore.h"
#include "orchestration/KelInitializerScript.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/SaveRecords.h"
#include "persistence/SaveSettings.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {

namespace {

// Start-up starts the storage, loads the save and applies its settings after every load and
// save; without a save it applies the volumes of the settings there once.
class SaveStartupHooks final : public StartupHooks {
public:
    SaveStartupHooks(StorageService* storage, GameSaveHandler* handler, bool applyLanguage)
        : storage_(storage), handler_(handler), applyLanguage_(applyLanguage) {}

    void StartServices() override {
        if (storage_ != nullptr) {
            storage_->Initialize();
        }
    }
    void LoadSave(void (*updated)()) override {
        if (handler_ == nullptr) {
            updated();
            return;
        }
        handler_->OnLoadComplete.Subscribe(updated);
        handler_->OnSaveComplete.Subscribe(updated);
        handler_->Load();
    }
    void ApplySave() override {
        UserSettings* settings = UserSettings::Find();
        if (settings == nullptr) {
            return;
        }
        settings->ApplyVolumes();
        if (handler_ != nullptr) {
            if (applyLanguage_) {
                settings->ApplyLang();
            }
            settings->ApplyColorSet();
        }
    }

private:
    StorageService* storage_;
    GameSaveHandler* handler_;
    bool applyLanguage_;
};

// The settings store of the save folder, for the best scores and the achievements: a run whose own
// store is kept in memory still keeps them.
struct ScoresStore {
    explicit ScoresStore(const std::filesystem::path& file) : store(file) {}
    Engine::KeyValueStore store;
    LeaderboardServiceLocal scores{store};
    AchievementServiceLocal achievements{store};
};

// When a score was made: the one thing a match records that the wall clock decides.
std::int64_t WallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void SaveStartup::Install(Engine::Services& services, GameScene::Services& scene,
                          const Options& options) {
    if (options.folder.empty()) {
        scene.records =
            &services.Emplace<MatchRecords, SaveRecords>(nullptr, nullptr, nullptr, nullptr);
        services.Emplace<StartupHooks, SaveStartupHooks>(nullptr, nullptr, false);
        return;
    }
    StorageService& storage = services.Emplace<StorageService, StorageServiceLocal>(options.folder);
    GameSaveHandler& handler = services.Emplace<GameSaveHandler>(storage, options.systemLanguage);
    services.Emplace<UserSettings, SaveSettings>(handler);
    ScoresStore& records = services.Emplace<ScoresStore>(options.folder / SETTINGS_FILE);
    services.Provide<LeaderboardServiceLocal>(records.scores);
    services.Provide<AchievementServiceLocal>(records.achievements);
    scene.records = &services.Emplace<MatchRecords, SaveRecords>(&handler, &records.scores,
                                                                 &records.achievements, WallClock);
    services.Emplace<StartupHooks, SaveStartupHooks>(&storage, &handler, options.applyLanguage);
}

}  // namespace Kel
