// The score attack page: the endless score attack and the two time attacks, stepped through with
// left and right, each with its description and the player's best score (or a word that there
// is none yet), and the button that starts it.
#pragma once

#include "orchestration/ScoreAttackModes.h"
#include "ui/menus/SubMenu.h"

namespace Kel {

class ScoreAttackPage : public SubMenu {
public:
    // A mode change is shown this long; further changes wait for it.
    static constexpr float CHANGE_SECONDS = 0.2f;

    static ScoreAttackPage& Create(Engine::Node& parent);

    // The mode shown, kept from one visit of the menu to the next.
    static ScoreAttackModes Mode() { return mode_; }
    // Opens the match of that mode through the menu's launcher.
    static bool Launch(ScoreAttackModes mode);

    // One mode on (1) or back (-1); the ends do not wrap.
    void Change(int direction);
    const UILocalizedText& ModeTitle() const { return *modeTitle_; }
    const UILocalizedText& Best() const { return *best_; }

    void HandleInput() override;

protected:
    void OnOpen() override;
    void Update() override;

private:
    void ShowMode();

    inline static ScoreAttackModes mode_ = ScoreAttackModes::Infinite;
    UILocalizedText* modeTitle_ = nullptr;
    UILocalizedText* description_ = nullptr;
    UILocalizedText* best_ = nullptr;
    float changeShownFor_ = CHANGE_SECONDS;
};

}  // namespace Kel
