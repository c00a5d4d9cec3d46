// The input devices as the game's behaviours see them, one of the running game's services: the
// state the back end publishes every tick (or a state of a test's own), and the switch that turns
// every action off while a scene loads.
#pragma once

#include "engine/input/InputState.h"

namespace Kel::Engine {

class Devices {
public:
    // The state the back end publishes every tick (Input).
    Devices();
    // A state of the caller's (tests, tools), which must outlive this object.
    explicit Devices(InputState& state) : state_(&state) {}

    // What actions and pointers read this tick: the devices' state, or an idle one (nothing held,
    // no pointer) while input is switched off. Controllers stay connected in it, so a player's
    // device is not lost during a load.
    const InputState& State() const;
    // Where rumble requests go.
    InputState& Requests() const { return *state_; }

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }

    // The current app's devices: State() and Requests() of its service, or without one the
    // state the back end published (Input).
    static const InputState& CurrentState();
    static InputState& CurrentRequests();

private:
    InputState* state_;
    mutable InputState idle_;
    bool enabled_ = true;
};

}  // namespace Kel::Engine
