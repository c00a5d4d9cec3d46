// Starting a campaign level or the tutorial: from anywhere, and from the map behind the ship's
// departure.
#include <string>

#include "audio/SoundBank.h"
#include "campaign/CharactersData.h"
#include "campaign/CutsceneScript.h"
#include "campaign/DialogScript.h"
#include "campaign/LevelPlayers.h"
#include "engine/App.h"
#include "engine/NodeTweens.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/UITweens.h"
#include "levels/LevelBank.h"
#include "orchestration/LoadingScript.h"
#include "orchestration/PlayedLevel.h"
#include "support/Log.h"
#include "ui/menus/CampaignPanel.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

namespace {

using Engine::UITweens::Clock;
using Engine::UITweens::Fade;

constexpr std::string_view LOG_CONTEXT = "CampaignPanel";

// The departure: what fades first, the ship's climb under the planet while it grows, a breath,
// then the ship's dive into the planet, which goes on growing while the level loads.
constexpr float LAUNCH_FADE = 0.25f;
constexpr float SHIP_ARRIVE_Y = -275.0f;
constexpr float SHIP_ARRIVE = 0.5f;
constexpr float PLANET_APPROACH_SCALE = 1.1f;
constexpr float PLANET_APPROACH = 1.15f;
constexpr float DEPARTURE_PAUSE = 0.15f;
constexpr float SHIP_DIVE_Y = -50.0f;
constexpr float SHIP_DIVE = 0.75f;
constexpr float PLANET_LANDING_SCALE = 1.25f;
constexpr float PLANET_LANDING = 3.0f;
constexpr float LOAD_AFTER_DIVE = 1.0f;
// The display must be at least this visible to be launched from.
constexpr float LAUNCHABLE_ALPHA = 0.5f;

}  // namespace

GameSettings* CampaignPanel::PreparePlayLevel(const std::shared_ptr<const Level>& level) {
    if (level == nullptr || Engine::App::Current() == nullptr) {
        Log::Error("No level to prepare", LOG_CONTEXT);
        return nullptr;
    }
    return GameSettings::Replace("Game settings", [&level](GameSettings& settings) {
        settings.level = std::make_shared<PlayedLevel>(level);
        settings.gameMode = GameMode::Campaign;
        settings.players = GetLevelPlayers(*level, Engine::App::Service<LevelBank>(),
                                           Engine::App::Service<CharactersData>());
        settings.seed =
            level->GetSeed(static_cast<std::int32_t>(Engine::Time::Current().frameCount));
        settings.leaderboard = Leaderboard::None;
    });
}

bool CampaignPanel::PlayLevel(const std::shared_ptr<const Level>& level, bool ignoreAnimation,
                              bool ignoreDialog) {
    // A load under way reads the settings it was given: nothing may replace them now.
    if (LoadingScript::IsActive()) {
        Log::Error("Cannot start level " + (level ? level->ToString() : std::string("(none)")) +
                       ": a load is running",
                   LOG_CONTEXT);
        return false;
    }
    if (level == nullptr) {
        MenuScript::SetPageToResume(-1);
        return LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
    }
    const GameSettings* settings = PreparePlayLevel(level);
    if (settings == nullptr) {
        return false;
    }
    // The load shows the level the match will play.
    std::shared_ptr<const MatchLevel> played = settings->level;
    MenuScript::SetPageToResume(static_cast<int>(MenuScript::MenuScreen::Campaign));
    const DialogBank* dialogs = Engine::App::Service<DialogBank>();
    const Dialog* dialog = ignoreDialog || level->dialog.empty() || dialogs == nullptr
                               ? nullptr
                               : dialogs->Get(level->dialog);
    if (dialog == nullptr) {
        if (!ignoreDialog && !level->dialog.empty()) {
            Log::Warning("Level " + level->ToString() + ": no dialogue \"" + level->dialog + "\"",
                         LOG_CONTEXT);
        }
        return LoadingScript::LoadSceneLevel(std::move(played), ignoreAnimation);
    }
    if (MenuScript* menu = MenuScript::Instance()) {
        menu->Lock();
        menu->HideInterface();
    }
    DialogScript::Play(*dialog, [played = std::move(played), ignoreAnimation] {
        LoadingScript::LoadSceneLevel(played, ignoreAnimation);
    });
    return true;
}

void CampaignPanel::LaunchSelectedLevel() {
    if (launched_ || selectedDisplay_->Group().alpha < LAUNCHABLE_ALPHA ||
        selectedLevel_ == nullptr || selectedLevel_->IsLocked() ||
        selectedLevel_->GetLevel() == nullptr) {
        return;
    }
    launched_ = true;
    SoundBank::Play("level_launch");
    Departure();
}

void CampaignPanel::Departure() {
    // The planet grows with its points, the selected one still on it.
    Engine::Node& planet = currentPlanet_->node();
    const auto scaleTo = [&planet](float scale, float seconds) {
        return Engine::NodeTweens::Scale(planet, {scale, scale}, seconds);
    };
    sequence_.Kill();
    sequence_ = Engine::Sequence::Create().SetUpdate(true).SetLink(node().Watch());
    sequence_.Append(Fade(*planetGroup_, 0, LAUNCH_FADE, Clock::Real))
        .Join(Fade(selectedDisplay_->Group(), 0, LAUNCH_FADE, Clock::Real));
    for (CampaignPlanet* other : planets_) {
        if (other != currentPlanet_ && other->node().IsActiveSelf()) {
            sequence_.Join(Fade(other->Group(), 0, LAUNCH_FADE, Clock::Real));
        }
    }
    for (CampaignLevel* point : currentPlanet_->Levels()) {
        if (point != selectedLevel_) {
            sequence_.Join(Fade(point->Group(), 0, LAUNCH_FADE, Clock::Real));
        }
    }
    sequence_.AppendCallback([] { SoundBank::Play("spaceship_arrive"); })
        .Append(Engine::NodeTweens::MoveXY(*ship_, {0, SHIP_ARRIVE_Y}, SHIP_ARRIVE)
                    .SetEase(Ease::OutCubic))
        .Join(scaleTo(PLANET_APPROACH_SCALE, PLANET_APPROACH).SetEase(Ease::InOutQuad))
        .AppendInterval(DEPARTURE_PAUSE)
        .AppendCallback([] { SoundBank::Play("spaceship_behind"); })
        .Append(
            Engine::NodeTweens::MoveXY(*ship_, {0, SHIP_DIVE_Y}, SHIP_DIVE).SetEase(Ease::InCubic))
        .Join(Engine::NodeTweens::Scale(*ship_, {0, 0}, SHIP_DIVE).SetEase(Ease::InCubic))
        .Join(scaleTo(PLANET_LANDING_SCALE, PLANET_LANDING).SetEase(Ease::OutQuad));
    const float dive = LAUNCH_FADE + PLANET_APPROACH + DEPARTURE_PAUSE;
    sequence_.InsertCallback(dive + LOAD_AFTER_DIVE, [this, level = selectedLevel_->GetLevel()] {
        if (!PlayLevel(level, false, false)) {
            // Nothing started: the map comes back rather than leaving the player before an
            // empty screen.
            sequence_.Kill();
            Show();
        }
    });
}

void CampaignPanel::LaunchTutorial() {
    if (launched_) {
        return;
    }
    launched_ = true;
    if (!PlayTutorial()) {
        launched_ = false;
    }
}

bool CampaignPanel::PlayTutorial() {
    Engine::App* app = Engine::App::Current();
    if (LoadingScript::IsActive() || app == nullptr ||
        !app->Scenes().IsRegistered(LoadingScript::TUTORIAL_SCENE)) {
        Log::Error("Cannot start the tutorial: a load is running, or there is no tutorial",
                   LOG_CONTEXT);
        return false;
    }
    SoundBank::Play("clic");
    // The tutorial is no page of the menu: the way back opens on the title.
    MenuScript::SetPageToResume(-1);
    if (MenuScript* menu = MenuScript::Instance()) {
        menu->Lock();
        menu->HideInterface();
    }
    // Who the crew are and why they travel, first.
    CutsceneScript::PlayStart([] {
        if (!LoadingScript::LoadScene(std::string(LoadingScript::TUTORIAL_SCENE), false)) {
            // Rather than a locked menu: the menu again, on its title.
            LoadingScript::LoadScene(std::string(LoadingScript::MENU_SCENE), false);
        }
    });
    return true;
}

}  // namespace Kel
