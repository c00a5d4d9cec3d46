// The mouse for one tick: position in window pixels (origin at the top left, y down), three buttons
// and the wheel movement of this tick.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/input/ButtonStates.h"
#include "support/Math.h"

namespace Kel::Engine {

enum class MouseButton : std::uint8_t {
    Left = 0,   // primary
    Right = 1,  // secondary
    Middle = 2,
};
inline constexpr std::size_t MOUSE_BUTTON_COUNT = 3;

struct Mouse {
    Vec2 position;
    // Scroll of this tick: y positive away from the user, x positive to the right.
    Vec2 wheel;
    ButtonStates<MouseButton, MOUSE_BUTTON_COUNT> buttons;

    bool operator==(const Mouse&) const = default;
};

}  // namespace Kel::Engine
