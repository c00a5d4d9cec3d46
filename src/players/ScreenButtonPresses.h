// The match's on-screen buttons as the input carries them (Engine::InputState::screenButtons).
// The presentation notes what the player clicks and holds on screen; while the devices play, the
// window places those notes into the next tick's input, where the match reads them like keys.
// So a recorded tape holds them, and a replay needs no interface to act on them.
#pragma once

#include <bitset>
#include <cstdint>

#include "engine/input/InputState.h"

namespace Kel {

namespace MatchButtons {
inline constexpr std::uint8_t PAUSE = 0;
inline constexpr std::uint8_t RESTART = 1;
// A board's rise button: RISE plus its player's index.
inline constexpr std::uint8_t RISE = 2;
}  // namespace MatchButtons

class ScreenButtonPresses {
public:
    // A click completed this tick.
    void Click(std::uint8_t button);
    // Whether the button is held down now.
    void Hold(std::uint8_t button, bool held);
    // Into the tick's input: the clicks noted since the last placing, as a press and a release
    // within the tick, and the held buttons down. Nothing noted: every button released.
    void Place(Engine::ScreenButtons& buttons);

private:
    std::bitset<Engine::MAX_SCREEN_BUTTONS> clicked_;
    std::bitset<Engine::MAX_SCREEN_BUTTONS> held_;
};

}  // namespace Kel
