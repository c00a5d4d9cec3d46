// The stand-ins for the match panels.
#include "ui/MatchPanels.h"

#include <algorithm>
#include <utility>

#include "orchestration/MatchHud.h"
#include "players/Player.h"
#include "support/Log.h"
#include "ui/HudText.h"
#include "ui/MatchBanner.h"

namespace Kel {

namespace {
constexpr const char* LOG_CONTEXT = "MatchPanels";

std::string ScoreLine(const Player& player) {
    return "Score " + HudText::Grouped(player.score);
}

std::string TimeLine(float seconds) {
    return "Time " + HudText::Clock(std::max(0.0f, seconds));
}
}  // namespace

void MatchPanels::ShowStartPopUp(GameMode, const GameSettings&, std::function<void()> closed) {
    closed();
}

void MatchPanels::Pause() {
    if (MatchHud* hud = MatchHud::Instance()) {
        hud->OnScreen().Click(MatchButtons::PAUSE);
    }
}

MatchPanels::Result MatchPanels::ScoreAttackResult(const Player& player, float timeElapsed) {
    return {"GAME OVER", {ScoreLine(player), TimeLine(timeElapsed)}};
}

MatchPanels::Result MatchPanels::TimeAttackResult(const Player& player) {
    return {player.gameOver ? "GAME OVER" : "TIME UP", {ScoreLine(player)}};
}

MatchPanels::Result MatchPanels::VersusResult(std::span<const Player> players, float timeElapsed) {
    const auto winner = std::ranges::find_if(players, [](const Player& p) { return !p.gameOver; });
    return {winner != players.end() ? winner->Label() + " WINS" : "DRAW", {TimeLine(timeElapsed)}};
}

MatchPanels::Result MatchPanels::LevelResult(GameMode mode, bool won, float timeElapsed) {
    return {won ? "LEVEL WON" : "LEVEL LOST",
            {MatchBanner::StartTitle(mode, 0), TimeLine(timeElapsed)}};
}

void MatchPanels::ShowScoreAttack(const Player& player, float timeElapsed) {
    Show(ScoreAttackResult(player, timeElapsed));
}

void MatchPanels::ShowTimeAttack(const Player& player, float /*timeElapsed*/) {
    Show(TimeAttackResult(player));
}

void MatchPanels::ShowVersus(std::span<const Player> players, float timeElapsed) {
    Show(VersusResult(players, timeElapsed));
}

void MatchPanels::ShowLevel(GameMode mode, bool won, float timeElapsed) {
    Show(LevelResult(mode, won, timeElapsed));
}

void MatchPanels::SetBanner(MatchBanner* banner, std::string hint) {
    banner_ = banner;
    hint_ = std::move(hint);
}

void MatchPanels::Show(const Result& result) {
    std::string line = result.title;
    for (const std::string& l : result.lines) {
        line += ", " + l;
    }
    Log::Info(line, LOG_CONTEXT);
    if (banner_ != nullptr) {
        banner_->ShowResult(result.title, result.lines, hint_);
    }
}

}  // namespace Kel
