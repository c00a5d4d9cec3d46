// The waiting cursor: made from the keyboard template, kept on the controller's start cell.
#include "ui/WaitingCursor.h"

#include "engine/App.h"
#include "match/BlockView.h"
#include "match/GridScript.h"
#include "players/PadCursorScript.h"

namespace Kel {

bool WaitingCursor::Waiting() const {
    const GridScript* grid = controller_.grid;
    return controller_.Pad() != nullptr && controller_.input == InputType::TactileMouse &&
           controller_.cursors.empty() && controller_.touchStarted.empty() &&
           !controller_.IsLocked() && grid != nullptr && !grid->IsGameOver() &&
           !controller_.player.gameOver;
}

void WaitingCursor::LateUpdate() {
    if (done_) {
        return;
    }
    if (!Waiting()) {
        // The first choice of input is the player's; the cursor never comes back.
        done_ = controller_.grid == nullptr || controller_.grid->IsGridReady();
        Remove();
        return;
    }
    GridScript& grid = *controller_.grid;
    if (!grid.IsGridReady()) {
        return;
    }
    // As the controller snaps its cursor: down from its cell to the first block.
    const int column = static_cast<int>(controller_.padCursorLoc.x);
    BlockView* target = nullptr;
    for (int row = static_cast<int>(controller_.padCursorLoc.y); row >= 0 && !target; --row) {
        target = grid.Get(column, row);
    }
    if (target == nullptr) {
        return;
    }
    if (cursor_ == nullptr) {
        for (const PlayerScript::CursorTemplate& t : controller_.cursorTemplates) {
            if (t.inputType == InputType::GamepadKeyboard && t.create) {
                cursor_ = dynamic_cast<PadCursorScript*>(&t.create(grid.node()));
                break;
            }
        }
        if (cursor_ == nullptr) {
            done_ = true;
            return;
        }
        cursor_->node().rotation = 0;
        cursor_->grid = &grid;
        cursor_->stickToTarget = false;
        cursor_->SetButton(*controller_.Pad());
    }
    cursor_->SetTarget(target);
    cursor_->SetActive(true, true);
}

void WaitingCursor::Remove() {
    if (cursor_ != nullptr) {
        Engine::App::Destroy(cursor_->node());
        cursor_ = nullptr;
    }
}

void WaitingCursor::OnDestroy() {
    Remove();
}

}  // namespace Kel
