// The combo steps: the first combo and combos made by falling blocks.
#include <utility>

#include "match/GridScript.h"
#include "players/PlayerScript.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialSteps.h"

namespace Kel {

// --- TutoCombo ---

void TutoCombo::Show() {
    TutorialStep::Show();
    CountCombos();
}

void TutoCombo::CountCombos() {
    ShowCount(comboCount, expectedComboCount);
    if (GridScript* grid = Grid()) {
        combos_ = ScopedSubscription(grid->OnCombo,
                                     [this](GridScript&, const ComboData&) { OnComboDetected(); });
    }
}

void TutoCombo::OnComboDetected() {
    ++comboCount;
    ShowCount(comboCount, expectedComboCount);
    if (comboCount >= expectedComboCount && !ok) {
        ok = true;
        EndAfter(END_DELAY);
    }
}

// --- TutoFirstCombo ---

void TutoFirstCombo::Show() {
    SpawnBlock(0, 6, "Blue");
    SpawnBlock(0, 7, "Blue");
    SpawnBlock(1, 6, "Green");
    SpawnBlock(1, 7, "Yellow");
    SpawnBlock(2, 6, "Yellow");
    SpawnBlock(2, 7, "Pink");
    Block* blue = SpawnBlock(2, 8, "Blue");
    TutoCombo::Show();
    StartRoutine(Present(blue));
}

Engine::Routine TutoFirstCombo::Present(Block* blue) {
    co_await Engine::Wait(POINT_DELAY);
    co_await PointAt(ViewOf(blue), POINT_DURATION);
}

void TutoFirstCombo::Hide(std::function<void()> hidden) {
    // The combo's blocks vanish before the bubble goes.
    tutorial->After(HIDE_DELAY,
                    [this, hidden = std::move(hidden)] { TutoCombo::Hide(std::move(hidden)); });
}

// --- TutoComboGravity ---

void TutoComboGravity::Show() {
    // Column 1 from row 8 down to row 1: moving the pink block at row 5 away lets the yellow
    // ones above fall onto the third.
    static constexpr const char* COLUMN[] = {"Green",  "Yellow", "Yellow", "Pink",
                                             "Yellow", "Pink",   "Pink",   "Green"};
    Block* pink = nullptr;
    for (int i = 0; i < 8; ++i) {
        const int row = 8 - i;
        Block* spawned = SpawnBlock(1, row, COLUMN[i], true, 2);
        if (row == 5) {
            pink = spawned;
        }
    }
    TutorialStep::Show();
    // On a board that neither rises nor offers other blocks, a move made before the lesson could
    // leave no combo to make: the player waits for the pointer.
    if (PlayerScript* player = Player1()) {
        player->SetLocked(true);
    }
    StartRoutine(Present(pink));
}

Engine::Routine TutoComboGravity::Present(Block* pink) {
    co_await Engine::Wait(POINT_DELAY);
    co_await PointAt(ViewOf(pink), POINT_DURATION);
    ShowCount(0, EXPECTED_COMBOS);
    if (GridScript* grid = Grid()) {
        combos_ = ScopedSubscription(grid->OnCombo, [this](GridScript&, const ComboData&) {
            CountOne(comboCount, EXPECTED_COMBOS, END_DELAY);
        });
    }
}

}  // namespace Kel
