// Whether a voice is sounding. Paused keeps the play position; Stopped rewinds it.
#pragma once

#include <cstdint>

namespace Kel::Engine {

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

}  // namespace Kel::Engine
