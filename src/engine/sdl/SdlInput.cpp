// SDL events into device state, controller hot-plug and rumble.
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/InputNames.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

// Our key, button and axis values are the ones SDL uses, so events need no translation table.
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A);
// Spot checks spread over the numbering, so a key inserted or moved in the enum stops the build
// instead of turning one key into another.
static_assert(static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::KeypadEnter) == SDL_SCANCODE_KP_ENTER);
static_assert(static_cast<int>(Key::F24) == SDL_SCANCODE_F24);
static_assert(static_cast<int>(Key::RightSuper) == SDL_SCANCODE_RGUI);
static_assert(static_cast<int>(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(static_cast<int>(PadButton::Touchpad) == SDL_CONTROLLER_BUTTON_TOUCHPAD);
// Equal counts let HandleEvent use SDL's button number as a PadButton after a single upper-bound
// test.
static_assert(PAD_BUTTON_COUNT == SDL_CONTROLLER_BUTTON_MAX);
static_assert(static_cast<int>(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
static_assert(PAD_AXIS_COUNT == SDL_CONTROLLER_AXIS_MAX);

// The positive end of SDL's range. The negative end is one step longer, which is why
// NormalisedAxis clamps.
constexpr float AXIS_RANGE = 32767.0f;
constexpr Uint16 MOTOR_RANGE = 0xFFFF;
constexpr const char* UNNAMED = "Controller";

// SDL's axes run from -32768 to 32767, with stick y positive downwards.
float NormalisedAxis(SDL_GameControllerAxis axis, Sint16 value) {
    // -32768 / 32767 is a little below -1, so the clamp brings full deflection to exactly -1.
    const float v = std::clamp(static_cast<float>(value) / AXIS_RANGE, -1.0f, 1.0f);
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            // Turns the stick so that up is positive: a raw -32768 becomes 1.
            return -v;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            // A trigger has no negative half, so anything below rest counts as 0.
            return std::max(v, 0.0f);
        default:
            return v;
    }
}

// Reads the slot's name and style, so it has to run while the Gamepad is still filled in.
std::string PadText(const Gamepad& pad, int slot) {
    return pad.name + " (" + std::string(PadStyleName(pad.style)) + ", slot " +
           std::to_string(slot) + ")";
}

// Touch positions come as fractions of the window; the state holds window pixels.
Vec2 WindowPixels(const SDL_TouchFingerEvent& event) {
    // The event's window may be unknown to SDL; the window under the mouse then stands in for it.
    SDL_Window* window = SDL_GetWindowFromID(event.windowID);
    if (window == nullptr) {
        window = SDL_GetMouseFocus();
    }
    // With no window at all the size stays 1 by 1, and the position stays the fraction SDL gave.
    int width = 1;
    int height = 1;
    if (window != nullptr) {
        SDL_GetWindowSize(window, &width, &height);
    }
    // For example x = 0.25 in a window 800 wide gives 200.
    return {event.x * static_cast<float>(width), event.y * static_cast<float>(height)};
}

// A device whose type SDL does not know counts as a direct touch, like a touch screen.
TouchType TouchTypeOf(SDL_TouchID device) {
    switch (SDL_GetTouchDeviceType(device)) {
        case SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE:
        case SDL_TOUCH_DEVICE_INDIRECT_RELATIVE:
            return TouchType::Indirect;
        default:
            return TouchType::Direct;
    }
}

}  // namespace

// A failure is only logged: the object still works, and its state simply never receives a
// controller.
SdlInput::SdlInput() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("INPUT - controllers are not available: ") + SDL_GetError());
    }
}

// Controllers are closed before the subsystem that owns them is shut down.
SdlInput::~SdlInput() {
    for (SDL_GameController*& controller : controllers_) {
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Sends what the game wrote into the gamepads through State() since the last call, then moves the
// state on. The rumble loop comes first so that the requests are read before NextTick touches the
// state.
void SdlInput::BeginTick() {
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        Gamepad& pad = state_.gamepads[slot];
        if (pad.rumble && controllers_[slot] != nullptr) {
            // Strengths are expected in 0 to 1, as the cast to 16 bits does not limit them: 1
            // gives 65535 and 0.5 gives 32767. The duration goes from seconds to milliseconds, so
            // 0.25 gives 250.
            const auto motor = [](float v) { return static_cast<Uint16>(v * MOTOR_RANGE); };
            const auto ms = static_cast<Uint32>(std::lround(pad.rumble->seconds * 1000.0f));
            // Not every controller has motors; SDL refuses those, which is fine.
            SDL_GameControllerRumble(controllers_[slot], motor(pad.rumble->low),
                                     motor(pad.rumble->high), ms);
        }
        // Clears the request even for a slot without a controller. A request is thus sent once;
        // left in place, it would restart the motors each tick and would also reach a controller
        // plugged in later.
        pad.rumble.reset();
    }
    state_.NextTick();
    // Touches that begin or end from here on are stamped with the new number, so BeginTick must
    // come before the tick's events.
    ++tick_;
}

// True means the event belongs to input, not that it changed anything: key repeats, dropped mouse
// events and events of controllers without a slot return true as well.
bool SdlInput::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat sends further key-down events while a key is held; only the
            // first press and the release count.
            if (event.key.repeat == 0) {
                // Scancodes name the physical place of a key, whatever the keyboard layout. One
                // that has no Key is ignored.
                if (const auto key = KeyFromValue(event.key.keysym.scancode)) {
                    state_.keyboard.Set(*key, event.type == SDL_KEYDOWN);
                }
            }
            return true;
        case SDL_MOUSEMOTION:
            if (!IsSimulatedMouse(event.motion.which)) {
                state_.mouse.position = {static_cast<float>(event.motion.x),
                                         static_cast<float>(event.motion.y)};
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (IsSimulatedMouse(event.button.which)) {
                return true;
            }
            // The click carries its own position, so the button changes at the right place even
            // when no motion event came before it.
            state_.mouse.position = {static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)};
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            switch (event.button.button) {
                case SDL_BUTTON_LEFT:
                    state_.mouse.buttons.Set(MouseButton::Left, down);
                    break;
                case SDL_BUTTON_RIGHT:
                    state_.mouse.buttons.Set(MouseButton::Right, down);
                    break;
                case SDL_BUTTON_MIDDLE:
                    state_.mouse.buttons.Set(MouseButton::Middle, down);
                    break;
                // Extra buttons are not tracked, though their click has already updated the
                // position.
                default:
                    break;
            }
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (IsSimulatedMouse(event.wheel.which)) {
                return true;
            }
            // With reversed ("natural") scrolling SDL reports the opposite sign; multiplying by -1
            // gives both settings the same direction.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // Added rather than assigned, because several wheel events can arrive in one tick.
            state_.mouse.wheel += Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip;
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event alone `which` is a device index, which shifts as devices come and go.
            // The removal, button and axis events carry the lasting instance id, the one SlotOf
            // looks up.
            AddController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            RemoveController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int slot = SlotOf(event.cbutton.which);
            // The button number is unsigned, so only the upper end needs a test. A slot of -1
            // means the controller was never given a slot or has been removed.
            if (slot >= 0 && event.cbutton.button < PAD_BUTTON_COUNT) {
                state_.gamepads[slot].buttons.Set(static_cast<PadButton>(event.cbutton.button),
                                                  event.type == SDL_CONTROLLERBUTTONDOWN);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int slot = SlotOf(event.caxis.which);
            if (slot >= 0 && event.caxis.axis < PAD_AXIS_COUNT) {
                const auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
                // Axes are stored under SDL's own axis number, which the assertions at the top tie
                // to PadAxis.
                state_.gamepads[slot].axes[event.caxis.axis] =
                    NormalisedAxis(axis, event.caxis.value);
            }
            return true;
        }
        default:
            return false;
    }
}

// Types not listed, including those SDL cannot identify, become Generic.
PadStyle SdlInput::StyleOf(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOX360:
        case SDL_CONTROLLER_TYPE_XBOXONE:
            return PadStyle::Xbox;
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5:
            return PadStyle::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
            return PadStyle::Nintendo;
        default:
            return PadStyle::Generic;
    }
}

void SdlInput::AddController(int deviceIndex) {
    // SDL may announce a controller twice around start-up; one slot per controller.
    if (!SDL_IsGameController(deviceIndex) ||
        SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) {
        return;
    }
    // The lowest free slot is taken: with 0 and 2 in use, the next controller gets 1. Controllers
    // already connected keep their slots.
    const auto free = std::find(controllers_.begin(), controllers_.end(), nullptr);
    if (free == controllers_.end()) {
        const char* name = SDL_GameControllerNameForIndex(deviceIndex);
        Log::Warning("INPUT - controller ignored, all " + std::to_string(MAX_GAMEPADS) +
                     " slots are taken: " + (name != nullptr ? name : UNNAMED));
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Warning(std::string("INPUT - cannot open a controller: ") + SDL_GetError());
        return;
    }
    const int slot = static_cast<int>(free - controllers_.begin());
    *free = controller;
    Gamepad& pad = state_.gamepads[slot];
    // Starts from a fresh Gamepad so that nothing of an earlier controller in this slot carries
    // over.
    pad = Gamepad{};
    pad.connected = true;
    // The id that later events carry; SlotOf finds the slot by it.
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    const char* name = SDL_GameControllerName(controller);
    pad.name = Gamepad::ClipName(name != nullptr ? name : UNNAMED);
    pad.style = StyleOf(SDL_GameControllerGetType(controller));
    Log::Info("INPUT - controller connected: " + PadText(pad, slot));
}

// An instance without a slot, such as one ignored when all slots were taken, is passed over
// silently.
void SdlInput::RemoveController(SDL_JoystickID instance) {
    const int slot = SlotOf(instance);
    if (slot < 0) {
        return;
    }
    // Logged first, because the name and style are wiped below.
    Log::Info("INPUT - controller disconnected: " + PadText(state_.gamepads[slot], slot));
    SDL_GameControllerClose(controllers_[slot]);
    controllers_[slot] = nullptr;
    // Also lets go of buttons and sticks that were held when the controller was pulled out; no
    // release events are needed for them.
    state_.gamepads[slot] = Gamepad{};
}

// The controller pointer is tested before the id, because an empty slot still holds a Gamepad
// whose default id could match a real instance.
int SdlInput::SlotOf(SDL_JoystickID instance) const {
    for (std::size_t slot = 0; slot < MAX_GAMEPADS; ++slot) {
        if (controllers_[slot] != nullptr && state_.gamepads[slot].id == instance) {
            return static_cast<int>(slot);
        }
    }
    return -1;
}

// A finger is known by device and finger id together, since two devices may use the same finger
// id. fingers_ maps that pair to the id TouchTracker gave, which Move and End need.
void SdlInput::HandleFinger(const SDL_TouchFingerEvent& event) {
    const auto found = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.device == event.touchId && f.finger == event.fingerId;
    });
    const Vec2 position = WindowPixels(event);
    if (event.type == SDL_FINGERDOWN) {
        if (found != fingers_.end()) {
            return;  // already down: a repeated report
        }
        // When the tracker gives no id the finger is not recorded, so its later motion and release
        // are ignored as well.
        const auto id = touches_.Begin(state_, position, TouchTypeOf(event.touchId), tick_);
        if (id) {
            fingers_.push_back(Finger{event.touchId, event.fingerId, *id});
        }
        return;
    }
    if (found == fingers_.end()) {
        return;  // a finger that went down before we started, or beyond MAX_TOUCHES
    }
    if (event.type == SDL_FINGERMOTION) {
        touches_.Move(state_, found->id, position);
    } else {
        // End needs the stored id, so the entry is erased only afterwards; erasing makes `found`
        // invalid.
        touches_.End(state_, found->id, position, tick_);
        fingers_.erase(found);
    }
}

// True only for mouse events that are to be dropped. While the simulation is on, as by default, it
// is false even for events SDL made from touches.
bool SdlInput::IsSimulatedMouse(Uint32 which) const {
    return which == SDL_TOUCH_MOUSEID && !simulateMouseWithTouches_;
}

}  // namespace Kel::Engine
