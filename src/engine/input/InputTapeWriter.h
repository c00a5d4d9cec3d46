// Records the device state of every tick into an input tape, keeping only what changed.
// The states are expected to move from tick to tick as InputState::NextTick and the
// ButtonStates transitions move them, as every back end does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/InputTapeFormat.h"

namespace Kel::Engine {

class InputTapeWriter {
public:
    // Appends one tick. Rumble requests are output, not recorded. What a tape cannot hold is
    // recorded as the nearest value it can: names clipped to Gamepad::MAX_NAME_LENGTH, axes to
    // [-1, 1], coordinates to MAX_COORDINATE, and NaN as 0.
    void Record(const InputState& state);

    std::uint32_t TickCount() const { return tickCount_; }
    // The whole tape: header and every tick recorded so far.
    std::vector<std::uint8_t> Bytes() const;
    InputTapeResult Save(const std::filesystem::path& file) const;

private:
    void RecordGamepad(std::uint8_t slot, const Gamepad& before, const Gamepad& now);

    InputState previous_;
    std::vector<std::uint8_t> records_;
    std::uint32_t tickCount_ = 0;
};

}  // namespace Kel::Engine
