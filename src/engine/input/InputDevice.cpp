// Finding a device's controller in the tick's input state.
#include "engine/input/InputDevice.h"

#include <utility>

namespace Kel::Engine {

// Resolves a device to the controller slot carrying its id, and builds description and vibration
// on that lookup. Controllers are matched by id among connected slots, so neither the slot number
// nor a stale id in an empty slot counts.
const Gamepad* FindPad(const InputState& input, const InputDevice& device) {
    if (!device.IsPad()) {
        return nullptr;
    }
    for (const Gamepad& pad : input.gamepads) {
        if (pad.connected && pad.id == device.padId) {
            return &pad;
        }
    }
    return nullptr;
}

Gamepad* FindPad(InputState& input, const InputDevice& device) {
    // Casting const away is sound because the input passed in here is itself writable.
    return const_cast<Gamepad*>(FindPad(std::as_const(input), device));
}

DeviceInfo DescribeDevice(const InputState& input, const InputDevice& device) {
    DeviceInfo info;
    info.device = device;
    if (!device.IsPad()) {
        return info;
    }
    const Gamepad* pad = FindPad(input, device);
    // A controller that is gone gets an empty name, replacing the "Keyboard" default that
    // DeviceInfo starts with.
    info.style = pad != nullptr ? pad->style : PadStyle::Generic;
    info.name = pad != nullptr ? pad->name : std::string();
    return info;
}

bool Accepts(const std::optional<InputDevice>& filter, const InputDevice& device) {
    return !filter || *filter == device;
}

void Vibrate(InputState& input, const InputDevice& device, float low, float high, float seconds) {
    if (Gamepad* pad = FindPad(input, device)) {
        pad->Rumble(low, high, seconds);
    }
}

}  // namespace Kel::Engine
