// PlayerScript: touch and mouse. Each pointer grabs the block it lands on and carries it sideways,
// one swap per further cell of travel; turning back restarts the count from the turning point.
#include <cmath>

#include "engine/render/Screen.h"
#include "match/BlockView.h"
#include "match/GridScript.h"
#include "players/PlayerScript.h"

namespace Kel {

namespace {

int DragSign(float difference) {
    if (difference > PlayerScript::DRAG_DEAD_ZONE) {
        return 1;
    }
    return difference < -PlayerScript::DRAG_DEAD_ZONE ? -1 : 0;
}

}  // namespace

Vec2 PlayerScript::WindowToScreen(Vec2 windowPosition) {
    return {windowPosition.x, static_cast<float>(Engine::Screen::Size().height) - windowPosition.y};
}

Vec2 PlayerScript::WindowToWorld(Vec2 windowPosition) const {
    return cam->ScreenToWorldPoint(WindowToScreen(windowPosition));
}

bool PlayerScript::IsOnScreen(Vec2 windowPosition) const {
    return cam != nullptr && cam->ContainsScreenPoint(WindowToScreen(windowPosition));
}

void PlayerScript::UpdateTactile() {
    if (!grid->IsStarted() || grid->IsPaused() || grid->IsGameOver() || cam == nullptr) {
        return;
    }
    const Engine::InputState& devices = Devices();
    const auto& buttons = devices.mouse.buttons;
    // 1.
    if (!buttons.IsDown(Engine::MouseButton::Left)) {
        touchStarted.erase(MOUSE_ID);
        touchHistory.erase(MOUSE_ID);
    } else if (touchStarted.contains(MOUSE_ID)) {
        ProcessTactileInput(MOUSE_ID, devices.mouse.position);
    } else {
        const Vec2 p = WindowToWorld(devices.mouse.position);
        touchStarted[MOUSE_ID] = p;
        touchHistory[MOUSE_ID] = p;
    }
    // 2.
    if (buttons.IsDown(Engine::MouseButton::Right)) {
        scrolled = 1;
        SetSpeed(true);
    } else if (scrolled > 0) {
        scrolled = 0;
        SetSpeed(false);
    }
    // 3.
    if (buttons.IsDown(Engine::MouseButton::Middle)) {
        TheHud().ClickPower(player.index);
    }
    // 4.
    for (const Engine::Touch& touch : devices.touches) {
        if (touch.type != Engine::TouchType::Direct) {
            continue;
        }
        switch (touch.phase) {
            case Engine::TouchPhase::Began: {
                const Vec2 p = WindowToWorld(touch.position);
                touchStarted[touch.id] = p;
                touchHistory[touch.id] = p;
                break;
            }
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                touchStarted.erase(touch.id);
                touchHistory.erase(touch.id);
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                if (touchStarted.contains(touch.id)) {
                    ProcessTactileInput(touch.id, touch.position);
                }
                break;
        }
    }
}

void PlayerScript::ProcessTactileInput(int id, Vec2 windowPosition) {
    // 1.
    if (!IsOnScreen(windowPosition)) {
        return;
    }
    const Vec2 p = WindowToWorld(windowPosition);
    const Vec2 s = touchStarted[id];
    // 2.
    auto found = cursors.find(id);
    CursorScript* cursor = found != cursors.end() ? found->second : nullptr;
    BlockView* target = cursor != nullptr ? cursor->Target() : nullptr;
    if (cursor != nullptr) {
        SetCursorPosition(*cursor, target);
    }
    if (target == nullptr) {
        BlockView* under = GetTargetFromPosition(p);
        if (under != nullptr && under->GetBlock() != nullptr && !under->GetBlock()->IsEmpty() &&
            grid->CanMove(under)) {
            cursor = &CreateCursor(id, under, false);
            target = under;
        }
    }
    if (target == nullptr) {
        return;
    }
    // 3.
    const Vec2 h = touchHistory[id];
    const int b = DragSign(p.x - h.x);
    const int c = DragSign(p.x - s.x);
    // 4.
    if (b != 0 && c != 0 && b != c) {
        cursor->movesCount = 0;
        touchStarted[id] = p;
    } else if (c != 0) {
        // 5. The first swap needs DRAG_THRESHOLD of travel, each further one a whole cell more;
        // a rightward drag counts its first cell in the rounding, so leftward drags need a
        // little further for the same count.
        const float d = p.x - s.x;
        const bool swap =
            cursor->movesCount > 0
                ? std::floor(std::abs(d - DRAG_THRESHOLD + (d > DRAG_DEAD_ZONE ? 1.0f : 0.0f))) >
                      static_cast<float>(cursor->movesCount)
                : std::abs(d) >= DRAG_THRESHOLD;
        // 6.
        if (swap) {
            const Vec2 along =
                grid->node().WorldTransform().ApplyVector({static_cast<float>(c), 0});
            if (MoveAtPosition(target, {along.x, along.y, 0}) == 1) {
                cursor->RegisterMove();
            }
        }
    }
    // 7.
    touchHistory[id] = p;
}

BlockView* PlayerScript::GetTargetFromPosition(Vec2 worldPoint) const {
    const Grid* board = grid != nullptr ? grid->TheGrid() : nullptr;
    if (board == nullptr) {
        return nullptr;
    }
    // A block covers the unit square above and to the right of its drawn position.
    const Vec2 local = grid->node().WorldTransform().Inverse().Apply(worldPoint);
    for (int y = 0; y < board->height; ++y) {
        for (int x = 0; x < board->width; ++x) {
            BlockView* view = grid->Get(x, y);
            const Block* block = view != nullptr ? view->GetBlock() : nullptr;
            if (block == nullptr) {
                continue;
            }
            const Vec2 at = block->position + view->shift;
            if (local.x >= at.x && local.x < at.x + 1 && local.y >= at.y && local.y < at.y + 1) {
                return view;
            }
        }
    }
    return nullptr;
}

}  // namespace Kel
