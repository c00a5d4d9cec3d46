// Turning the tick's new inputs into binding sources.
#include "engine/input/BindingListener.h"

#include <cstddef>

#include "engine/input/InputNames.h"

namespace Kel::Engine {
namespace {

// Compares this tick's input with what came before to list the inputs that just began. Keys and
// buttons carry their own press edge, but axes do not, so Observe stores their values per
// controller slot and NewInputs looks for a crossing of the threshold. NewInputs must therefore
// run before Observe in a tick. Exactly 0.5 is not yet beyond.
bool Beyond(float value, int direction) {
    return direction * value > BindingListener::LISTEN_AXIS_THRESHOLD;
}

}  // namespace

std::vector<BindingSource> BindingListener::NewInputs(
    const InputState& input, const BindingListenOptions& options,
    const std::optional<InputDevice>& filter) const {
    std::vector<BindingSource> found;
    if (Accepts(filter, InputDevice::KeyboardMouse())) {
        if (options.includeKeys) {
            for (int value = 1; value < static_cast<int>(KEY_COUNT); ++value) {
                // A value that names no key gives none and is skipped.
                const auto key = KeyFromValue(value);
                if (key && input.keyboard.WasPressed(*key)) {
                    found.push_back(BindingSource::FromKey(*key));
                }
            }
        }
        if (options.includeMouseButtons) {
            for (std::size_t i = 0; i < MOUSE_BUTTON_COUNT; ++i) {
                const auto button = static_cast<MouseButton>(i);
                if (input.mouse.buttons.WasPressed(button)) {
                    found.push_back(BindingSource::FromMouseButton(button));
                }
            }
        }
    }
    if (!options.includeControllers) {
        return found;
    }
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        const Gamepad& pad = input.gamepads[slot];
        if (!pad.connected || !Accepts(filter, InputDevice::Pad(pad.id))) {
            continue;
        }
        for (std::size_t i = 0; i < PAD_BUTTON_COUNT; ++i) {
            if (pad.buttons.WasPressed(static_cast<PadButton>(i))) {
                found.push_back(BindingSource::FromPadButton(static_cast<PadButton>(i)));
            }
        }
        // A controller that just arrived in this slot counts from its first values on.
        const PadAxes& before = previous_[slot];
        for (std::size_t i = 0; i < PAD_AXIS_COUNT; ++i) {
            // For a new arrival both values are the same, so a stick already held at 0.8 is not a
            // crossing; it must first come back to 0.5 or less.
            const float was = before.id == pad.id ? before.axes[i] : pad.axes[i];
            for (int direction : {1, -1}) {
                // Going from 0.2 to 0.7 counts once, in direction 1; staying at 0.7 on the next
                // tick does not. A jump from 0.7 to -0.7 counts for direction -1.
                if (Beyond(pad.axes[i], direction) && !Beyond(was, direction)) {
                    found.push_back(BindingSource::FromPadAxis(static_cast<PadAxis>(i), direction));
                }
            }
        }
    }
    return found;
}

void BindingListener::Observe(const InputState& input) {
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        const Gamepad& pad = input.gamepads[slot];
        // An empty slot gets the default id -1, so a controller that returns with its old id is
        // treated as newly arrived and not compared with stale values.
        previous_[slot] = pad.connected ? PadAxes{pad.id, pad.axes} : PadAxes{};
    }
}

}  // namespace Kel::Engine
