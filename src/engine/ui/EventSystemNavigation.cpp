// Key and pad navigation between selectables, and submitting the selection.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace Kel::Engine {
namespace {

// Turns arrow keys, pads and the game's queued moves into changes of selection, and then queues a
// submit of whatever is selected. ProcessNavigation gathers the moves, and Navigate carries out
// each in turn from where the last one ended. Stick leans are remembered between ticks, so
// DeviceMove must see each tick once for a held stick to move only once. Submits are only
// collected here; Process runs them after the layouts are gone.
constexpr struct {
    Key key;
    MoveDirection direction;
} ARROW_KEYS[] = {
    {Key::LeftArrow, MoveDirection::Left},
    {Key::UpArrow, MoveDirection::Up},
    {Key::RightArrow, MoveDirection::Right},
    {Key::DownArrow, MoveDirection::Down},
};
constexpr struct {
    PadButton button;
    MoveDirection direction;
} DPAD_BUTTONS[] = {
    {PadButton::DpadLeft, MoveDirection::Left},
    {PadButton::DpadUp, MoveDirection::Up},
    {PadButton::DpadRight, MoveDirection::Right},
    {PadButton::DpadDown, MoveDirection::Down},
};
constexpr Key SUBMIT_KEYS[] = {Key::Return, Key::KeypadEnter, Key::Space};

// The axis the stick leans furthest along, when that lean passes the threshold.
std::optional<MoveDirection> StickDirection(const Gamepad& pad) {
    const float x = pad.Axis(PadAxis::LeftX), y = pad.Axis(PadAxis::LeftY);
    // The longer axis decides: x 0.6 with y 0.7 is Up, while 0.4 on both axes is no lean at all.
    if (std::max(std::abs(x), std::abs(y)) < EventSystem::STICK_THRESHOLD) {
        return std::nullopt;
    }
    // An exact diagonal counts as horizontal.
    if (std::abs(x) >= std::abs(y)) {
        return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    }
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

float Dot(Vec2 p, Vec2 q) {
    return p.x * q.x + p.y * q.y;
}

}  // namespace

void EventSystem::ProcessNavigation(const InputState& input,
                                    std::span<const CanvasLayout> layouts) {
    std::vector<MoveDirection> moves;
    bool submit = false;
    if (readNavigationFromDevices) {
        if (const std::optional<MoveDirection> move = DeviceMove(input)) {
            moves.push_back(*move);
        }
        submit = DeviceSubmit(input);
    }
    // Queued moves follow the device's single move, so a key press and a queued move in one tick
    // make two steps.
    moves.insert(moves.end(), queuedMoves_.begin(), queuedMoves_.end());
    queuedMoves_.clear();
    // The exchange stands on the left so that it always runs; after a device submit on the left,
    // the queued flag would stay set and submit again next tick. Both together still make one
    // submit.
    submit = std::exchange(queuedSubmit_, false) || submit;

    for (MoveDirection move : moves) {
        Navigate(move, layouts);
    }
    // Read after the moves, so a move and a submit in one tick submit the newly selected element.
    if (Selectable* selected = selected_.Get(); submit && selected && selected->IsInteractable()) {
        submitted_.emplace_back(selected);
    }
}

std::optional<MoveDirection> EventSystem::DeviceMove(const InputState& input) {
    std::optional<MoveDirection> move;
    for (const auto& arrow : ARROW_KEYS) {
        // The first match in table order wins: with Left and Up pressed in the same tick, only
        // Left moves.
        if (!move && input.keyboard.WasPressed(arrow.key)) {
            move = arrow.direction;
        }
    }
    for (std::size_t i = 0; i < MAX_GAMEPADS; ++i) {
        const Gamepad& pad = input.gamepads[i];
        const std::optional<MoveDirection> lean =
            pad.connected ? StickDirection(pad) : std::nullopt;
        // Every pad's lean is remembered, even when a key already moved this tick.
        if (!move && lean && lean != stickDirections_[i]) {
            move = lean;
        }
        // A centred or disconnected pad stores no direction, which lets the next lean count even
        // when it is the same one.
        stickDirections_[i] = lean;
        for (const auto& dpad : DPAD_BUTTONS) {
            if (!move && pad.connected && pad.buttons.WasPressed(dpad.button)) {
                move = dpad.direction;
            }
        }
    }
    return move;
}

bool EventSystem::DeviceSubmit(const InputState& input) {
    for (Key key : SUBMIT_KEYS) {
        if (input.keyboard.WasPressed(key)) {
            return true;
        }
    }
    for (const Gamepad& pad : input.gamepads) {
        if (pad.connected && pad.buttons.WasPressed(PadButton::A)) {
            return true;
        }
    }
    return false;
}

void EventSystem::Navigate(MoveDirection direction, std::span<const CanvasLayout> layouts) {
    struct Candidate {
        Selectable* selectable;
        Rect bounds;
    };
    std::vector<Candidate> candidates;
    const CanvasElement* current = nullptr;
    Selectable* selected = selected_.Get();
    for (const CanvasLayout& layout : layouts) {
        for (const CanvasElement& element : layout.Elements()) {
            Selectable* selectable = element.selectable;
            if (selectable == nullptr) {
                continue;
            }
            // The selected element is kept out of the candidates, so a move never lands on the
            // element it starts from.
            if (selectable == selected) {
                current = &element;
            } else if (selectable->navigation != NavigationMode::None && !selectable->pointerOnly &&
                       selectable->IsInteractable()) {
                candidates.push_back({selectable, element.ScreenBounds()});
            }
        }
    }
    // Nothing selected (or the selection is not on show): the first in drawing order.
    if (selected == nullptr || current == nullptr) {
        if (!candidates.empty()) {
            SetSelected(candidates.front().selectable);
        }
        return;
    }
    if (selected->navigation == NavigationMode::None) {
        return;
    }
    if (selected->navigation == NavigationMode::Explicit) {
        // An explicit neighbour need not be among the candidates, and when it is missing or
        // disabled the selection stays put with no search by position.
        if (Selectable* next = selected->Neighbour(direction); next && next->IsInteractable()) {
            SetSelected(next);
        }
        return;
    }
    // From the middle of the current element's edge that faces the direction, the candidate
    // ahead whose centre is nearest, closeness counting more than lying straight ahead.
    const Vec2 towards = DirectionVector(direction);
    const Rect from = current->ScreenBounds();
    // With direction (1, 0), a rectangle 100 wide and 40 high centred on (200, 100) starts the
    // search at (250, 100).
    const Vec2 edge = from.Center() + Vec2{towards.x * from.width, towards.y * from.height} / 2;
    Selectable* best = nullptr;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const Candidate& candidate : candidates) {
        const Vec2 offset = candidate.bounds.Center() - edge;
        const float ahead = Dot(towards, offset);
        // Centres level with the edge or behind it are left out. This also keeps the division
        // below from meeting a zero offset.
        if (ahead <= 0) {
            continue;
        }
        // Distance ahead over squared distance: an offset of (100, 0) scores 0.01 and (40, 40)
        // scores 0.0125, so the nearer diagonal one wins. At equal distance the straighter one
        // does.
        const float score = ahead / Dot(offset, offset);
        // On equal scores the candidate earlier in drawing order stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate.selectable;
        }
    }
    // With nothing ahead the selection stays where it is; there is no wrapping to the far side.
    if (best != nullptr) {
        SetSelected(best);
    }
}

}  // namespace Kel::Engine
