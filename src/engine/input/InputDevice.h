// Which device an action set reads: the keyboard with the mouse, or one game controller. Also the
// active-device record the game shows button names for, and vibration sent to a device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/Gamepad.h"
#include "engine/input/InputState.h"

namespace Kel::Engine {

struct InputDevice {
    enum class Kind : std::uint8_t {
        KeyboardMouse = 0,
        Gamepad = 1,
    };

    Kind kind = Kind::KeyboardMouse;
    // The back end's id of the controller (Gamepad::id); unused for the keyboard.
    std::int32_t padId = 0;

    static InputDevice KeyboardMouse() { return {}; }
    static InputDevice Pad(std::int32_t id) { return {Kind::Gamepad, id}; }
    bool IsPad() const { return kind == Kind::Gamepad; }

    bool operator==(const InputDevice&) const = default;
};

// A device with what the game shows for it: controllers have a style and a name.
struct DeviceInfo {
    InputDevice device;
    PadStyle style = PadStyle::Generic;
    std::string name = "Keyboard";

    bool operator==(const DeviceInfo&) const = default;
};

// The connected controller with the device's id, or null (always null for the keyboard).
const Gamepad* FindPad(const InputState& input, const InputDevice& device);
Gamepad* FindPad(InputState& input, const InputDevice& device);
DeviceInfo DescribeDevice(const InputState& input, const InputDevice& device);

// Whether a set restricted to `filter` (none: every device) reads `device`.
bool Accepts(const std::optional<InputDevice>& filter, const InputDevice& device);

// Asks the controller for vibration; the keyboard, or a controller that is gone, ignores it.
void Vibrate(InputState& input, const InputDevice& device, float low, float high, float seconds);

}  // namespace Kel::Engine
