// The buttons and axes of a game controller, named by their place on an Xbox-style layout (A is
// the bottom face button on every controller). The values follow SDL's controller layout.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Kel::Engine {

enum class PadButton : std::uint8_t {
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    Back = 4,
    Guide = 5,
    Start = 6,
    LeftStick = 7,
    RightStick = 8,
    LeftShoulder = 9,
    RightShoulder = 10,
    DpadUp = 11,
    DpadDown = 12,
    DpadLeft = 13,
    DpadRight = 14,
    Misc = 15,  // share / capture / microphone button
    Paddle1 = 16,
    Paddle2 = 17,
    Paddle3 = 18,
    Paddle4 = 19,
    Touchpad = 20,
};
inline constexpr std::size_t PAD_BUTTON_COUNT = 21;

// Sticks are in [-1, 1] with x positive to the right and y positive up; triggers in [0, 1].
enum class PadAxis : std::uint8_t {
    LeftX = 0,
    LeftY = 1,
    RightX = 2,
    RightY = 3,
    LeftTrigger = 4,
    RightTrigger = 5,
};
inline constexpr std::size_t PAD_AXIS_COUNT = 6;

}  // namespace Kel::Engine
