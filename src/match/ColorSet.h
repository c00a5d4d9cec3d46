// The colour palettes a player can choose: the normal one and one for each kind of colour
// blindness. Stored in the save by value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kel {

enum class ColorSet : std::int32_t {
    Default = 0,
    Protanopia = 1,
    Deuteranopia = 2,
    Tritanopia = 3
};

inline constexpr std::array<ColorSet, 4> ALL_COLOR_SETS = {
    ColorSet::Default, ColorSet::Protanopia, ColorSet::Deuteranopia, ColorSet::Tritanopia};

constexpr std::string_view ToString(ColorSet set) {
    switch (set) {
        case ColorSet::Default:
            return "Default";
        case ColorSet::Protanopia:
            return "Protanopia";
        case ColorSet::Deuteranopia:
            return "Deuteranopia";
        case ColorSet::Tritanopia:
            return "Tritanopia";
    }
    return "Default";
}

// The palette of that exact name, or none.
constexpr std::optional<ColorSet> ParseColorSet(std::string_view name) {
    for (const ColorSet set : ALL_COLOR_SETS) {
        if (ToString(set) == name) {
            return set;
        }
    }
    return std::nullopt;
}

}  // namespace Kel
