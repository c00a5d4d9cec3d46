// The keys a keyboard player reads: the main set (the stored bindings, else the defaults), or the
// second set that lets a second player share the keyboard: W A S D move, Left Shift swaps, Q
// raises the stack, E uses the power, Tab pauses and R restarts.
#pragma once

#include <cstdint>

namespace Kel {

enum class KeySet : std::uint8_t { Main = 0, Second = 1 };

}  // namespace Kel
