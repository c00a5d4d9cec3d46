// What the match display asks of the panels that frame a match: the start pop-up, the pause panel
// and the game-over panel. Until the panels exist the defaults stand in: the start pop-up closes
// at once, the pause button pauses or resumes (MatchHud), and the result is only logged.
#pragma once

#include <functional>
#include <span>

#include "orchestration/GameMode.h"

namespace Kel {

class GameSettings;
struct Player;

class MatchPanels {
public:
    virtual ~MatchPanels() = default;

    // closed must run once, when the pop-up has gone.
    virtual void ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                std::function<void()> closed);
    // The pause button.
    virtual void Pause();

    virtual void ShowScoreAttack(const Player& player, float timeElapsed);
    virtual void ShowTimeAttack(const Player& player, float timeElapsed);
    virtual void ShowVersus(std::span<const Player> players);
    virtual void ShowLevel(GameMode mode, bool won, float timeElapsed);
};

}  // namespace Kel
