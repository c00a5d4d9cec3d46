// Forwarding the match controller's display requests to the scene's match display.
#include "ui/GameUIFront.h"

#include <utility>

#include "support/Log.h"
#include "ui/GameUIScript.h"

namespace Kel {

void GameUIFront::Init(const GameSettings& settings) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->Init(settings);
    } else {
        Log::Error("Missing GameUIScript instance...", "GameUIScript");
    }
}

void GameUIFront::SetPlayersCount(int players, int computerPlayers) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetPlayersCount(players, computerPlayers);
    }
}

MatchDisplay::Zone GameUIFront::GetPlayerZone(int index, int /*players*/) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        const PlayerZone zone = ui->GetPlayerZone(index);
        return {zone.rect, zone.angle};
    }
    return {};
}

void GameUIFront::SetAngle(int index, float angle) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetAngle(index, angle);
    }
}

void GameUIFront::SetGameMode(int index, const GameSettings& settings) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetGameMode(index, settings);
    }
}

void GameUIFront::SetScore(int index, std::int64_t score) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetScore(index, score);
    }
}

void GameUIFront::SetMoves(int index, int moves) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetMoves(index, moves);
    }
}

void GameUIFront::SetObjective(int index, int slot, const Objective& objective) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetObjective(index, slot, objective);
    }
}

void GameUIFront::UpdateObjective(int index, int slot, const ObjectiveStats& current) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->UpdateObjective(index, slot, current);
    }
}

void GameUIFront::SetSpeed(int index, int level) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetSpeed(index, level);
    }
}

void GameUIFront::SetDifficulty(int index, int difficulty) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetDifficulty(index, difficulty);
    }
}

void GameUIFront::SetPlayer(GridScript& board, int index, int /*players*/) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetPlayer(board, index);
    }
}

void GameUIFront::SetPowerCharge(int index, float charge, int direction) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetPowerCharge(index, charge, direction);
    }
}

void GameUIFront::SetMultiplier(int index, int multiplier) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetMultiplier(index, multiplier);
    }
}

void GameUIFront::SetTime(float seconds, float limit) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetTime(seconds, limit);
    }
}

void GameUIFront::SetAlpha(float alpha, bool animate) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetAlpha(alpha, animate);
    }
}

void GameUIFront::StartGame() {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->StartGame();
    }
}

void GameUIFront::SetButtonsInteractable(bool interactable) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetButtonsInteractable(interactable);
    }
}

void GameUIFront::HideButtons() {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->HideButtons();
    }
}

void GameUIFront::SetSpeedActivated(int index, bool activated) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetSpeedActivated(index, activated);
    }
}

void GameUIFront::ShowButtonGlyphs(int index, const PlayerActions* actions) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->ShowButtonGlyphs(index, actions);
    }
}

void GameUIFront::ShowPause(bool paused) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->ShowPause(paused);
    }
}

bool GameUIFront::PausePanelOwnsInput() const {
    const GameUIScript* ui = GameUIScript::Instance();
    return ui != nullptr && ui->PanelsOwnPauseInput();
}

void GameUIFront::ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                 std::function<void()> closed) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->ShowStartPopUp(mode, settings, std::move(closed));
    } else {
        closed();
    }
}

void GameUIFront::SetScoreAttackGameOver(const Player& player) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetScoreAttackGameOver(player);
    }
}

void GameUIFront::SetTimeAttackGameOver(const Player& player, float timeElapsed) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetTimeAttackGameOver(player, timeElapsed);
    }
}

void GameUIFront::SetVersusGameOver(std::span<const Player> players) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetVersusGameOver(players);
    }
}

void GameUIFront::SetLevelGameOver(GameMode mode, bool won, float timeElapsed) {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetLevelGameOver(mode, won, timeElapsed);
    }
}

void GameUIFront::SetTutorialGameOver() {
    if (GameUIScript* ui = GameUIScript::Instance()) {
        ui->SetTutorialGameOver();
    }
}

}  // namespace Kel
