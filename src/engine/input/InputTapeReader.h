// Plays an input tape back into device state, tick by tick. Opening checks the whole tape, so a
// damaged or cut-off file is refused with a message before the first tick plays, and playback
// itself cannot fail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/InputTapeFormat.h"

namespace Kel::Engine {

class InputTapeReader {
public:
    // Checks and takes the tape; on failure the reader holds an empty tape.
    InputTapeResult Open(std::vector<std::uint8_t> bytes);
    InputTapeResult Load(const std::filesystem::path& file);

    std::uint32_t TickCount() const { return tickCount_; }
    // Ticks played so far.
    std::uint32_t Position() const { return position_; }
    bool AtEnd() const { return position_ >= tickCount_; }

    // Sets `state` to the next tick's recorded state (rumble requests cleared); false, leaving
    // `state` alone, once every tick has been played.
    bool Next(InputState& state);
    void Rewind();

private:
    std::vector<std::uint8_t> bytes_;
    std::uint16_t version_ = InputTapeFormat::VERSION;
    std::uint32_t tickCount_ = 0;
    std::uint32_t position_ = 0;
    std::size_t offset_ = 0;
    InputState current_;
};

}  // namespace Kel::Engine
