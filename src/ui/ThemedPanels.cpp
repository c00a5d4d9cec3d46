// The match panels, found or made in the running match scene.
#include "ui/ThemedPanels.h"

#include <utility>

#include "engine/App.h"
#include "ui/GameOverPanel.h"
#include "ui/GameUIScript.h"
#include "ui/PausePanel.h"
#include "ui/StartPopUp.h"

namespace Kel {

namespace {
template <class Panel>
Panel* FindOrMake() {
    if (Panel* panel = Engine::App::FindObjectOfType<Panel>(true)) {
        return panel;
    }
    GameUIScript* display = GameUIScript::Instance();
    return display != nullptr ? &Panel::Create(display->node()) : nullptr;
}
}  // namespace

StartPopUp* ThemedPanels::FindStartPopUp() {
    return FindOrMake<StartPopUp>();
}

PausePanel* ThemedPanels::FindPausePanel() {
    return FindOrMake<PausePanel>();
}

GameOverPanel* ThemedPanels::FindGameOverPanel() {
    return FindOrMake<GameOverPanel>();
}

void ThemedPanels::ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                  std::function<void()> closed) {
    if (StartPopUp* popUp = FindStartPopUp()) {
        popUp->Show(mode, settings, std::move(closed));
    } else {
        closed();
    }
}

bool ThemedPanels::OwnsPauseInput() const {
    const PausePanel* panel = Engine::App::FindObjectOfType<PausePanel>(true);
    return panel != nullptr && panel->IsDisplayed() && panel->ShowsSettings();
}

bool ThemedPanels::ShowPause(bool paused) {
    if (PausePanel* panel = FindPausePanel()) {
        if (paused) {
            panel->Show();
        } else {
            panel->Hide();
        }
    }
    return true;
}

void ThemedPanels::ShowScoreAttack(const Player& player, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowScoreAttack(player, timeElapsed, false);
    }
}

void ThemedPanels::ShowTimeAttack(const Player& player, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowTimeAttack(player, timeElapsed, false);
    }
}

void ThemedPanels::ShowVersus(std::span<const Player> players, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowVersus(players, timeElapsed);
    }
}

void ThemedPanels::ShowLevel(GameMode mode, bool won, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowLevel(mode, won, timeElapsed);
    }
}

}  // namespace Kel
