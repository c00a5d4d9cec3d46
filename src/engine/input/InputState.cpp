// Moving the device state from one tick to the next.
#include "engine/input/InputState.h"

#include <algorithm>
#include <utility>

namespace Kel::Engine {

// Carries the state over a tick boundary and answers queries on it. NextTick runs before the new
// tick's changes are applied, since it clears edges and wheel movement.
void InputState::NextTick() {
    keyboard.NextTick();
    mouse.buttons.NextTick();
    mouse.wheel = Vec2();
    // Finished touches must go before the loop below, which would turn them Stationary and keep
    // them forever.
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
    }
    for (Gamepad& pad : gamepads) {
        pad.buttons.NextTick();
    }
    screenButtons.NextTick();
}

// Touches and screen buttons are not considered, while a connected controller counts even when
// idle.
bool InputState::IsSilent() const {
    return !keyboard.AnyDown() && !keyboard.AnyPressed() && !mouse.buttons.AnyDown() &&
           !mouse.buttons.AnyPressed() &&
           std::none_of(gamepads.begin(), gamepads.end(),
                        [](const Gamepad& pad) { return pad.connected; });
}

const Touch* InputState::FindTouch(std::int32_t id) const {
    const auto found =
        std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id; });
    // The pointer goes into the vector, so adding or removing touches can invalidate it.
    return found == touches.end() ? nullptr : &*found;
}

Touch* InputState::FindTouch(std::int32_t id) {
    return const_cast<Touch*>(std::as_const(*this).FindTouch(id));
}

}  // namespace Kel::Engine
