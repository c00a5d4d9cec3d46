// Forwarding the match controller's display requests to the scene's match display.
#include "ui/GameUIFront.h"

#include <utility>

#include "support/Log.h"
#include "ui/GameUIScript.h"

namespace Kel {

namespace {
// The request, to the scene's match display; without one there is nothing to show it on.
template <typename Result, typename... Params, typename... Args>
void Forward(Result (GameUIScript::*request)(Params...), Args&&... args) {
    // The instance is looked up again at each request and not kept, so a display that appears or
    // goes between two calls is used or skipped without further care. The method's result is
    // dropped: SetPlayer, for one, returns a canvas that nobody receives here.
    if (GameUIScript* ui = GameUIScript::Instance()) {
        (ui->*request)(std::forward<Args>(args)...);
    }
}
}  // namespace

void GameUIFront::Init(const GameSettings& settings) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->Init(settings);
    } else {
        // Only this request reports a missing display. The ones that go through Forward are
        // dropped silently, so this is the one log line that explains a match without figures.
        Log::Error("Missing GameUIScript instance...", "GameUIScript");
    }
}

void GameUIFront::SetPlayersCount(int players, int computerPlayers) {
    Forward(&GameUIScript::SetPlayersCount, players, computerPlayers);
}

// The number of players is not passed on: the display learns it through SetPlayersCount and finds
// the zone from the index alone.
MatchDisplay::Zone GameUIFront::GetPlayerZone(int index, int /*players*/) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        const PlayerZone zone = ui->GetPlayerZone(index);
        // The display's PlayerZone is narrowed to the two values the controller's interface knows,
        // the rectangle and the angle.
        return {zone.rect, zone.angle};
    }
    // Without a display the caller gets a default Zone, not an error.
    return {};
}

void GameUIFront::SetAngle(int index, float angle) {
    Forward(&GameUIScript::SetAngle, index, angle);
}

void GameUIFront::SetGameMode(int index, const GameSettings& settings) {
    Forward(&GameUIScript::SetGameMode, index, settings);
}

void GameUIFront::SetScore(int index, std::int64_t score) {
    Forward(&GameUIScript::SetScore, index, score);
}

void GameUIFront::SetMoves(int index, int moves) {
    Forward(&GameUIScript::SetMoves, index, moves);
}

void GameUIFront::SetObjective(int index, int slot, const Objective& objective) {
    Forward(&GameUIScript::SetObjective, index, slot, objective);
}

void GameUIFront::UpdateObjective(int index, int slot, const ObjectiveStats& current) {
    Forward(&GameUIScript::UpdateObjective, index, slot, current);
}

void GameUIFront::SetSpeed(int index, int level) {
    Forward(&GameUIScript::SetSpeed, index, level);
}

void GameUIFront::SetDifficulty(int index, int difficulty) {
    Forward(&GameUIScript::SetDifficulty, index, difficulty);
}

void GameUIFront::SetPlayer(GridScript& board, int index, int /*players*/) {
    Forward(&GameUIScript::SetPlayer, board, index);
}

void GameUIFront::SetPowerCharge(int index, float charge, int direction) {
    Forward(&GameUIScript::SetPowerCharge, index, charge, direction);
}

void GameUIFront::SetMultiplier(int index, int multiplier) {
    Forward(&GameUIScript::SetMultiplier, index, multiplier);
}

void GameUIFront::SetTime(float seconds, float limit) {
    Forward(&GameUIScript::SetTime, seconds, limit);
}

void GameUIFront::SetAlpha(float alpha, bool animate) {
    Forward(&GameUIScript::SetAlpha, alpha, animate);
}

void GameUIFront::StartGame() {
    Forward(&GameUIScript::StartGame);
}

void GameUIFront::SetButtonsInteractable(bool interactable) {
    Forward(&GameUIScript::SetButtonsInteractable, interactable);
}

void GameUIFront::HideButtons() {
    Forward(&GameUIScript::HideButtons);
}

void GameUIFront::SetSpeedActivated(int index, bool activated) {
    Forward(&GameUIScript::SetSpeedActivated, index, activated);
}

// The pointer is handed on as it is, null included; this class never reads through it.
void GameUIFront::ShowButtonGlyphs(int index, const PlayerActions* actions) {
    Forward(&GameUIScript::ShowButtonGlyphs, index, actions);
}

void GameUIFront::ShowPause(bool paused) {
    Forward(&GameUIScript::ShowPause, paused);
}

bool GameUIFront::PausePanelOwnsInput() const {
    const GameUIScript* ui = GameUIScript::Instance();
    // The null test must come first, as it guards the call after it. Without a display the answer
    // is false.
    return ui != nullptr && ui->PanelsOwnPauseInput();
}

void GameUIFront::ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                 std::function<void()> closed) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->ShowStartPopUp(mode, settings, std::move(closed));
    } else {
        // Without a display the callback runs inside this very call, so the caller must be ready
        // for it before asking for the pop-up. It must hold a function: calling an empty
        // std::function throws.
        closed();
    }
}

void GameUIFront::SetScoreAttackGameOver(const Player& player) {
    Forward(&GameUIScript::SetScoreAttackGameOver, player);
}

void GameUIFront::SetTimeAttackGameOver(const Player& player, float timeElapsed) {
    Forward(&GameUIScript::SetTimeAttackGameOver, player, timeElapsed);
}

// The span only views the caller's players, so they must stay alive until the call returns.
void GameUIFront::SetVersusGameOver(std::span<const Player> players) {
    Forward(&GameUIScript::SetVersusGameOver, players);
}

void GameUIFront::SetLevelGameOver(GameMode mode, bool won, float timeElapsed) {
    Forward(&GameUIScript::SetLevelGameOver, mode, won, timeElapsed);
}

void GameUIFront::SetTutorialGameOver() {
    Forward(&GameUIScript::SetTutorialGameOver);
}

}  // namespace Kel
