// The match panels of the game: the start pop-up, the pause panel (with the settings) and the
// game-over panel, made on first use in the running match scene, under its display.
#pragma once

#include <functional>

#include "ui/MatchPanels.h"

namespace Kel {

class GameOverPanel;
class PausePanel;
class StartPopUp;

class ThemedPanels final : public MatchPanels {
public:
    // The start pop-up is confirmed by itself, as a headless run confirms it: the match straight
    // from the command line, whose replay must play the same headless.
    bool autoStart = false;

    bool ShowsStartPopUp() const override { return !autoStart; }
    void ShowStartPopUp(GameMode mode, const GameSettings& settings,
                        std::function<void()> closed) override;
    bool ShowPause(bool paused) override;
    // While its settings are open: their back closes them, it does not resume the match.
    bool OwnsPauseInput() const override;

    void ShowScoreAttack(const Player& player, float timeElapsed) override;
    void ShowTimeAttack(const Player& player, float timeElapsed) override;
    void ShowVersus(std::span<const Player> players, float timeElapsed) override;
    void ShowLevel(GameMode mode, bool won, float timeElapsed) override;
    void ShowTutorial() override;

    // The running match's panels; null without a match display.
    static StartPopUp* FindStartPopUp();
    static PausePanel* FindPausePanel();
    static GameOverPanel* FindGameOverPanel();

private:
    static bool IsBestScore(const Player& player);
};

}  // namespace Kel
