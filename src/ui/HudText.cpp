// Number and clock texts of the match display.
#include "ui/HudText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "players/TextLookup.h"
#include "support/Easing.h"

namespace Kel::HudText {

// Turns numbers and times into display text, and a clock's remaining seconds into a warning level
// that drives its colour and punch. The functions keep no state; the level from ClockWarning is
// meant to be passed on to ClockColor and ClockPunch.
std::string Grouped(std::int64_t value) {
    const bool negative = value < 0;
    // Unsigned, so the smallest value has a magnitude too.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // Least significant first.
    std::string digits;
    // The body runs at least once, so zero still yields a digit.
    do {
        digits.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude > 0);
    const std::string separator = TextLookup::GetOr("Number_Group", ",");
    std::string text = negative ? "-" : "";
    // Walks back from the most significant digit; for 1234567 separators follow indices 6 and 3,
    // and index 0 never gets one.
    for (std::size_t i = digits.size(); i-- > 0;) {
        text.push_back(digits[i]);
        if (i > 0 && i % 3 == 0) {
            text += separator;
        }
    }
    return text;
}

std::string Clock(float seconds) {
    // Checked before the cast, since converting a non-finite float to an integer is undefined.
    if (!std::isfinite(seconds) || seconds < 0) {
        return {};
    }
    // Fractions are cut off, so 59.9 shows 00:59. Minutes are not wrapped into hours: 3600 shows
    // 60:00.
    const long long whole = static_cast<long long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

float ClockWarning(float seconds, float limit) {
    if (limit < 0 || !std::isfinite(seconds)) {
        return 0;
    }
    const float window = std::min(CLOCK_WARNING_SECONDS, limit);
    // A limit of zero leaves no window to divide by and counts as time up.
    if (window <= 0) {
        return 1;
    }
    // With a limit of 60 the window is 30, so 15 seconds left gives 0.5; with a limit of 20, 5
    // left gives 0.75.
    return std::clamp(1.0f - seconds / window, 0.0f, 1.0f);
}

Color ClockColor(float warning) {
    return Color::Lerp(Color::White(), CLOCK_WARNING_COLOR, Evaluate(Ease::OutQuad, warning));
}

float ClockPunch(float warning) {
    return CLOCK_PUNCH_MIN + (CLOCK_PUNCH_MAX - CLOCK_PUNCH_MIN) * std::clamp(warning, 0.0f, 1.0f);
}

}  // namespace Kel::HudText
