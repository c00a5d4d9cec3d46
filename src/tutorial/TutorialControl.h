// The controls a tutorial step names beside its text, each shown as the glyph of the device the
// player uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Kel {

enum class TutorialControl : std::int32_t { None, Move, Swap, SpeedUp, Power, Tap };

// By the names the tutorial's data uses ("Swap"); none for another name.
std::optional<TutorialControl> ParseTutorialControl(std::string_view name);

}  // namespace Kel
