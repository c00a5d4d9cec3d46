// The mixer's output groups. Each has its own volume parameter; the game routes its music to one
// and its sound effects to the other.
#pragma once

namespace Kel::Engine {

enum class AudioGroup { Music, Effects };

inline constexpr int AUDIO_GROUP_COUNT = 2;

}  // namespace Kel::Engine
