// A pointer (the mouse or a touch) placed on one of the game's surfaces, in the surface's own
// units. The game works it out from the pointer's window position while the devices play, and
// input tapes keep it with the rest of the tick, so what a pointer does on a surface never
// depends on the window, the screen or the camera it was made with.
#pragma once

#include <cstddef>
#include <cstdint>

#include "support/Math.h"

namespace Kel::Engine {

// The pointer id of the mouse; touches keep their own ids, which start at 1.
inline constexpr std::int32_t MOUSE_POINTER = 0;
// Surfaces times pointers a tick may hold.
inline constexpr std::size_t MAX_SURFACE_POINTERS = 64;

struct SurfacePointer {
    // The game's numbering of its surfaces.
    std::int32_t surface = 0;
    // MOUSE_POINTER, or a touch's id.
    std::int32_t pointer = MOUSE_POINTER;
    // Surface units.
    Vec2 position;
    // The pointer lies within the part of the screen that shows the surface.
    bool inside = false;

    bool operator==(const SurfacePointer&) const = default;
};

}  // namespace Kel::Engine
