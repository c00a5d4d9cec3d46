// The match panels, found or made in the running match scene.
#include "ui/ThemedPanels.h"

#include <utility>

#include "engine/App.h"
#include "orchestration/GameSettings.h"
#include "orchestration/MatchRecords.h"
#include "players/Player.h"
#include "ui/GameOverPanel.h"
#include "ui/GameUIScript.h"
#include "ui/PausePanel.h"
#include "ui/StartPopUp.h"

namespace Kel {

namespace {
// Routes the match's requests to its pop-up, pause and game-over panels, which are looked up in
// the scene on every call and not kept here. FindOrMake returns the panel already there or creates
// it under the match display, so repeated calls reach the same one. Without a display it gives
// null, and each Show method then skips its panel. The score screens also ask IsBestScore whether
// to mark the result as a best.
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
    // With no pop-up to wait for, `closed` runs at once, so whatever the caller hung on it still
    // happens. It must hold a callable there, since calling an empty std::function throws.
    if (StartPopUp* popUp = FindStartPopUp()) {
        popUp->Show(mode, settings, std::move(closed));
    } else {
        closed();
    }
}

bool ThemedPanels::OwnsPauseInput() const {
    // Looks the panel up directly, not through FindPausePanel, so that asking about the input
    // never creates a panel.
    const PausePanel* panel = Engine::App::FindObjectOfType<PausePanel>(true);
    return panel != nullptr && panel->IsDisplayed() && panel->ShowsSettings();
}

// The result is true even when there is no display and so no panel to show or hide.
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

// The match posted its score before it ended: a score that is now its board's best beat it.
bool ThemedPanels::IsBestScore(const Player& player) {
    const MatchRecords* records = Engine::App::Service<MatchRecords>();
    const GameSettings* settings = GameSettings::Find();
    // A score of 0 is turned down before the comparison, so it can't count as a best by equalling
    // a board whose best is also 0.
    if (records == nullptr || settings == nullptr || player.score <= 0) {
        return false;
    }
    return records->BestScore(settings->leaderboard) == player.score;
}

void ThemedPanels::ShowScoreAttack(const Player& player, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowScoreAttack(player, timeElapsed, IsBestScore(player));
    }
}

void ThemedPanels::ShowTimeAttack(const Player& player, float timeElapsed) {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowTimeAttack(player, timeElapsed, IsBestScore(player));
    }
}

// Takes all the players and passes no best-score mark, unlike the two attack screens.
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

void ThemedPanels::ShowTutorial() {
    if (GameOverPanel* panel = FindGameOverPanel()) {
        panel->ShowTutorial();
    }
}

}  // namespace Kel
