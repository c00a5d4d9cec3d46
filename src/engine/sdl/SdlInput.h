// The SDL side of input: turns SDL's keyboard, mouse, touch and game controller events into the
// engine's InputState, opens and closes controllers as they are plugged in and pulled out (through
// SDL_GameController and its mapping data base) and carries out the game's rumble requests.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/TouchTracker.h"

namespace Kel::Engine {

class SdlInput {
public:
    // Starts SDL's controller and event subsystems. Controllers already plugged in are reported
    // by SDL as added events, so they arrive like the ones plugged in later.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Tick step 1, before the tick's events: carries out the rumble requests of the tick before,
    // then starts the new tick's state.
    void BeginTick();
    // Applies one event to the state; false if the event is not about input.
    bool HandleEvent(const SDL_Event& event);

    const InputState& State() const { return state_; }
    // Writable for the controllers' rumble requests.
    InputState& State() { return state_; }

    // SDL makes up mouse events from touches; when this is off they are dropped, so a finger
    // does not also act as the mouse. On by default.
    void SetSimulateMouseWithTouches(bool simulate) { simulateMouseWithTouches_ = simulate; }

    static PadStyle StyleOf(SDL_GameControllerType type);

private:
    struct Finger {
        SDL_TouchID device;
        SDL_FingerID finger;
        std::int32_t id;
    };

    void AddController(int deviceIndex);
    void RemoveController(SDL_JoystickID instance);
    // The slot of an open controller, or -1.
    int SlotOf(SDL_JoystickID instance) const;
    void HandleFinger(const SDL_TouchFingerEvent& event);
    bool IsSimulatedMouse(Uint32 which) const;

    InputState state_;
    TouchTracker touches_;
    std::vector<Finger> fingers_;
    std::array<SDL_GameController*, MAX_GAMEPADS> controllers_{};
    // Ticks begun, for timing taps.
    std::int64_t tick_ = 0;
    bool simulateMouseWithTouches_ = true;
};

}  // namespace Kel::Engine
