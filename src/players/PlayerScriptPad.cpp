// PlayerScript: the keyboard and gamepad frame, reading the pad with its thresholds and
// auto-repeat, applying the frame's commands and keeping the cell cursor on the board.
#include <cmath>

#include "engine/Time.h"
#include "match/BlockView.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"

namespace Kel {

namespace {

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

}  // namespace

BlockView* PlayerScript::PadCell(int dx) const {
    return grid->Get(static_cast<int>(padCursorLoc.x) + dx, static_cast<int>(padCursorLoc.y));
}

void PlayerScript::UpdatePad() {
    if (!grid->IsStarted()) {
        return;
    }
    // 1.
    if (!cursors.contains(FAKE_ID)) {
        CreateCursor(FAKE_ID, PadCell(), true);
        if (Grid* board = grid->TheGrid(); board != nullptr && lineUpHandle_ == 0) {
            lineUpHandle_ = board->OnLineUp.Subscribe([this] { LineUp(); });
        }
    }
    // 2.
    UpdatePlayer(GetPadState());
    UpdateCursorPadLoc();
    padBlock = PadCell();
}

float PlayerScript::FilterRepeat(float direction, float previous, float value,
                                 float repeatThreshold, float nextCooldown, float& timing,
                                 float& cooldown) const {
    if (direction == 0) {
        return 0;
    }
    float applied = direction;
    if (direction != previous) {
        // A new direction steps at once and waits the first interval from now. From rest the
        // clock is at 0; after a reversal it keeps running, and counting the wait from its
        // current reading keeps the new direction from firing all the repeats it missed.
        cooldown = timing + PAD_REPEAT_COOLDOWN_FIRST;
    } else if (std::abs(value) < repeatThreshold) {
        applied = 0;
    } else if (timing < cooldown) {
        applied = 0;
    } else {
        cooldown += nextCooldown;
    }
    timing += Engine::Time::Current().deltaTime;
    return applied;
}

PlayerScript::PlayerState PlayerScript::GetPadState() {
    PlayerState state;
    if (!pad_) {
        return state;
    }
    // 1.
    const bool keyboard = pad_->LastInputType() == Engine::BindingSourceType::Keyboard;
    // 2.
    state.action = pad_->Action.WasPressed();
    state.speed = pad_->Speed.IsPressed();
    state.pause = pad_->Pause.WasPressed();
    state.power = pad_->Power.WasPressed();
    state.restart = pad_->Restart.WasPressed();
    // 3.
    const float x = pad_->Move.X();
    float dx = 0;
    if (std::abs(x) > (keyboard ? KEYBOARD_THRESHOLD_X : PAD_THRESHOLD_X)) {
        dx = Sign(x);
    } else {
        padTimings.x = padCooldowns.x = 0;
    }
    // 4.
    const float y = pad_->Move.Y();
    float dy = 0;
    if (std::abs(y) > (keyboard ? KEYBOARD_THRESHOLD_Y : PAD_THRESHOLD_Y)) {
        dy = Sign(y);
    } else {
        padTimings.y = padCooldowns.y = 0;
    }
    // 5.
    float v = 0;
    float r = 0;
    if (dy != 0) {
        v = y;
        r = keyboard ? KEYBOARD_REPEAT_THRESHOLD_Y : PAD_REPEAT_THRESHOLD_Y;
    } else if (dx != 0) {
        v = x;
        r = keyboard ? KEYBOARD_REPEAT_THRESHOLD_X : PAD_REPEAT_THRESHOLD_X;
    }
    // 6.
    const Vec2 previous = previousPadDirection;
    previousPadDirection = {dx, dy};
    // 7, 8. Only the horizontal axis needs a full push to repeat.
    const float next = keyboard ? KEYBOARD_REPEAT_COOLDOWN_NEXT : PAD_REPEAT_COOLDOWN_NEXT;
    dx = FilterRepeat(dx, previous.x, v, r, next, padTimings.x, padCooldowns.x);
    dy = FilterRepeat(dy, previous.y, 0, 0, next, padTimings.y, padCooldowns.y);
    // 9.
    const float angle = BoardSettings().gridAngle;
    Vec2 move{dx, dy};
    if (angle >= 0 && angle < 90) {
        move = {dx, dy};
    } else if (angle >= 90 && angle < 180) {
        move = {-dy, dx};
    } else if (angle >= 180 && angle < 270) {
        move = {-dx, -dy};
    } else if (angle >= 270 && angle < 360) {
        move = {dy, -dx};
    }
    // 10.
    state.move = move;
    return state;
}

void PlayerScript::SetSpeed(bool on) {
    if (on) {
        grid->SpeedScrollingUp();
    } else {
        grid->StopSpeedScrollingUp();
    }
    TheHud().SetSpeedActivated(player.index, on);
}

void PlayerScript::UpdatePlayer(const PlayerState& state) {
    // 1.
    BlockView* target = PadCell();
    // 2. The attempt vibrates even when the board refuses the swap.
    if (state.action && target != nullptr) {
        if (MoveAtPosition(target, {1, 0, 0}) != 0) {
            Vibrate(0.25f, 0.25f, 0.1f);
        } else if (BlockView* right = PadCell(1)) {
            if (MoveAtPosition(right, {-1, 0, 0}) != 0) {
                Vibrate(0.25f, 0.25f, 0.1f);
            }
        }
    }
    // 3. Every frame, so that releasing the button ends the speed-up.
    if (state.speed) {
        Vibrate(0.05f, 0.05f, 0.05f);
    }
    SetSpeed(state.speed);
    // 4.
    if (state.pause && !TheHud().IsMatchPaused()) {
        TheHud().Pause();
    }
    // 5.
    if (state.power && grid->UsePower()) {
        Vibrate(0.5f, 0.5f, 1.0f);
    }
    // 6.
    if (state.restart) {
        TheHud().ClickRestart();
    }
    // 7.
    if (state.move.x * state.move.x + state.move.y * state.move.y < 1e-10f) {
        return;
    }
    const GridSettings& s = BoardSettings();
    const int column = static_cast<int>(padCursorLoc.x);
    const int row = static_cast<int>(padCursorLoc.y);
    float dx = state.move.x;
    float dy = state.move.y;
    if ((dx < 0 && column <= 0) || (dx > 0 && column >= s.width - 2)) {
        dx = 0;
    }
    if (dy < 0 && row <= 0) {
        dy = 0;
    } else if (row >= s.height - 1 && dy > 0) {
        dy = 0;
    }
    if (PadCell() != nullptr) {
        padCursorLoc += Vec2{dx, dy};
    }
}

void PlayerScript::UpdateCursorPadLoc() {
    if (isLocked_) {
        return;
    }
    // 1.
    const GridSettings& s = BoardSettings();
    padCursorLoc.x = std::clamp(padCursorLoc.x, 0.0f, static_cast<float>(s.width));
    padCursorLoc.y = std::clamp(padCursorLoc.y, 0.0f, static_cast<float>(s.height - 1));
    // 2. Every cell has a block object, empty or not, so this settles on the first cell that
    // exists at or below the cursor.
    const auto found = cursors.find(FAKE_ID);
    for (int row = static_cast<int>(padCursorLoc.y); row >= 0; --row) {
        padCursorLoc.y = static_cast<float>(row);
        BlockView* b = PadCell();
        if (b == nullptr || b->GetBlock() == nullptr) {
            continue;
        }
        padCursorLoc.y = static_cast<float>(b->GetBlock()->y);
        if (found != cursors.end()) {
            found->second->stickToTarget = false;
            SetCursorPosition(*found->second, b);
        }
        break;
    }
}

}  // namespace Kel
