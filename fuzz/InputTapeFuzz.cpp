// Feeds arbitrary bytes to the input tape reader. Whatever it accepts must play back, and
// recording what it played must give a tape that reads back to the very same states.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "engine/input/InputTapeReader.h"
#include "engine/input/InputTapeWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Kel::Engine;
    InputTapeReader reader;
    if (!reader.Open(std::vector<std::uint8_t>(data, data + size)).success) {
        return 0;
    }
    std::vector<InputState> played;
    InputTapeWriter writer;
    InputState state;
    while (reader.Next(state)) {
        played.push_back(state);
        writer.Record(state);
    }
    InputTapeReader again;
    Kel::Fuzz::Check(again.Open(writer.Bytes()).success && again.TickCount() == played.size());
    for (const InputState& expected : played) {
        Kel::Fuzz::Check(again.Next(state) && state == expected);
    }
    return 0;
}
