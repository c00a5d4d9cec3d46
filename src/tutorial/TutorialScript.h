// The tutorial's director: it sits beside the match controller of the "Tutorial" scene, builds
// the match itself (one local player on a narrow board of three columns), counts the tutorial as
// done in the save as soon as it starts, moves the board aside for the bubble, and then walks
// through its steps: shows one, waits until it is over, hides it, and shows the next after a
// short gap. While a step asks for it the board stays frozen, and the board never tops out.
// After the last step the board wins and the tutorial's end is shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "campaign/Character.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/StaticInstance.h"
#include "engine/Tween.h"
#include "engine/render/ShapeRenderer.h"
#include "support/Event.h"
#include "tutorial/TutorialControl.h"

namespace Kel {

class BlockDefinition;
class Grid;
class GridScript;
class KelGameScript;
class PlayerScript;
class PlayerUI;
class TutorialCursor;
class TutorialStep;
class TutorialUI;

class TutorialScript : public Engine::Behaviour, public Engine::StaticInstance<TutorialScript> {
public:
    static constexpr float TIME_BETWEEN_STEPS = 0.5f;
    static constexpr int SEED = 42;
    static constexpr int BOARD_WIDTH = 3;
    static constexpr int PREVIEW_LINES = 2;
    static constexpr int START_LINES = 1;
    // The board moves aside for the bubble after this long, over INTRO_MOVE.
    static constexpr float INTRO_DELAY = 1.15f;
    static constexpr float INTRO_MOVE = 0.35f;
    // World units the board's camera moves left: on a wide screen, and on a phone held upright.
    static constexpr float TABLET_SHIFT = 2.5f;
    static constexpr float PHONE_SHIFT = 0.42f;
    // The board is frozen this long again every frame of a step that freezes it.
    static constexpr float STEP_FREEZE = 1000.0f;
    // Below this much time before game over the board freezes, and its highest line of blocks
    // vanishes: the tutorial can neither be lost nor stuck on a full board without a combo.
    static constexpr float LAST_CHANCE = 1.0f;
    // The overlay's size in world units: it covers any screen around the board.
    static constexpr float OVERLAY_SIZE = 200.0f;
    // Above the blocks and below the highlighted ones.
    static constexpr int OVERLAY_ORDER = 40;

    // True from the creation of a director to its destruction with its scene.
    static bool IsPlaying() { return Instance() != nullptr; }

    // game: the match controller on the same node, disabled by the caller so that it waits for
    // the settings this director makes. steps: in play order, each on a node of its own.
    TutorialScript(KelGameScript& game, std::vector<TutorialStep*> steps, TutorialUI& ui,
                   TutorialCursor& cursor, const Character* presenter);

    void EndStep();
    void NextStep();
    void EndTutorial();

    // The bubble.
    void ShowUI();
    void HideUI(float duration = 0);
    void SetText(const std::string& textKey);
    void SetProgress(const std::string& current, const std::string& objective);
    void SetActions(const std::string& text1, TutorialControl action1, const std::string& text2,
                    TutorialControl action2, const std::string& text3, TutorialControl action3);

    // The first player and its board; null before the match has made them.
    PlayerScript* Player1() const;
    GridScript* Grid() const;
    // The first player's display; null without a match display.
    PlayerUI* PlayerDisplay() const;
    TutorialUI& UI() const { return ui_; }
    TutorialCursor& Cursor() const { return cursor_; }
    const Character* Presenter() const { return presenter_; }
    // The kind of blocks of that name, as the board's source of kinds has it; none for no kind.
    const BlockDefinition* Kind(const std::string& name) const;

    // The dark overlay around highlighted blocks: 0 hides it.
    void SetOverlayAlpha(float alpha);
    float OverlayAlpha() const;

    // While vetoed, no block of the board may move.
    void SetMovesVetoed(bool vetoed);

    // Runs `action` after `seconds` of match time, for as long as the director lives.
    void After(float seconds, std::function<void()> action);
    // The routine of such a wait, which the steps start on themselves (TutorialStep::After).
    static Engine::Routine Delayed(float seconds, std::function<void()> action);

    TutorialStep* CurrentStep() const { return currentStep_; }
    int CurrentStepIndex() const { return currentStepIndex_; }
    bool StepIsOver() const { return stepIsOver_; }
    bool IsEnded() const { return tutorialEnded_; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void MakeSettings();
    Engine::Routine Intro();
    Engine::Routine ShowNextStepAfterGap();
    // How visible the pause panel is: 0 closed, 1 open.
    static float PausePanelAlpha();
    static bool IsPausePanelDisplayed();
    void MakeRoom(Kel::Grid& board);

    KelGameScript& game_;
    std::vector<TutorialStep*> steps_;
    TutorialUI& ui_;
    TutorialCursor& cursor_;
    const Character* presenter_;
    Engine::ShapeRenderer* overlay_ = nullptr;
    Engine::Node* overlayNode_ = nullptr;
    TutorialStep* currentStep_ = nullptr;
    int currentStepIndex_ = -1;
    bool stepIsOver_ = false;
    bool gridWasFrozen_ = false;
    bool tutorialEnded_ = false;
    ScopedSubscription veto_;
};

}  // namespace Kel
