// The device state of the tick under way, for code that is not handed it: the back end publishes
// it at step 1 of every tick (from the devices or from a tape), and behaviours read it from step 2
// on. The engine core knows nothing of input devices, which is why the state is kept here rather
// than on the app or its clock.
#pragma once

#include "engine/input/InputState.h"

namespace Kel::Engine {

class Input {
public:
    // Valid once step 1 of a tick has run; an empty state before the first tick.
    static const InputState& Current() { return current_; }

    // The same state, writable for the game's output requests to the devices (rumble, through
    // Vibrate or ActionSet::Vibrate). The back end carries them out at the next tick's step 1.
    static InputState& Requests() { return current_; }

    // Back ends, at step 1: the tick's state. Requests the game left in the state before were
    // collected first (TakeRumble), or they are lost.
    static void Publish(const InputState& state) { current_ = state; }

    // Back ends, at step 1 before publishing: moves each pad's rumble request onto the same slot
    // of `devices` when the same controller (by id) is still there; others are dropped.
    static void TakeRumble(InputState& devices);

    // Back to an empty state (a new app, or between tests).
    static void Reset() { current_ = InputState{}; }

private:
    static inline InputState current_;
};

}  // namespace Kel::Engine
