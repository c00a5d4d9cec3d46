// The random challenge screen: the difficulty (0 to 10) with its buttons and slider, a preview of
// the generated board and the list of its targets; a new level at every change of difficulty or
// on request, and the button that plays it. The difficulty and how soon the game-over panel's
// next raises it are kept for the whole run.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ui/UIImage.h"
#include "i18n/UILocalizedText.h"
#include "levels/Level.h"
#include "ui/ChallengeLauncher.h"
#include "ui/ObjectiveList.h"
#include "ui/ThemeButton.h"
#include "ui/menus/MenuLogo.h"

namespace Kel {

class ChallengeDisplay : public Engine::Behaviour {
public:
    static constexpr int START_DIFF = 1;
    static constexpr int MIN_DIFF = 0;
    static constexpr int MAX_DIFF = 10;
    static constexpr int COUNT_BEFORE_DIFF_CHANGE = 2;
    static constexpr float SQUARE_POP = 0.115f;
    static constexpr float OBJECTIVES_DELAY = 0.42f;
    static constexpr float OBJECTIVES_FADE = 0.15f;

    // On `parent`, within `size` canvas units; `blocks` gives the kinds' looks.
    static ChallengeDisplay& Create(Engine::Node& parent, Vec2 size, MenuLogo::Blocks blocks);

    static int LastRandomChallengeDifficulty() { return lastDifficulty_; }
    static int DifficultyChangeCount() { return changeCount_; }
    // Both back to where a run starts (for tests).
    static void ResetRun();

    // Launches the level (none: one generated at GetNextRandomChallengeDifficulty()) in the
    // random challenge mode, for one local player without a power. False when it cannot start.
    static bool LaunchRandomChallenge(std::shared_ptr<const Level> level);
    // The difficulty of the next challenge the game-over panel deals: it rises by one (past the
    // highest, back to the lowest) every second time after a change on the screen.
    static int GetNextRandomChallengeDifficulty();
    static void SetDifficultyExternal(int diff);

    void Show();
    // One tick of the player's keys and pad while the screen is open.
    void UpdateInputs();
    void PreviousDifficulty();
    void NextDifficulty();
    void RegenerateLevel() { RegenerateLevel(true); }
    void RegenerateLevel(bool sound);
    bool LaunchChallenge() { return LaunchRandomChallenge(level_); }

    int Difficulty() const { return difficulty_; }
    const Level* GeneratedLevel() const { return level_.get(); }
    const std::shared_ptr<const Level>& GeneratedLevelShared() const { return level_; }
    const ThemeButton& PreviousButton() const { return *previous_; }
    const ThemeButton& NextButton() const { return *next_; }
    float SliderFill() const { return slider_->fillAmount; }
    const UILocalizedText& DifficultyText() const { return *difficultyText_; }
    const std::vector<UILocalizedText*>& Objectives() const { return objectiveList_->Lines(); }
    std::size_t PreviewSquares() const { return previewSquares_.size(); }

private:
    void UpdateDifficulty();
    void RebuildPreview();

    inline static int lastDifficulty_ = START_DIFF;
    inline static int changeCount_ = 0;

    MenuLogo::Blocks blocks_;
    Vec2 previewArea_;
    Engine::Node* preview_ = nullptr;
    Engine::UIImage* slider_ = nullptr;
    UILocalizedText* difficultyText_ = nullptr;
    ThemeButton* previous_ = nullptr;
    ThemeButton* next_ = nullptr;
    Engine::Node* objectives_ = nullptr;
    std::optional<ObjectiveList> objectiveList_;
    std::shared_ptr<const Level> level_;
    int difficulty_ = START_DIFF;
    std::vector<Engine::UIImage*> previewSquares_;
};

// The game-over panel's way on, through the screen's statics.
class MenuChallenges : public ChallengeLauncher {
public:
    bool LaunchNext() override { return ChallengeDisplay::LaunchRandomChallenge(nullptr); }
};

}  // namespace Kel
