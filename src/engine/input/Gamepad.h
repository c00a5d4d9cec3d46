// One game controller slot: whether a controller is there, which one, and its buttons and axes
// for the current tick. The rumble request is the game's output to the device, not input state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/ButtonStates.h"
#include "engine/input/PadButton.h"

namespace Kel::Engine {

// The family of a controller, which decides the button pictures shown for it.
enum class PadStyle : std::uint8_t {
    Generic = 0,
    Xbox = 1,
    PlayStation = 2,
    Nintendo = 3,
};
inline constexpr std::size_t PAD_STYLE_COUNT = 4;

// Motor strengths in [0, 1] (low-frequency left motor, high-frequency right motor) for `seconds`.
struct RumbleRequest {
    float low = 0.0f;
    float high = 0.0f;
    float seconds = 0.0f;
    bool operator==(const RumbleRequest&) const = default;
};

struct Gamepad {
    // Longest name kept, in bytes; longer names are cut at a character boundary.
    static constexpr std::size_t MAX_NAME_LENGTH = 255;

    bool connected = false;
    // The back end's id of the connected controller, unique while the program runs.
    std::int32_t id = 0;
    std::string name;
    PadStyle style = PadStyle::Generic;
    ButtonStates<PadButton, PAD_BUTTON_COUNT> buttons;
    std::array<float, PAD_AXIS_COUNT> axes{};
    // Set by the game, carried out and cleared by the back end after the tick.
    std::optional<RumbleRequest> rumble;

    float Axis(PadAxis axis) const { return axes[static_cast<std::size_t>(axis)]; }
    void SetAxis(PadAxis axis, float value) { axes[static_cast<std::size_t>(axis)] = value; }
    // Asks for vibration; the values are clamped to their ranges. A later request in the same
    // tick replaces an earlier one.
    void Rumble(float low, float high, float seconds);

    // `name` cut to MAX_NAME_LENGTH bytes without splitting a UTF-8 character.
    static std::string ClipName(std::string_view name);

    bool operator==(const Gamepad&) const = default;
};

}  // namespace Kel::Engine
