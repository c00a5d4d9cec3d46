// One finger on a touch surface during one tick.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/Math.h"

namespace Kel::Engine {

// A touch is Began on its first tick, Moved or Stationary while it lasts, and Ended (lifted) or
// Canceled (taken by the system) on its last tick.
enum class TouchPhase : std::uint8_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};
inline constexpr std::size_t TOUCH_PHASE_COUNT = 5;

// Direct: a finger on the screen itself. Indirect: a touch pad away from the screen.
enum class TouchType : std::uint8_t {
    Direct = 0,
    Indirect = 1,
    Stylus = 2,
};
inline constexpr std::size_t TOUCH_TYPE_COUNT = 3;

struct Touch {
    // Unique among the current touches, at least 1; reused after the touch ends.
    std::int32_t id = 1;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    // Window pixels, origin at the top left, y down.
    Vec2 position;
    // 1 for a single touch, 2 for the second of a double tap, and so on.
    std::int32_t tapCount = 1;

    bool operator==(const Touch&) const = default;
};

}  // namespace Kel::Engine
