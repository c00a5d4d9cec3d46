// The menu queries over the shared set and the tick's raw device state.
#include "players/UIControls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/App.h"
#include "engine/input/InputDevice.h"

namespace Kel {
namespace {

using Engine::BindingSource;
using Engine::Key;
using Engine::PadAxis;
using Engine::PadButton;

// The shoulder controls of the active controller: a bumper, or its trigger pulled halfway.
struct Shoulders : Engine::ActionSet {
    Engine::InputAction& left = CreateAction("Left Trigger");
    Engine::InputAction& right = CreateAction("Right Trigger");

    Shoulders() {
        left.AddDefaultBinding(BindingSource::FromPadButton(PadButton::LeftShoulder));
        left.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftTrigger, 1));
        right.AddDefaultBinding(BindingSource::FromPadButton(PadButton::RightShoulder));
        right.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::RightTrigger, 1));
    }
};

}  // namespace

struct UIControls::State {
    std::unique_ptr<PlayerActions> menuActions = PlayerActions::CreateForKeyboardAndGamepad(true);
    std::optional<Engine::InputDevice> limit;
    bool prevUp = false;
    bool prevDown = false;
    bool prevLeft = false;
    bool prevRight = false;

    // The raw state of this tick the queries read.
    Engine::Keyboard keyboard;
    Engine::Mouse mouse;
    bool touching = false;
    Engine::DeviceInfo activeDevice;
    Engine::ButtonStates<PadButton, Engine::PAD_BUTTON_COUNT> activeButtons;
    Shoulders shoulders;
    // Axes of the last tick by slot, to see a stick or trigger pushed on a controller.
    std::array<std::array<float, Engine::PAD_AXIS_COUNT>, Engine::MAX_GAMEPADS> axes{};
};

namespace {

using State = UIControls::State;

// The running game's menus, made on first use; without an app, a state that nothing updates, so
// every query answers no.
State& Get() {
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) {
        static State idle;
        return idle;
    }
    State* state = app->GetServices().Find<State>();
    return state != nullptr ? *state : app->GetServices().Emplace<State>();
}

bool Pushed(const std::array<float, Engine::PAD_AXIS_COUNT>& before, const Engine::Gamepad& pad) {
    for (std::size_t i = 0; i < Engine::PAD_AXIS_COUNT; ++i) {
        if (std::fabs(pad.axes[i]) > UIControls::DIRECTION_THRESHOLD &&
            !(std::fabs(before[i]) > UIControls::DIRECTION_THRESHOLD)) {
            return true;
        }
    }
    return false;
}

// The keyboard or the mouse was used this tick: a key or a mouse button went down, the wheel
// turned, the pointer moved or a touch began. `before`: the mouse of the tick before.
bool KeyboardMouseUsed(const Engine::Mouse& before, const Engine::InputState& input) {
    return input.keyboard.AnyPressed() || input.mouse.buttons.AnyPressed() ||
           input.mouse.wheel != Vec2{} || input.mouse.position != before.position ||
           std::ranges::any_of(input.touches, [](const Engine::Touch& touch) {
               return touch.phase == Engine::TouchPhase::Began;
           });
}

// The active device: the one limited to, else the one used last (a controller pressed or
// pushed, or the keyboard and mouse). Called before the tick's mouse is kept.
void TrackActiveDevice(State& s, const Engine::InputState& input) {
    if (KeyboardMouseUsed(s.mouse, input)) {
        s.activeDevice.device = Engine::InputDevice::KeyboardMouse();
    }
    for (std::size_t slot = 0; slot < Engine::MAX_GAMEPADS; ++slot) {
        const Engine::Gamepad& pad = input.gamepads[slot];
        if (pad.connected && (pad.buttons.AnyPressed() || Pushed(s.axes[slot], pad))) {
            s.activeDevice.device = Engine::InputDevice::Pad(pad.id);
        }
        s.axes[slot] = pad.axes;
    }
    if (s.limit) {
        s.activeDevice.device = *s.limit;
    }
    if (s.activeDevice.device.IsPad() && Engine::FindPad(input, s.activeDevice.device) == nullptr) {
        s.activeDevice.device = Engine::InputDevice::KeyboardMouse();  // it was unplugged
    }
    s.activeDevice = Engine::DescribeDevice(input, s.activeDevice.device);
}

bool DirectionEdge(const Engine::InputAction& action, bool& prev) {
    // A key pressed and released within the tick counts as held for it.
    const bool held = std::fabs(action.TickValue()) > UIControls::DIRECTION_THRESHOLD;
    const bool pressed = held && !prev;
    prev = held;
    return pressed;
}

bool KeyPressed(Key key) {
    return Get().keyboard.WasPressed(key);
}

bool PadPressed(PadButton button) {
    return Get().activeButtons.WasPressed(button);
}

}  // namespace

void UIControls::Update(const Engine::InputState& input) {
    if (Engine::App::Current() == nullptr) {
        return;
    }
    State& s = Get();
    s.menuActions->Update(input);
    TrackActiveDevice(s, input);
    s.keyboard = input.keyboard;
    s.mouse = input.mouse;
    s.touching = !input.touches.empty();
    const Engine::Gamepad* pad = Engine::FindPad(input, s.activeDevice.device);
    s.activeButtons = pad != nullptr ? pad->buttons : decltype(s.activeButtons)();
    // The keyboard as the active device reads no controller at all.
    s.shoulders.SetDevice(s.activeDevice.device);
    s.shoulders.Update(input);
}

void UIControls::Reload() {
    if (Engine::App::Current() == nullptr) {
        return;
    }
    State& s = Get();
    s.menuActions = PlayerActions::CreateForKeyboardAndGamepad(true);
    s.menuActions->SetDevice(s.limit);
}

void UIControls::LimitTo(std::optional<Engine::InputDevice> device) {
    if (Engine::App::Current() == nullptr) {
        return;
    }
    State& s = Get();
    s.limit = device;
    s.menuActions->SetDevice(device);
}

PlayerActions& UIControls::MenuActions() {
    return *Get().menuActions;
}

const Engine::DeviceInfo& UIControls::ActiveDevice() {
    return Get().activeDevice;
}

bool UIControls::LeftWasPressed() {
    return DirectionEdge(Get().menuActions->Left, Get().prevLeft);
}

bool UIControls::RightWasPressed() {
    return DirectionEdge(Get().menuActions->Right, Get().prevRight);
}

bool UIControls::UpWasPressed() {
    return DirectionEdge(Get().menuActions->Up, Get().prevUp);
}

bool UIControls::DownWasPressed() {
    return DirectionEdge(Get().menuActions->Down, Get().prevDown);
}

bool UIControls::ActionWasPressed() {
    return Get().menuActions->Action.WasPressed() || KeyPressed(Key::Return);
}

bool UIControls::BackWasPressed() {
    return Get().menuActions->Speed.WasPressed() || KeyPressed(Key::Escape);
}

bool UIControls::SpecialWasPressed() {
    return Get().menuActions->Power.WasPressed() || KeyPressed(Key::Tab);
}

bool UIControls::PauseWasPressed() {
    return PadPressed(PadButton::Start) || KeyPressed(Key::Escape);
}

bool UIControls::SettingsWasPressed() {
    return Get().menuActions->Restart.WasPressed() || PadPressed(PadButton::Start);
}

bool UIControls::LeftTriggerWasPressed() {
    return Get().shoulders.left.WasPressed() || KeyPressed(Key::PageUp);
}

bool UIControls::RightTriggerWasPressed() {
    return Get().shoulders.right.WasPressed() || KeyPressed(Key::PageDown);
}

bool UIControls::AnyKey() {
    const State& s = Get();
    return s.touching || s.mouse.buttons.WasPressed(Engine::MouseButton::Left) ||
           s.mouse.buttons.WasPressed(Engine::MouseButton::Right) || PadPressed(PadButton::A) ||
           PadPressed(PadButton::B) || PadPressed(PadButton::X) || PadPressed(PadButton::Y) ||
           PadPressed(PadButton::Start) || KeyPressed(Key::Space) || KeyPressed(Key::KeypadEnter) ||
           KeyPressed(Key::Return);
}

}  // namespace Kel
