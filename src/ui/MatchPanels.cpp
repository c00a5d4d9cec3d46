// The stand-ins for the match panels.
#include "ui/MatchPanels.h"

#include <string>

#include "orchestration/MatchHud.h"
#include "support/Log.h"
#include "support/Text.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "MatchPanels";
}

void MatchPanels::ShowStartPopUp(GameMode, const GameSettings&, std::function<void()> closed) {
    closed();
}

void MatchPanels::Pause() {
    if (MatchHud* hud = MatchHud::Instance()) {
        hud->TogglePause();
    }
}

void MatchPanels::ShowScoreAttack(const Player& player, float timeElapsed) {
    Log::Info(
        "Score attack over: " + ToText(player.score) + " points in " + ToText(timeElapsed) + " s",
        LOG_CONTEXT);
}

void MatchPanels::ShowTimeAttack(const Player& player, float timeElapsed) {
    Log::Info(
        "Time attack over: " + ToText(player.score) + " points in " + ToText(timeElapsed) + " s",
        LOG_CONTEXT);
}

void MatchPanels::ShowVersus(std::span<const Player> players) {
    std::string line = "Versus over:";
    for (const Player& p : players) {
        line += " " + p.name + (p.gameOver ? " (lost)" : " (won)");
    }
    Log::Info(line, LOG_CONTEXT);
}

void MatchPanels::ShowLevel(GameMode mode, bool won, float timeElapsed) {
    Log::Info(std::string(GameModeName(mode)) + (won ? " won in " : " lost after ") +
                  ToText(timeElapsed) + " s",
              LOG_CONTEXT);
}

}  // namespace Kel
