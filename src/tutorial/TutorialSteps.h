// The kinds of tutorial steps: what each sets up on the board and what ends it. Board positions
// are (column, row) of the board, row 0 at the bottom; kinds are named as in the block bank.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Routine.h"
#include "support/Event.h"
#include "support/Math.h"
#include "tutorial/TutorialStep.h"

namespace Kel {

// The first step, on screen while the board moves aside; the director ends it.
class TutoInitStep : public TutorialStep {
public:
    const char* KindName() const override { return "TutoInitStep"; }
};

// Hello: no block may move until the player taps.
class TutoWelcomeStep : public TutorialStep {
public:
    TutoWelcomeStep() {
        freeze = true;
        endsOnTap = true;
    }
    const char* KindName() const override { return "TutoWelcomeStep"; }
    void Show() override;
    void Hide(std::function<void()> hidden) override;
};

// Moving blocks: a green block between two pink ones is pointed at, then four moves are counted.
class TutoMoveBlock : public TutorialStep {
public:
    static constexpr int EXPECTED_MOVES = 4;
    static constexpr float SHOW_DELAY = 1.0f;
    static constexpr float POINT_DURATION = 2.0f;
    static constexpr float END_DELAY = 0.25f;

    TutoMoveBlock() { freeze = true; }
    const char* KindName() const override { return "TutoMoveBlock"; }
    void Show() override;

    int movesCount = 0;
    // Moves count once the pointed block has been shown.
    bool countMove = false;
    Block* block = nullptr;

protected:
    void OnDisable() override { moves_.Reset(); }

private:
    Engine::Routine Present();
    ScopedSubscription moves_;
};

// Combos: the step is over once the board has made the combos it expects.
class TutoCombo : public TutorialStep {
public:
    static constexpr float END_DELAY = 1.5f;

    const char* KindName() const override { return "TutoCombo"; }
    void Show() override;
    virtual void OnComboDetected();

    int expectedComboCount = 1;
    int comboCount = 0;
    bool ok = false;

protected:
    void OnDisable() override { combos_.Reset(); }
    // Counting starts (the counter shows, the board's combos count).
    void CountCombos();

private:
    ScopedSubscription combos_;
};

// The first combo: a blue block to bring next to two others.
class TutoFirstCombo : public TutoCombo {
public:
    static constexpr float POINT_DELAY = 0.5f;
    static constexpr float POINT_DURATION = 2.0f;
    static constexpr float HIDE_DELAY = 0.5f;

    const char* KindName() const override { return "TutoFirstCombo"; }
    void Show() override;
    void Hide(std::function<void()> hidden) override;

private:
    Engine::Routine Present(Block* blue);
};

// Gravity: a tall column where one move makes the blocks above fall into more combos.
class TutoComboGravity : public TutorialStep {
public:
    static constexpr int EXPECTED_COMBOS = 2;
    static constexpr float POINT_DELAY = 1.0f;
    static constexpr float POINT_DURATION = 2.0f;
    static constexpr float END_DELAY = 0.5f;

    TutoComboGravity() { freeze = true; }
    const char* KindName() const override { return "TutoComboGravity"; }
    void Show() override;

    int comboCount = 0;

protected:
    void OnDisable() override { combos_.Reset(); }

private:
    Engine::Routine Present(Block* pink);
    ScopedSubscription combos_;
};

// The board rises by itself.
class TutoScroll : public TutorialStep {
public:
    TutoScroll() { endsOnTap = true; }
    const char* KindName() const override { return "TutoScroll"; }
};

// Holding the speed-up: over once it has been held long enough in all.
class TutoScrollSpeed : public TutorialStep {
public:
    static constexpr float SPEEDUP_EXPECTED_DURATION = 0.3f;
    static constexpr float END_DELAY = 0.25f;

    TutoScrollSpeed() {
        freeze = true;
        showSpeedUpButton = true;
    }
    const char* KindName() const override { return "TutoScrollSpeed"; }
    void Show() override;

    bool ok = false;
    float speedUpDuration = 0;

protected:
    void Update() override;
    void OnDisable() override { speedUps_.Reset(); }

private:
    ScopedSubscription speedUps_;
    // The board's speed-up cooldown, as its last report gave it.
    float cooldown_ = 0;
};

// Garbage: the board is cleared and two pieces of garbage fall on it; a tap ends the step once
// they have.
class TutoGarbage : public TutorialStep {
public:
    static constexpr float FIRST_DROP_DELAY = 0.5f;
    static constexpr float SECOND_DROP_DELAY = 0.5f;
    static constexpr float SHOW_DELAY = 2.0f;
    static constexpr float COOLDOWN_SPEED = 2.5f;
    static constexpr Vec3 COMBO_LOCATION{1.25f, -1.0f, 0.0f};

    TutoGarbage() { freeze = true; }
    const char* KindName() const override { return "TutoGarbage"; }
    void Show() override;

private:
    Engine::Routine Present();
};

// Breaking garbage: over once no garbage is left on the board.
class TutoGarbageDestruction : public TutorialStep {
public:
    static constexpr float SHOW_DELAY = 0.5f;
    static constexpr float POINT_DELAY = 0.75f;
    static constexpr float POINT_DURATION = 2.0f;
    static constexpr float CLEAR_DELAY = 0.5f;
    static constexpr float END_DELAY = 3.0f;

    const char* KindName() const override { return "TutoGarbageDestruction"; }
    void Show() override;
    bool IsEnding() const override { return isEnding; }
    void SetEnding(bool ending) override { isEnding = ending; }

    bool isReady = false;
    // The board is clear of garbage: the step is on its way out.
    bool isEnding = false;

protected:
    void Update() override;

private:
    Engine::Routine Present();
};

// The power: the board fills up, the gauge fills, and the step waits for the power's use.
class TutoPower : public TutorialStep {
public:
    static constexpr float FILL_DELAY = 0.5f;
    static constexpr float FILL_STEP = 0.075f;
    static constexpr int FIRST_ROW = 2;
    static constexpr int LAST_ROW = 8;
    static constexpr float SHOW_DELAY = 1.0f;
    static constexpr float CHARGE_DELAY = 2.0f;
    static constexpr int CHARGE_BLOCKS = 50;
    static constexpr float END_DELAY = 3.0f;
    static constexpr std::string_view FILL_KINDS[] = {"Blue", "Yellow", "Pink", "Green"};

    const char* KindName() const override { return "TutoPower"; }
    void Show() override;

protected:
    void OnDisable() override { charges_.Reset(); }

private:
    Engine::Routine Present();
    void OnPowerChargeChanged(int direction);
    ScopedSubscription charges_;
    // Bumped by every change of the charge: only the last change's wait may end the step.
    int changes_ = 0;
};

// The end: the board empties column by column, and a tap closes the tutorial.
class TutoEnd : public TutorialStep {
public:
    static constexpr float COLUMN_DELAY = 0.1f;
    static constexpr float BLOCK_DELAY = 0.3f;

    TutoEnd() { endsOnTap = true; }
    const char* KindName() const override { return "TutoEnd"; }
    void Show() override;

private:
    Engine::Routine ClearColumn(int x, float delay);
};

// A step of the kind of that class name added to `node`; none for an unknown kind.
TutorialStep* AddTutorialStep(Engine::Node& node, std::string_view kind);
bool IsTutorialStepKind(std::string_view kind);

}  // namespace Kel
