// Descriptions like those of the shipped kinds: eight normal kinds and three garbage kinds.
#pragma once

#include <vector>

#include "art/BlockArtDescription.h"

namespace Kel {

// Builds a new vector on each call, so a test can change its copy without affecting another's. The
// normal kinds come first, at indices 0 to 7 with the last field false, and the garbage kinds
// follow at 8 to 10 with it true.
inline std::vector<BlockArtDescription> ShippedLooks() {
    return {
        {"Blue", Color::FromRgb(0x3D73C1), "circle", false},
        {"Green", Color::FromRgb(0x2EC44A), "triangle", false},
        {"Yellow", Color::FromRgb(0xFAD90B), "star", false},
        {"Pink", Color::FromRgb(0xFF5EA4), "heart", false},
        {"Purple", Color::FromRgb(0x9E00CC), "diamond", false},
        {"Orange", Color::FromRgb(0xFF8A25), "square", false},
        {"Cyan", Color::FromRgb(0x2EE6E6), "hexagon", false},
        {"Silver", Color::FromRgb(0xC8C7E5), "cross", false},
        {"Crate", Color::FromRgb(0xA0764A), "planks", true},
        {"Stone", Color::FromRgb(0x8A8F99), "cracks", true},
        {"Iron", Color::FromRgb(0x5E6B7A), "rivets", true},
    };
}

}  // namespace Kel
