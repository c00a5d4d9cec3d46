// The save's services and start-up hooks.
#include "app/verbs/SaveStartup.h"

#include "orchestration/KelInitializerScript.h"
#include "save/GameSaveHandler.h"
#include "save/SaveRecords.h"
#include "save/SaveSettings.h"
#include "save/StorageServiceLocal.h"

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

}  // namespace

void SaveStartup::Install(Engine::Services& services, GameScene::Services& scene,
                          const Options& options) {
    if (options.folder.empty()) {
        services.Emplace<StartupHooks, SaveStartupHooks>(nullptr, nullptr, false);
        return;
    }
    StorageService& storage = services.Emplace<StorageService, StorageServiceLocal>(options.folder);
    GameSaveHandler& handler = services.Emplace<GameSaveHandler>(storage, options.systemLanguage);
    services.Emplace<UserSettings, SaveSettings>(handler);
    scene.records = &services.Emplace<MatchRecords, SaveRecords>(handler);
    services.Emplace<StartupHooks, SaveStartupHooks>(&storage, &handler, options.applyLanguage);
}

}  // namespace Kel
