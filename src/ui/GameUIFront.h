// The static front of the match display, as the match controller sees it: every request goes to
// the scene's GameUIScript and is ignored when there is none. Without a display a start pop-up
// closes at once, so the match still starts.
#pragma once

#include "orchestration/MatchDisplay.h"

namespace Kel {

class GameUIFront final : public MatchDisplay {
public:
    void Init(const GameSettings& settings) override;
    void SetPlayersCount(int players, int computerPlayers) override;
    Zone GetPlayerZone(int index, int players) override;
    void SetAngle(int index, float angle) override;
    void SetGameMode(int index, const GameSettings& settings) override;
    void SetScore(int index, std::int64_t score) override;
    void SetMoves(int index, int moves) override;
    void SetObjective(int index, int slot, const Objective& objective) override;
    void UpdateObjective(int index, int slot, const ObjectiveStats& current) override;
    void SetSpeed(int index, int level) override;
    void SetDifficulty(int index, int difficulty) override;
    void SetPlayer(GridScript& board, int index, int players) override;
    void SetPowerCharge(int index, float charge, int direction) override;
    void SetMultiplier(int index, int multiplier) override;
    void SetTime(float seconds, float limit) override;
    void SetAlpha(float alpha, bool animate) override;
    void StartGame() override;
    void SetButtonsInteractable(bool interactable) override;
    void HideButtons() override;
    void SetSpeedActivated(int index, bool activated) override;
    void ShowButtonGlyphs(int index, const PlayerActions* actions) override;
    void ShowPause(bool paused) override;
    bool PausePanelOwnsInput() const override;
    void ShowStartPopUp(GameMode mode, const GameSettings& settings,
                        std::function<void()> closed) override;
    void SetScoreAttackGameOver(const Player& player) override;
    void SetTimeAttackGameOver(const Player& player, float timeElapsed) override;
    void SetVersusGameOver(std::span<const Player> players) override;
    void SetLevelGameOver(GameMode mode, bool won, float timeElapsed) override;
    void SetTutorialGameOver() override;
};

}  // namespace Kel
