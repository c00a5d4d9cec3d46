// The stand-ins for the match panels.
#include "ui/MatchPanels.h"

#include <algorithm>
#include <utility>

#include "orchestration/MatchHud.h"
#include "players/Player.h"
#include "players/TextLookup.h"
#include "support/Log.h"
#include "ui/HudText.h"
#include "ui/MatchBanner.h"

namespace Kel {

namespace {
// Puts the end of a match into words and shows them without panels of its own. Each result method
// builds a Result through a static builder and hands it to Show, which logs it and passes it on to
// the banner if one is set. The start pop-up and the pause button keep no state here: one calls
// back, the other forwards to the display's button.
constexpr const char* LOG_CONTEXT = "MatchPanels";

std::string ScoreLine(const Player& player) {
    return TextLookup::Format("Result_Score", {HudText::Grouped(player.score)});
}

std::string TimeLine(float seconds) {
    return TextLookup::Format("Result_Time", {HudText::Clock(std::max(0.0f, seconds))});
}
}  // namespace

// closed runs before this returns, so the caller has to be ready for it by the time of the call.
void MatchPanels::ShowStartPopUp(GameMode, const GameSettings&, std::function<void()> closed) {
    closed();
}

void MatchPanels::Pause() {
    if (MatchHud* hud = MatchHud::Instance()) {
        hud->OnScreen().Click(MatchButtons::PAUSE);
    }
}

MatchPanels::Result MatchPanels::ScoreAttackResult(const Player& player, float timeElapsed) {
    return {TextLookup::Get("Result_GameOver"), {ScoreLine(player), TimeLine(timeElapsed)}};
}

MatchPanels::Result MatchPanels::TimeAttackResult(const Player& player) {
    return {TextLookup::Get(player.gameOver ? "Result_GameOver" : "Result_TimeUp"),
            {ScoreLine(player)}};
}

// With nobody left in the game, or an empty list, the search finds no winner and the result is a
// draw.
MatchPanels::Result MatchPanels::VersusResult(std::span<const Player> players, float timeElapsed) {
    const auto winner = std::ranges::find_if(players, [](const Player& p) { return !p.gameOver; });
    return {winner != players.end() ? TextLookup::Format("Result_Wins", {winner->Label()})
                                    : TextLookup::Get("Result_Draw"),
            {TimeLine(timeElapsed)}};
}

// The mode's start title serves as the first line; the limit of 0 matters only to time attack, the
// one title that prints it.
MatchPanels::Result MatchPanels::LevelResult(GameMode mode, bool won, float timeElapsed) {
    return {TextLookup::Get(won ? "Result_LevelWon" : "Result_LevelLost"),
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

void MatchPanels::ShowTutorial() {
    Show(LevelResult(GameMode::Tutorial, true, 0));
}

void MatchPanels::SetBanner(MatchBanner* banner, std::string hintKey) {
    banner_ = banner;
    hintKey_ = std::move(hintKey);
}

void MatchPanels::Show(const Result& result) {
    std::string line = result.title;
    // A title A with lines B and C is logged as "A, B, C".
    for (const std::string& l : result.lines) {
        line += ", " + l;
    }
    Log::Info(line, LOG_CONTEXT);
    if (banner_ != nullptr) {
        banner_->ShowResult(result.title, result.lines,
                            hintKey_.empty() ? std::string() : TextLookup::Get(hintKey_));
    }
}

}  // namespace Kel
