// Input of a run without a window: each tick comes from an input tape, or from whatever the
// program (a test, a scenario) sets in the state between ticks.
#pragma once

#include <optional>
#include <utility>

#include "engine/input/InputState.h"
#include "engine/input/InputTapeReader.h"

namespace Kel::Engine {

class TapeInput {
public:
    // Driven by the program alone.
    TapeInput() = default;
    // Plays `tape` (already opened), one tick per BeginTick.
    explicit TapeInput(InputTapeReader tape) : tape_(std::move(tape)) {}

    // Tick step 1. With a tape ticks left, the state becomes the tape's next tick. Otherwise the
    // previous state carries over into a new tick (held buttons stay held, edges clear) for the
    // program to change. Rumble requests are dropped: there is no device.
    void BeginTick();

    const InputState& State() const { return state_; }
    InputState& State() { return state_; }

    bool HasTape() const { return tape_.has_value(); }
    // Every tick of the tape has been played (false without a tape).
    bool TapeFinished() const { return tape_ && tape_->AtEnd(); }

private:
    std::optional<InputTapeReader> tape_;
    InputState state_;
};

}  // namespace Kel::Engine
