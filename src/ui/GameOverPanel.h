// The game-over panel: the result of the mode just played (the score, who won, a level won or
// lost) and what to do next: play again (or go on to the next level or challenge), keep a
// picture of it, or leave for the menu. It fades in over the ended match; its buttons grow in
// once the result is shown.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "orchestration/GameMode.h"
#include "ui/InputHints.h"
#include "ui/MenuList.h"
#include "ui/ScreenFireworks.h"

namespace Kel {

class Level;
struct Player;

class GameOverPanel : public Engine::Behaviour {
public:
    static constexpr float FADE_IN = 1.0f;
    static constexpr float HIDE = 0.25f;
    static constexpr float BUTTON_GROW = 0.25f;
    // Fireworks of a result worth them; a won challenge gets more.
    static constexpr int FIREWORKS = 10;
    static constexpr int CHALLENGE_FIREWORKS = 15;
    // A versus shows its lines before its fireworks.
    static constexpr float VERSUS_FIREWORKS_DELAY = 0.75f;
    // The settings store's count of games played to their result.
    static constexpr const char* GAME_COUNT_KEY = "GameCount";
    // The elapsed time, then one line per seat of a versus of four.
    static constexpr int MAX_LINES = 5;

    static GameOverPanel& Create(Engine::Node& parent);

    void ShowScoreAttack(const Player& player, float timeElapsed, bool betterScore);
    void ShowTimeAttack(const Player& player, float timeElapsed, bool betterScore);
    void ShowVersus(std::span<const Player> players, float timeElapsed);
    void ShowLevel(GameMode mode, bool won, float timeElapsed);
    // No result to show: the campaign's first level starts at once, or, without a campaign in
    // the running game or when the level cannot start, the menu opens.
    void ShowTutorial();

    void Restart();
    void Next();
    // Saves a picture of the screen and shows its folder.
    void Share();
    void Exit();
    // Fades the panel out, and it takes no more input.
    void Hide();

    // From a result shown until Hide.
    bool IsShown() const { return shown_; }
    bool InputsLocked() const { return inputsLocked_; }
    const UILocalizedText& Title() const { return *title_; }
    // The result's big figure (the score), empty when the mode has none.
    const UILocalizedText& Figure() const { return *figure_; }
    const UILocalizedText& Line(int i) const { return *lines_[static_cast<std::size_t>(i)]; }
    const MenuList& Buttons() const { return list_; }
    ThemeButton& RestartButton() { return *restart_; }
    ThemeButton& NextButton() { return *next_; }
    ThemeButton& ShareButton() { return *share_; }
    const ScreenFireworks& Fireworks() const { return *fireworks_; }

protected:
    void Update() override;

private:
    void ShowBase(const std::string& titleKey);
    void ShowCustomLevel(bool won, float timeElapsed);
    // Restart (or Next) and Exit grow in, then the panel takes input.
    void ShowButtons(bool restart);
    void CountGame();
    // A won result's fireworks (their jingle first), or a lost one's jingle.
    void Celebrate(bool won, int fireworks = FIREWORKS, float delay = 0);

    Engine::Node* root_ = nullptr;
    UILocalizedText* title_ = nullptr;
    UILocalizedText* figure_ = nullptr;
    std::vector<UILocalizedText*> lines_;
    ThemeButton* restart_ = nullptr;
    ThemeButton* next_ = nullptr;
    ThemeButton* share_ = nullptr;
    ThemeButton* exit_ = nullptr;
    ScreenFireworks* fireworks_ = nullptr;
    MenuList list_;
    bool shown_ = false;
    bool inputsLocked_ = true;
};

}  // namespace Kel
