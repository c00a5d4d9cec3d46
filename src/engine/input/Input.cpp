// Handing the game's rumble requests back to the devices.
#include "engine/input/Input.h"

namespace Kel::Engine {

void Input::TakeRumble(InputState& devices) {
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        Gamepad& requested = current_.gamepads[slot];
        Gamepad& device = devices.gamepads[slot];
        if (requested.rumble && device.connected && device.id == requested.id) {
            device.rumble = requested.rumble;
        }
        requested.rumble.reset();
    }
}

}  // namespace Kel::Engine
