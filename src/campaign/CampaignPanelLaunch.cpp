// Starting a campaign level or the tutorial.
#include <string>

#include "audio/SoundBank.h"
#include "campaign/CampaignPanel.h"
#include "campaign/CharactersData.h"
#include "campaign/DialogScript.h"
#include "campaign/LevelPlayers.h"
#include "engine/App.h"
#include "engine/Time.h"
#include "levels/LevelBank.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/PlayedLevel.h"
#include "support/Log.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

namespace {

constexpr std::string_view LOG_CONTEXT = "CampaignPanel";

// Gives the load a PlayedLevel of its own, a different object from the one PreparePlayLevel stores
// in the settings, though both are made from the same level. False is passed on when the load does
// not start.
bool LoadLevel(const std::shared_ptr<const Level>& level, bool ignoreAnimation) {
    return LoadingScript::LoadSceneLevel(std::make_shared<PlayedLevel>(level), ignoreAnimation);
}

}  // namespace

GameSettings* CampaignPanel::PreparePlayLevel(const std::shared_ptr<const Level>& level) {
    if (level == nullptr || Engine::App::Current() == nullptr) {
        Log::Error("No level to prepare", LOG_CONTEXT);
        return nullptr;
    }
    // This runs before the new settings are created, so the loop cannot catch them. Whole nodes
    // go, along with whatever else is attached to them.
    for (GameSettings* old : Engine::App::FindObjectsOfType<GameSettings>(true)) {
        Engine::App::Destroy(old->node());
    }
    GameSettings* settings = GameSettings::Create("Game settings");
    if (settings == nullptr) {
        return nullptr;
    }
    settings->level = std::make_shared<PlayedLevel>(level);
    settings->gameMode = GameMode::Campaign;
    settings->players = GetLevelPlayers(*level, Engine::App::Service<LevelBank>(),
                                        Engine::App::Service<CharactersData>());
    // A player's index is its position in the list, 0 for the first, and overwrites whatever
    // GetLevelPlayers put there.
    for (std::size_t i = 0; i < settings->players.size(); ++i) {
        settings->players[i].index = static_cast<std::int32_t>(i);
    }
    settings->seed = level->GetSeed(static_cast<std::int32_t>(Engine::Time::Current().frameCount));
    settings->leaderboard = Leaderboard::None;
    return settings;
}

bool CampaignPanel::PlayLevel(const std::shared_ptr<const Level>& level, bool ignoreAnimation,
                              bool ignoreDialog) {
    // A load under way reads the settings it was given: nothing may replace them now.
    if (LoadingScript::IsActive()) {
        // The level can still be null here, since that case is handled only further down; hence
        // the "(none)".
        Log::Error("Cannot start level " + (level ? level->ToString() : std::string("(none)")) +
                       ": a load is running",
                   LOG_CONTEXT);
        return false;
    }
    // No level means a return to the menu: -1 names no page to resume, so it opens on its title.
    // The settings objects are left as they are on this path.
    if (level == nullptr) {
        MenuScript::SetPageToResume(-1);
        return LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
    }
    // The settings must exist before either way on, the direct load or the dialogue. Stopping here
    // on failure also leaves the menu's page to resume untouched.
    if (PreparePlayLevel(level) == nullptr) {
        return false;
    }
    MenuScript::SetPageToResume(static_cast<int>(MenuScript::MenuScreen::Campaign));
    const DialogBank* dialogs = Engine::App::Service<DialogBank>();
    // Four cases end in null: the caller skips dialogues, the level names none, no bank is served,
    // or the bank does not know the name. The level loads at once in each, but only the last two
    // are worth the warning below.
    const Dialog* dialog = ignoreDialog || level->dialog.empty() || dialogs == nullptr
                               ? nullptr
                               : dialogs->Get(level->dialog);
    if (dialog == nullptr) {
        if (!ignoreDialog && !level->dialog.empty()) {
            Log::Warning("Level " + level->ToString() + ": no dialogue \"" + level->dialog + "\"",
                         LOG_CONTEXT);
        }
        return LoadLevel(level, ignoreAnimation);
    }
    // The menu may be absent, as a level can also be started from outside it. When present it is
    // locked and hidden so that it neither reacts nor shows behind the dialogue.
    if (MenuScript* menu = MenuScript::Instance()) {
        menu->Lock();
        menu->HideInterface();
    }
    // The captures are copies because the callback can run after this function has returned; the
    // shared pointer keeps the level alive until then. The load's own result is dropped, so the
    // true below reports that the dialogue was handed over.
    DialogScript::Play(*dialog, [level, ignoreAnimation] { LoadLevel(level, ignoreAnimation); });
    return true;
}

bool CampaignPanel::PlayTutorial() {
    if (LoadingScript::IsActive()) {
        Log::Error("Cannot start the tutorial: a load is running", LOG_CONTEXT);
        return false;
    }
    // Played after the check, so a refused request makes no sound.
    SoundBank::Play("clic");
    // The page to resume and the menu's lock change only once the load is accepted; a refusal
    // leaves the menu usable.
    if (!LoadingScript::LoadScene(std::string(LoadingScript::TUTORIAL_SCENE), false)) {
        return false;
    }
    // The tutorial is no page of the menu: the way back opens on the title.
    MenuScript::SetPageToResume(-1);
    if (MenuScript* menu = MenuScript::Instance()) {
        menu->Lock();
    }
    return true;
}

}  // namespace Kel
