// Where the window's pointers fall on a player's board. The presentation side places the mouse
// and every touch on each board once per tick, while the devices play, through the board's camera
// and its node; the controllers read only the board cells placed, so a match plays the same at any
// window size, and its replay the same headless, where no camera decides anything.
#pragma once

#include <span>

#include "engine/input/InputState.h"

namespace Kel {

class PlayerScript;

class BoardPointers {
public:
    // Replaces the state's surface pointers by the mouse and the touches on each controller's
    // board (the surface is the player's index), in board cells; controllers without a camera or
    // a board place none.
    static void Place(Engine::InputState& state, std::span<PlayerScript* const> players);
};

}  // namespace Kel
