// The four directions of key and pad navigation between selectables.
#pragma once

#include <cstddef>

#include "support/Math.h"

namespace Kel::Engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3 };
inline constexpr std::size_t MOVE_DIRECTION_COUNT = 4;

// A unit vector, y up.
constexpr Vec2 DirectionVector(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left:
            return {-1, 0};
        case MoveDirection::Up:
            return {0, 1};
        case MoveDirection::Right:
            return {1, 0};
        case MoveDirection::Down:
            return {0, -1};
    }
    return {};
}

}  // namespace Kel::Engine
