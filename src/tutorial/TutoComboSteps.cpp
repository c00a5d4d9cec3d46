// The combo steps: the first combo and combos made by falling blocks.
#include <algorithm>
#include <string>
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
    tutorial->SetProgress(std::to_string(std::min(comboCount, expectedComboCount)),
                          std::to_string(expectedComboCount));
    if (GridScript* grid = Grid()) {
        combos_ = ScopedSubscription(grid->OnCombo,
                                     [this](GridScript&, const ComboData&) { OnComboDetected(); });
    }
}

void TutoCombo::OnComboDetected() {
    ++comboCount;
    tutorial->SetProgress(std::to_string(std::min(comboCount, expectedComboCount)),
                          std::to_string(expectedComboCount));
    if (comboCount >= expectedComboCount && !ok) {
        ok = true;
        After(END_DELAY, [this] { SetOver(true); });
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
    BlockView* view = ViewOf(blue);
    ShowCursor(view);
    co_await ShowOverlay(Only(view));
    co_await WaitOrSkip(POINT_DURATION);
    co_await HideOverlay();
    HideCursor();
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
    BlockView* view = ViewOf(pink);
    ShowCursor(view);
    co_await ShowOverlay(Only(view));
    co_await WaitOrSkip(POINT_DURATION);
    co_await HideOverlay();
    HideCursor();
    tutorial->SetProgress("0", std::to_string(EXPECTED_COMBOS));
    if (GridScript* grid = Grid()) {
        combos_ = ScopedSubscription(grid->OnCombo, [this](GridScript&, const ComboData&) {
            ++comboCount;
            tutorial->SetProgress(std::to_string(std::min(comboCount, EXPECTED_COMBOS)),
                                  std::to_string(EXPECTED_COMBOS));
            if (comboCount == EXPECTED_COMBOS) {
                After(END_DELAY, [this] { SetOver(true); });
            }
        });
    }
}

}  // namespace Kel
