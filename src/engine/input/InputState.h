// Everything the input devices said during one tick: keyboard, mouse, touches and the controller
// slots. The back end (or an input tape) fills it at the start of each tick; the game only reads
// it, apart from the controllers' rumble requests.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/input/ButtonStates.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/input/SurfacePointer.h"
#include "engine/input/Touch.h"

namespace Kel::Engine {

inline constexpr std::size_t MAX_GAMEPADS = 8;
// Touches beyond this many at once are ignored.
inline constexpr std::size_t MAX_TOUCHES = 10;
// The game's on-screen buttons that act on the match, by the game's own numbering.
inline constexpr std::size_t MAX_SCREEN_BUTTONS = 16;

using Keyboard = ButtonStates<Key, KEY_COUNT>;
using ScreenButtons = ButtonStates<std::uint8_t, MAX_SCREEN_BUTTONS>;

struct InputState {
    Keyboard keyboard;
    Mouse mouse;
    // In the order the touches began.
    std::vector<Touch> touches;
    std::array<Gamepad, MAX_GAMEPADS> gamepads;
    // The mouse and the touches where they fall on the game's surfaces (its boards), at most
    // MAX_SURFACE_POINTERS; the game places them, the back ends and tapes only carry them.
    std::vector<SurfacePointer> surfacePointers;
    // The on-screen buttons the player pressed or holds, as the game placed them from the pointers
    // while the devices play: a button on screen acts through the input like a key, so a tape
    // replays it where no interface is drawn.
    ScreenButtons screenButtons;

    // Starts a tick from the previous one: held buttons stay held and their edges are cleared,
    // the wheel is still, ended and canceled touches are gone and the others are Stationary until
    // they move; surface pointers stay until they are placed again. Rumble requests are the back
    // end's to clear.
    void NextTick();

    // No key, mouse button or controller can give an action's binding a reading: none is held
    // or went down this tick, and no controller is connected.
    bool IsSilent() const;

    const Touch* FindTouch(std::int32_t id) const;
    Touch* FindTouch(std::int32_t id);

    bool operator==(const InputState&) const = default;
};

}  // namespace Kel::Engine
