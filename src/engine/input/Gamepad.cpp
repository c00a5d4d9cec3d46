// Rumble requests and controller names.
#include "engine/input/Gamepad.h"

#include <algorithm>

namespace Kel::Engine {

void Gamepad::Rumble(float low, float high, float seconds) {
    // NaN fails every comparison, so it ends up as 0 here rather than reaching the device.
    const auto clamp01 = [](float v) { return v > 0.0f ? std::min(v, 1.0f) : 0.0f; };
    rumble = RumbleRequest{clamp01(low), clamp01(high), seconds > 0.0f ? seconds : 0.0f};
}

std::string Gamepad::ClipName(std::string_view name) {
    if (name.size() <= MAX_NAME_LENGTH) {
        return std::string(name);
    }
    std::size_t end = MAX_NAME_LENGTH;
    // Back up over continuation bytes (10xxxxxx) to the start of the character that was cut.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(name.substr(0, end));
}

}  // namespace Kel::Engine
