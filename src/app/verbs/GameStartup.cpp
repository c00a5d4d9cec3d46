// The services of a run, the first scene and what a load asks of the game.
#include "app/verbs/GameStartup.h"

#include <string>
#include <utility>

#include "app/verbs/LevelChoice.h"
#include "app/verbs/MatchOpening.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundBank.h"
#include "campaign/CampaignData.h"
#include "campaign/CampaignPictures.h"
#include "campaign/CutsceneScript.h"
#include "content/Links.h"
#include "engine/KeyValueStore.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/input/Devices.h"
#include "i18n/I18n.h"
#include "levels/RandomChallenge.h"
#include "orchestration/KelInitializerScript.h"
#include "orchestration/LoadingScript.h"
#include "players/PlayerScript.h"
#include "players/UserSettings.h"
#include "support/Log.h"
#include "ui/LoadingOverlay.h"
#include "ui/menus/ChallengeDisplay.h"
#include "ui/menus/StoryNext.h"

namespace Kel {

namespace {

// A load fades the music out and switches input off; a fake load stills the match it keeps.
class GameLoadingHooks final : public LoadingHooks {
public:
    void FadeOutMusic(float seconds) override { MusicPlayer::StopWithFade(seconds); }
    void SetInputEnabled(bool enabled) override {
        // The service may be absent, in which case there is no input to switch and the load goes
        // on.
        if (Engine::Devices* devices = Engine::App::Service<Engine::Devices>()) {
            devices->SetEnabled(enabled);
        }
    }
    void DeactivateMatch() override {
        for (PlayerScript* player : Engine::App::FindObjectsOfType<PlayerScript>()) {
            player->SetEnabled(false);
        }
    }
};

// The first scene's last object: once start-up has run (the object before it, on the same
// frame), it opens the match asked for, else the menu, through the loading scene as every later
// scene opens.
class FirstScene final : public Engine::Behaviour {
public:
    explicit FirstScene(std::function<void(GameSettings&)> fill) : fill_(std::move(fill)) {}

protected:
    void Start() override {
        Engine::App* app = node().GetApp();
        if (app == nullptr) {
            return;
        }
        // An empty function is the sign for the menu. Both branches only ask for a load.
        if (fill_) {
            GameScene::Launch(*app, fill_);
        } else {
            LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
        }
    }

private:
    std::function<void(GameSettings&)> fill_;
};

// The story's data in the services, each part under its own type; what could not be read is
// logged and left out.
void InstallCampaign(Engine::Services& services, const GameData& data) {
    // This call reads the campaign if nothing has yet. The parts handed over with Provide are
    // objects inside the GameData, which is why it has to outlive the app; those made with Emplace
    // are built here from them.
    CampaignData& campaign = data.Campaign();
    const LevelBank& levels = services.Provide<LevelBank>(campaign.levels);
    const CharactersData& cast = services.Provide<CharactersData>(campaign.cast);
    services.Provide<DialogBank>(campaign.dialogs);
    services.Provide<Cutscenes>(campaign.cutscenes);
    services.Emplace<CutsceneCast>(CutscenePictures::CastOf(cast, MatchOpening::MakeBank(data)));
    services.Emplace<CampaignNext, StoryNext>();
    services.Emplace<Player::Sources, CastSources>(cast, levels);
}

}  // namespace

std::filesystem::path GameStartup::SettingsFile() {
    return Engine::Paths::PersistentFolder() / SETTINGS_FILE;
}

// The order of the steps matters. The campaign goes in before the challenge dealer, which looks up
// its LevelBank, and the texts before the save, which is told their system language. The configure
// hooks are wrapped before the scenes that take them are registered, and the first scene is asked
// for last, once its services and the scenes it can lead to are known.
void GameStartup::Boot(Engine::App& app, GameScene::Services scene, Options options) {
    Engine::Services& services = app.GetServices();
    if (options.settingsFile.empty()) {
        services.Emplace<Engine::KeyValueStore>();
    } else {
        services.Emplace<Engine::KeyValueStore>(options.settingsFile);
    }
    services.Emplace<Engine::Devices>();
    services.Emplace<LoadingHooks, GameLoadingHooks>();
    if (options.data != nullptr) {
        InstallCampaign(services, *options.data);
        if (scene.blockFactory != nullptr) {
            // The first world is optional: with no level bank or an empty one the dealer gets
            // null. The count is tested first because front() on an empty list is undefined.
            const LevelBank* levels = services.Find<LevelBank>();
            const World* first = levels != nullptr && levels->GetWorldsCount() > 0
                                     ? levels->GetAllWorlds().front().get()
                                     : nullptr;
            services.Emplace<ChallengeDealer>(*scene.blockFactory,
                                              options.data->Kinds().Definitions(), first);
        }
    }
    services.Emplace<ChallengeLauncher, MenuChallenges>();
    Links& links = services.Emplace<Links>();
    // A links file that cannot be read costs only a warning, and start-up goes on.
    if (const DataFile::Result read = links.Load(Engine::Paths::DataFolder() / Links::FILE);
        !read.success) {
        Log::Warning("LINKS - " + read.message);
    }
    // Settings already put into the app by the caller are kept. Otherwise an object with default
    // construction fills the place, so later lookups find one.
    if (services.Find<UserSettings>() == nullptr) {
        services.Emplace<UserSettings>();
    }
    // With shipped data, the tables are shared with the other start-ups of the run. Without it,
    // the folder is read again for this one.
    I18n& texts = services.Emplace<I18n>(
        options.data != nullptr ? options.data->TextTables()
                                : std::make_shared<const std::vector<LanguageStrings>>(
                                      I18n::LoadFolder(Engine::Paths::DataFolder() / I18n::FOLDER)),
        I18n::DEFAULT_LANGUAGE, Engine::Platform::SystemLanguage());
    // The same object is offered under a second type, so a language change on I18n also shows
    // through TextLookup.
    services.Provide<TextLookup>(texts);
    if (options.language) {
        texts.SetLanguage(*options.language);
    }
    // The save's language, unless one was asked for the whole run.
    SaveStartup::Options save = options.save;
    // Both fields overwrite whatever the caller set in options.save. With a language asked for,
    // applyLanguage is false.
    save.systemLanguage = texts.GetSystemLang();
    save.applyLanguage = !options.language;
    SaveStartup::Install(services, scene, save);

    // The match function is moved out of the options into the builder, which copies it into each
    // scene it builds. The two children are created in the order FirstScene relies on.
    app.Scenes().RegisterScene(
        std::string(START_SCENE), [fill = std::move(options.match)](Engine::Scene& s) {
            s.Root().CreateChild("Start-up").AddBehaviour<KelInitializerScript>();
            s.Root().CreateChild("First scene").AddBehaviour<FirstScene>(fill);
        });
    LoadingScript::RegisterScene(app.Scenes(), [](LoadingScript& loading) {
        loading.node().AddBehaviour<LoadingOverlay>(loading);
    });
    // A won campaign level's ending dialogue and the end cutscene play over the match.
    scene.configure = [earlier = std::move(scene.configure)](KelGameScript& game) {
        if (earlier) {
            earlier(game);
        }
        // The players hang from the game node's parent when it has one, else from the game node
        // itself.
        Engine::Node* root = game.node().Parent();
        CampaignPictures::AddDialogPlayer(root != nullptr ? *root : game.node());
        CutsceneScript::AddTo(root != nullptr ? *root : game.node());
    };
    // The tutorial comes first because it is passed scene as it stands, while the next line moves
    // scene away. Swapped, the tutorial would be given moved-from services.
    TutorialScene::Register(app.Scenes(), scene, std::move(options.tutorial));
    GameScene::Register(app.Scenes(), std::move(scene));
    // The menu plays a campaign level's opening dialogue before the level loads, and the start
    // cutscene before the tutorial.
    options.menu.configure = [earlier = std::move(options.menu.configure)](Engine::Node& root) {
        if (earlier) {
            earlier(root);
        }
        CampaignPictures::AddDialogPlayer(root);
        CutsceneScript::AddTo(root);
    };
    MenuScene::Register(app.Scenes(), std::move(options.menu));
    // This comes last: the scenes named by the first one must be registered before it can load
    // them.
    app.Scenes().LoadScene(START_SCENE);
}

// The caller has to keep the returned subscriptions for as long as changes should be followed. The
// handler holds the bank by reference and the settings and texts by pointer, so those must live at
// least as long. Without user settings the list comes back empty and the bank is untouched.
std::vector<ScopedSubscription> GameStartup::ApplyUserSettings(BlockDefinitionBank& bank) {
    std::vector<ScopedSubscription> applied;
    UserSettings* user = UserSettings::Find();
    I18n* texts = Engine::App::Service<I18n>();
    if (user == nullptr) {
        return applied;
    }
    // Only the colour set is applied at once. The volumes and the language are acted on here only
    // when a change is announced.
    bank.SetColorSet(user->GetColorSet());
    applied.emplace_back(user->OnChanged, [user, texts, &bank](UserSettings::Setting setting) {
        switch (setting) {
            case UserSettings::Setting::MusicVolume:
                MusicPlayer::SetVolume(user->MusicVolume());
                break;
            case UserSettings::Setting::SoundVolume:
                SoundBank::SetVolume(user->SoundVolume());
                break;
            case UserSettings::Setting::ColorSet:
                bank.SetColorSet(user->GetColorSet());
                break;
            case UserSettings::Setting::Language:
                if (texts != nullptr) {
                    texts->SetLanguage(user->GetLanguage());
                }
                break;
            // Nothing is pushed for these two. Naming them, with no default case, lets a compiler
            // warn when a new setting is not handled.
            case UserSettings::Setting::ScreenShake:
            case UserSettings::Setting::Rumble:
                break;
        }
    });
    return applied;
}

}  // namespace Kel
