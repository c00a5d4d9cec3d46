// The colours a block's art derives from its base colour, and the fixed colours of its face.
#pragma once

#include "support/Math.h"

namespace Kel {

// Towards white by t.
constexpr Color Lighten(Color c, float t) {
    return Color::Lerp(c.WithAlpha(1.0f), Color::White(), t);
}
// Towards black: the colour times f.
constexpr Color Darken(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, 1.0f};
}
// The body's rim: dark enough to part blocks of similar colour.
constexpr Color Outline(Color c) {
    return Color::Lerp(Darken(c, 0.42f), Color::FromRgb(0x241C30), 0.45f);
}

inline constexpr Color INK = Color::FromRgb(0x2A2035);
inline constexpr Color EYE_WHITE = Color::FromRgb(0xFFFFFF);
inline constexpr Color TONGUE = Color::FromRgb(0xF0708A);
inline constexpr Color BLUSH = Color::FromRgb(0xFF6F91, 0.35f);
inline constexpr Color SWEAT = Color::FromRgb(0xA8DDFF);

}  // namespace Kel
