// What the match display asks of the panels that frame a match: the start pop-up, the pause panel
// and the game-over panel. Until the panels exist the defaults stand in: the start pop-up closes
// at once, the pause button pauses or resumes (MatchHud), and the result is logged and shown on the
// match's banner (when it has one) with how to play again.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "orchestration/GameMode.h"

namespace Kel {

class GameSettings;
class MatchBanner;
struct Player;

class MatchPanels {
public:
    // A result in words: a title and the lines below it.
    struct Result {
        std::string title;
        std::vector<std::string> lines;
    };

    virtual ~MatchPanels() = default;

    // Whether ShowStartPopUp shows a pop-up; when not, the display closes it itself as soon as
    // every board is ready.
    virtual bool ShowsStartPopUp() const { return false; }
    // closed must run once, when the pop-up has gone.
    virtual void ShowStartPopUp(GameMode mode, const GameSettings& settings,
                                std::function<void()> closed);
    // The pause button.
    virtual void Pause();
    // The match has paused or resumed; false: a notice over the screen stands for the panel.
    virtual bool ShowPause(bool /*paused*/) { return false; }
    // The pause panel answers the pause and back inputs itself (MatchHud leaves them alone).
    virtual bool OwnsPauseInput() const { return false; }

    virtual void ShowScoreAttack(const Player& player, float timeElapsed);
    virtual void ShowTimeAttack(const Player& player, float timeElapsed);
    virtual void ShowVersus(std::span<const Player> players, float timeElapsed);
    virtual void ShowLevel(GameMode mode, bool won, float timeElapsed);
    // The tutorial is over: the stand-ins show it won.
    virtual void ShowTutorial();

    // The stand-ins' words for each result.
    static Result ScoreAttackResult(const Player& player, float timeElapsed);
    static Result TimeAttackResult(const Player& player);
    // The winner is the first player whose game is not over.
    static Result VersusResult(std::span<const Player> players, float timeElapsed);
    static Result LevelResult(GameMode mode, bool won, float timeElapsed);

    // Where the stand-ins show a result, with the text of the hint's key below it (how to play
    // again; none without a key); no banner: the result is only logged. Not owned.
    void SetBanner(MatchBanner* banner, std::string hintKey);

private:
    void Show(const Result& result);

    MatchBanner* banner_ = nullptr;
    std::string hintKey_;
};

}  // namespace Kel
