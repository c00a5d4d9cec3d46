// What each controller family prints on its buttons: the bottom face button is "A" on an Xbox
// pad, "Cross" on a PlayStation pad and "B" on a Nintendo pad.
#pragma once

#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/PadButton.h"

namespace Kel::Engine {

std::string_view PadButtonDisplayName(PadButton button, PadStyle style);
// One half of an axis: "Left Stick Up", "RT", "L2", ...
std::string_view PadAxisDisplayName(PadAxis axis, int direction, PadStyle style);

}  // namespace Kel::Engine
