// PlayerScript: touch and mouse. Each pointer grabs the block it lands on and carries it sideways,
// one swap per further cell of travel; turning back restarts the count from the turning point.
// Pointers are read where the presentation placed them on this board, in board cells: nothing
// here looks at the window, the screen or a camera.
#include <cmath>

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

const Engine::SurfacePointer* PlayerScript::OnBoard(std::int32_t pointer) const {
    for (const Engine::SurfacePointer& placed : Devices().surfacePointers) {
        if (placed.surface == player.index && placed.pointer == pointer) {
            return &placed;
        }
    }
    return nullptr;
}

void PlayerScript::UpdateTactile() {
    if (!grid->IsStarted() || grid->IsPaused() || grid->IsGameOver()) {
        return;
    }
    const Engine::InputState& devices = Devices();
    const auto& buttons = devices.mouse.buttons;
    // 1.
    const Engine::SurfacePointer* mouse = OnBoard(Engine::MOUSE_POINTER);
    if (!buttons.IsDown(Engine::MouseButton::Left)) {
        touchStarted.erase(MOUSE_ID);
        touchHistory.erase(MOUSE_ID);
    } else if (mouse != nullptr && touchStarted.contains(MOUSE_ID)) {
        ProcessTactileInput(MOUSE_ID, *mouse);
    } else if (mouse != nullptr) {
        touchStarted[MOUSE_ID] = mouse->position;
        touchHistory[MOUSE_ID] = mouse->position;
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
        const Engine::SurfacePointer* finger = OnBoard(touch.id);
        switch (touch.phase) {
            case Engine::TouchPhase::Began:
                if (finger != nullptr) {
                    touchStarted[touch.id] = finger->position;
                    touchHistory[touch.id] = finger->position;
                }
                break;
            case Engine::TouchPhase::Ended:
            case Engine::TouchPhase::Canceled:
                touchStarted.erase(touch.id);
                touchHistory.erase(touch.id);
                break;
            case Engine::TouchPhase::Moved:
            case Engine::TouchPhase::Stationary:
                if (finger != nullptr && touchStarted.contains(touch.id)) {
                    ProcessTactileInput(touch.id, *finger);
                }
                break;
        }
    }
}

void PlayerScript::ProcessTactileInput(int id, const Engine::SurfacePointer& pointer) {
    // 1.
    if (!pointer.inside) {
        return;
    }
    const Vec2 p = pointer.position;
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
        // 6. The drag is measured along the board's own rows, whatever way the board is turned
        // on screen, so it is already the direction of the swap.
        if (swap && MoveAtPosition(target, {static_cast<float>(c), 0, 0}) == 1) {
            cursor->RegisterMove();
        }
    }
    // 7.
    touchHistory[id] = p;
}

BlockView* PlayerScript::GetTargetFromPosition(Vec2 boardPoint) const {
    const Grid* board = grid != nullptr ? grid->TheGrid() : nullptr;
    if (board == nullptr) {
        return nullptr;
    }
    // A block covers the unit square above and to the right of its drawn position.
    for (int y = 0; y < board->height; ++y) {
        for (int x = 0; x < board->width; ++x) {
            BlockView* view = grid->Get(x, y);
            const Block* block = view != nullptr ? view->GetBlock() : nullptr;
            if (block == nullptr) {
                continue;
            }
            const Vec2 at = block->position + view->shift;
            if (boardPoint.x >= at.x && boardPoint.x < at.x + 1 && boardPoint.y >= at.y &&
                boardPoint.y < at.y + 1) {
                return view;
            }
        }
    }
    return nullptr;
}

}  // namespace Kel
