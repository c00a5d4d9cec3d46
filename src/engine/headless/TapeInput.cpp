// Stepping headless input from tick to tick.
#include "engine/headless/TapeInput.h"

namespace Kel::Engine {

void TapeInput::BeginTick() {
    for (Gamepad& pad : state_.gamepads) {
        pad.rumble.reset();
    }
    if (tape_ && tape_->Next(state_)) {
        return;
    }
    state_.NextTick();
}

}  // namespace Kel::Engine
