// The devices' state, or the idle state of input switched off.
#include "engine/input/Devices.h"

#include "engine/App.h"
#include "engine/input/Input.h"

namespace Kel::Engine {

// Hands out either the shared state behind state_ or, with input off, a blank copy that keeps
// controller identities.
Devices::Devices() : state_(&Input::Requests()) {}

const InputState& Devices::State() const {
    if (enabled_) {
        return *state_;
    }
    // Rebuilt on every call, so a reference returned earlier shows the new contents; edges, axes
    // and touches from before cannot linger in it.
    idle_ = InputState{};
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        const Gamepad& pad = state_->gamepads[slot];
        Gamepad& idle = idle_.gamepads[slot];
        idle.connected = pad.connected;
        idle.id = pad.id;
        idle.name = pad.name;
        idle.style = pad.style;
    }
    // Only the position carries over; the other mouse fields keep their defaults.
    idle_.mouse.position = state_->mouse.position;
    return idle_;
}

const InputState& Devices::CurrentState() {
    const Devices* devices = App::Service<Devices>();
    return devices != nullptr ? devices->State() : Input::Current();
}

InputState& Devices::CurrentRequests() {
    const Devices* devices = App::Service<Devices>();
    return devices != nullptr ? devices->Requests() : Input::Requests();
}

}  // namespace Kel::Engine
