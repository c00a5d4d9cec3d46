// The save's services and start-up hooks.
#include "app/verbs/SaveStartup.h"

#include <chrono>
#include <memory>

#include "engine/App.h"
#include "engine/KeyValueStore.h"
#include "engine/Node.h"
#include "levels/LevelBank.h"
#include "orchestration/KelInitializerScript.h"
#include "persistence/AchievementServiceLocal.h"
#include "persistence/GameSaveHandler.h"
#include "persistence/GameServices.h"
#include "persistence/LeaderboardServiceLocal.h"
#include "persistence/SaveRecords.h"
#include "persistence/SaveSettings.h"
#include "persistence/Screenshoter.h"
#include "persistence/StorageServiceLocal.h"

namespace Kel {

namespace {

// Start-up starts the services, loads the save and, after every load and save, applies its
// settings and the levels' completion; without a save it applies the volumes of the settings
// there once.
class SaveStartupHooks final : public StartupHooks {
public:
    SaveStartupHooks(GameServices& services, GameSaveHandler* handler, bool applyLanguage)
        : services_(services), handler_(handler), applyLanguage_(applyLanguage) {}

    void StartServices() override { services_.Init(); }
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
        if (UserSettings* settings = UserSettings::Find()) {
            settings->ApplyVolumes();
            if (handler_ != nullptr) {
                if (applyLanguage_) {
                    settings->ApplyLang();
                }
                settings->ApplyColorSet();
            }
        }
        LevelBank* levels = Engine::App::Service<LevelBank>();
        if (levels != nullptr && handler_ != nullptr) {
            levels->UpdateLevels(*handler_);
        }
    }

private:
    GameServices& services_;
    GameSaveHandler* handler_;
    bool applyLanguage_;
};

// The settings store of the best scores and the achievements: the save folder's, so that a run
// whose own store is kept in memory still keeps them; in memory for a run that keeps no files.
struct ScoresStore {
    ScoresStore() = default;
    explicit ScoresStore(const std::filesystem::path& file) : store(file) {}
    Engine::KeyValueStore store;
};

// When a score was made or an achievement unlocked: the one thing a match records that the
// wall clock decides.
std::int64_t WallClock() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void SaveStartup::Install(Engine::Services& services, GameScene::Services& scene,
                          const Options& options) {
    const bool keepsFiles = !options.folder.empty();
    Engine::KeyValueStore& store =
        (keepsFiles ? services.Emplace<ScoresStore>(options.folder / SETTINGS_FILE)
                    : services.Emplace<ScoresStore>())
            .store;
    GameServices::Backends backends;
    backends.leaderboards = std::make_unique<LeaderboardServiceLocal>(store);
    backends.achievements = std::make_unique<AchievementServiceLocal>(store, WallClock);
    backends.analytics = std::make_unique<AnalyticsService>();
    if (keepsFiles) {
        backends.storage = std::make_unique<StorageServiceLocal>(options.folder);
    }
    GameServices& hub = services.Emplace<GameServices>(std::move(backends));

    GameSaveHandler* handler = nullptr;
    if (hub.Storage() != nullptr) {
        handler = &services.Emplace<GameSaveHandler>(*hub.Storage(), options.systemLanguage);
        services.Emplace<UserSettings, SaveSettings>(*handler);
    }
    scene.records = &services.Emplace<MatchRecords, SaveRecords>(handler, hub, WallClock);
    services.Emplace<StartupHooks, SaveStartupHooks>(hub, handler, options.applyLanguage);

    if (!options.pictures.empty()) {
        scene.configure = [pictures = Screenshoter::Services{options.pictures, WallClock},
                           earlier = std::move(scene.configure)](KelGameScript& game) {
            // Beside the match controller, so it goes with the scene.
            Engine::Node* root = game.node().Parent();
            (root != nullptr ? *root : game.node())
                .CreateChild("Screenshots")
                .AddBehaviour<Screenshoter>(pictures);
            if (earlier) {
                earlier(game);
            }
        };
    }
}

std::string SaveStartup::WriteFailure(const Engine::Services& services,
                                      const std::filesystem::path& folder) {
    const GameSaveHandler* handler = services.Find<GameSaveHandler>();
    if (handler == nullptr || !handler->LastWriteFailed()) {
        return {};
    }
    return "the save " + (folder / GameSaveHandler::FILENAME).string() +
           " could not be written (--log says why): this run's progress is not kept";
}

}  // namespace Kel
