// The controllers' commands to the match, and the stand-in pause panel.
#include "orchestration/MatchHud.h"

#include <algorithm>
#include <string>

#include "engine/Time.h"
#include "engine/input/Devices.h"
#include "match/GridScript.h"
#include "orchestration/KelGameScript.h"
#include "orchestration/LoadingScript.h"
#include "players/UIControls.h"

namespace Kel {

MatchHud::MatchHud(KelGameScript& game) : game_(game) {
    built_ = game.OnMatchBuilt.Subscribe([this](KelGameScript& g) { Bind(g); });
}

void MatchHud::Bind(KelGameScript& game) {
    for (PlayerScript* p : game.Players()) {
        p->hud = this;
    }
}

void MatchHud::OnDestroy() {
    game_.OnMatchBuilt.Unsubscribe(built_);
    built_ = 0;
}

bool MatchHud::AllowsRestart(const GameSettings& settings) {
    const MatchLevel* level = settings.level.get();
    return settings.gameMode == GameMode::RandomChallenge ||
           (level != nullptr && (level->GetType() == MatchLevel::Type::Puzzle ||
                                 level->GetType() == MatchLevel::Type::Challenge));
}

void MatchHud::SetSpeedActivated(int playerIndex, bool activated) {
    if (game_.display != nullptr) {
        game_.display->SetSpeedActivated(playerIndex, activated);
    }
}

void MatchHud::ClickPower(int playerIndex) {
    if (playerIndex >= 0 && playerIndex < static_cast<int>(game_.Players().size())) {
        game_.Board(playerIndex).UsePower();
    }
}

void MatchHud::ClickRestart() {
    const auto players = game_.Players();
    const bool started =
        !players.empty() && players.front()->grid->IsStarted() && game_.StartCountdown() <= 0;
    const bool lost = std::ranges::any_of(
        players, [](const PlayerScript* p) { return p->player.gameOver || p->grid->IsGameOver(); });
    // Over first: an ended match's settings may be gone already.
    if (game_.IsOver() || !AllowsRestart(game_.Settings()) || !started || lost) {
        return;
    }
    KelGameScript::SaveElapsedTime();
    LoadingScript::LoadScene(std::string(LoadingScript::GAME_SCENE), true);
}

void MatchHud::ShowButtonGlyphs(int playerIndex, const PlayerActions* actions) {
    if (game_.display != nullptr) {
        game_.display->ShowButtonGlyphs(playerIndex, actions);
    }
}

bool MatchHud::IsMatchPaused() const {
    return game_.IsPaused();
}

// The press that resumed a pause reaches the controllers in the same tick: it pauses nothing.
bool MatchHud::IsTutorialPlaying() const {
    const GameSettings* settings = GameSettings::Find();
    return settings != nullptr && settings->gameMode == GameMode::Tutorial;
}

void MatchHud::Pause() {
    const std::int64_t tick = Engine::Time::Current().frameCount;
    if (game_.IsPaused() || game_.IsOver() || game_.StartCountdown() > 0 || tick == resumedAt_) {
        return;
    }
    game_.SetPause(true);
    displayed_ = true;
    pausedAt_ = tick;
    if (game_.display != nullptr) {
        game_.display->ShowPause(true);
    }
}

void MatchHud::Unpause() {
    if (!displayed_) {
        return;
    }
    displayed_ = false;
    resumedAt_ = Engine::Time::Current().frameCount;
    game_.SetPause(false);
    if (game_.display != nullptr) {
        game_.display->ShowPause(false);
    }
}

void MatchHud::TogglePause() {
    if (displayed_) {
        Unpause();
    } else {
        Pause();
    }
}

// Where no pause panel answers them, as the pause panel would: its pause or back input resumes the
// match, and so does the key that paused it (P), which the menus' pause input leaves out.
void MatchHud::Update() {
    TakeScreenButtons();
    const bool panelAnswers = game_.display != nullptr && game_.display->PausePanelOwnsInput();
    if (displayed_ && !panelAnswers && Engine::Time::Current().frameCount > pausedAt_ &&
        (UIControls::PauseWasPressed() || UIControls::BackWasPressed() ||
         UIControls::MenuActions().Pause.WasPressed())) {
        Unpause();
    }
}

// Held rise buttons speed their board up every tick, as a held key does; computer boards have none.
void MatchHud::TakeScreenButtons() {
    const Engine::ScreenButtons& screen = Engine::Devices::CurrentState().screenButtons;
    if (screen.WasPressed(MatchButtons::PAUSE)) {
        TogglePause();
    }
    if (screen.WasPressed(MatchButtons::RESTART)) {
        ClickRestart();
    }
    const auto players = game_.Players();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto rise = static_cast<std::uint8_t>(MatchButtons::RISE + i);
        if (players[i]->player.type == PlayerType::AI || players[i]->grid == nullptr) {
            continue;
        }
        if (screen.IsDown(rise)) {
            players[i]->grid->SpeedScrollingUp();
        } else if (screen.WasReleased(rise)) {
            players[i]->grid->StopSpeedScrollingUp();
        }
    }
}

}  // namespace Kel
