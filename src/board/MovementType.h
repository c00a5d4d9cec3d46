// How a block is moving: at rest, falling, sliding sideways after a swap, or held for one update.
#pragma once

#include <cstdint>
#include <string_view>

namespace Kel {

enum class MovementType : std::int32_t {
    None = 0,
    Fall = 1,
    Horizontal = 2,
    Wait = 3,
};

constexpr std::string_view ToString(MovementType movement) {
    switch (movement) {
        case MovementType::None:
            return "None";
        case MovementType::Fall:
            return "Fall";
        case MovementType::Horizontal:
            return "Horizontal";
        case MovementType::Wait:
            return "Wait";
    }
    return "Unknown";
}

}  // namespace Kel
