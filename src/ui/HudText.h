// The texts and the warning look of the match display's figures: numbers with group separators,
// the clock, and how the clock turns red and punches in the last seconds of a limit.
#pragma once

#include <cstdint>
#include <string>

#include "support/Math.h"

namespace Kel::HudText {

// The warning covers the last this many seconds of a limit (or the whole of a shorter one).
inline constexpr float CLOCK_WARNING_SECONDS = 30.0f;
inline constexpr Color CLOCK_WARNING_COLOR{1.0f, 0.098f, 0.098f, 1.0f};
inline constexpr float CLOCK_PUNCH_MIN = 0.05f;
inline constexpr float CLOCK_PUNCH_MAX = 0.275f;

// "1,234,567" with the language's group separator (Number_Group); negatives keep their sign.
std::string Grouped(std::int64_t value);
// "MM:SS" of the whole seconds; empty for a negative (or not finite) time.
std::string Clock(float seconds);
// How far into the warning the clock is, 0 (none yet, or no limit: limit < 0) to 1 (time up).
float ClockWarning(float seconds, float limit);
// White, easing towards the warning red as the warning grows.
Color ClockColor(float warning);
// The scale punch given at each change of whole second.
float ClockPunch(float warning);

}  // namespace Kel::HudText
