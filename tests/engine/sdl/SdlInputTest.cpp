/*
 * Feeds hand-made SDL events through SDL's real queue into SdlInput and checks the InputState that
 * comes out. A test hands events to Tick, which opens a new tick, pushes them and drains the
 * queue, so events SDL raises itself, such as a controller being attached, arrive by the same
 * path. State carries over from one Tick to the next, and the later checks in a test depend on
 * what earlier ticks left held. The controller test attaches a virtual joystick instead of pushing
 * events, and reads rumble back through a callback.
 */
#include "engine/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/Log.h"

namespace Kel::Engine {
namespace {

// SDL with the dummy video driver, one 640x480 window, and an SdlInput fed from SDL's own queue.
class SdlInputTest : public ::testing::Test {
protected:
    // The driver variable and the hint have to be set before SDL_Init and the creation of
    // SdlInput. The last argument 0 of setenv keeps a driver already chosen in the environment.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The test window never has focus, and SDL drops controller events of unfocused apps.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("input test", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        input = std::make_unique<SdlInput>();
        Pump();  // start-up events
        // Subscribed after the first Pump, so messages logged while start-up events are handled
        // stay out of `logged`; the controller test counts its entries exactly.
        infos = ScopedSubscription(Log::LogInfo(),
                                   [this](const std::string& m, auto) { logged.push_back(m); });
    }
    void TearDown() override {
        // SdlInput goes first, while SDL is still running.
        input.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    void Pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            input->HandleEvent(event);
        }
    }
    // Starts a tick, pushes `events` and lets SdlInput take them.
    void Tick(std::vector<SDL_Event> events = {}) {
        // BeginTick comes before the events: what was pressed, released or scrolled counts for one
        // tick, so starting the tick after them would lose them.
        input->BeginTick();
        for (SDL_Event& e : events) {
            // SDL_PushEvent returns 1 when the event is queued, 0 when it is filtered out and
            // negative on error. A failed ASSERT here leaves Tick but not the test that called it.
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        Pump();
    }
    const InputState& State() const { return input->State(); }

    // Leaves the keycode (`keysym.sym`) at zero, so a key is recognised by its scancode or not at
    // all.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    // `which` names the mouse: SDL_TOUCH_MOUSEID marks an event SDL made from a touch. `state`
    // stays 0, which is SDL_RELEASED, even for a press, so the event type has to decide.
    static SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window, from 0 to 1. The event carries the
    // window's id, which is why this helper is not static.
    SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y) const {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = SDL_GetWindowID(window);
        return e;
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<SdlInput> input;
    std::vector<std::string> logged;
    // Declared after `logged` and so destroyed before it, as its callback writes there.
    ScopedSubscription infos;
};

TEST_F(SdlInputTest, KeysFollowScancodesAndIgnoreAutoRepeat) {
    Tick({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT)});
    EXPECT_TRUE(State().keyboard.WasPressed(Key::Space));
    EXPECT_TRUE(State().keyboard.IsDown(Key::RightAlt));

    // Space is still held from the first tick. The repeat must neither count as a new press nor
    // disturb the held state.
    Tick({KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1),
          KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_INTERNATIONAL1)});  // not a key of ours
    EXPECT_TRUE(State().keyboard.IsDown(Key::Space));
    EXPECT_FALSE(State().keyboard.WasPressed(Key::Space));

    Tick({KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE), KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER),
          KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_ENTER)});
    EXPECT_TRUE(State().keyboard.WasReleased(Key::Space));
    EXPECT_TRUE(State().keyboard.WasPressed(Key::KeypadEnter));  // tapped inside the tick
    EXPECT_FALSE(State().keyboard.IsDown(Key::KeypadEnter));
}

TEST_F(SdlInputTest, MouseButtonsPositionAndWheel) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    // With flipped scrolling SDL reports the opposite sign, so -2 stands for 2 and the tick's
    // total is 1 + 2 = 3.
    SDL_Event flipped = wheel;
    flipped.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    flipped.wheel.preciseY = -2.0f;
    Tick({motion, ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 31, 41), wheel, flipped});
    // The button event carries its own position and comes after the motion, so (31, 41) replaces
    // (30, 40).
    EXPECT_EQ(State().mouse.position, Vec2(31, 41));
    EXPECT_TRUE(State().mouse.buttons.WasPressed(MouseButton::Right));
    EXPECT_EQ(State().mouse.wheel, Vec2(0, 3));  // both scrolled away from the user

    Tick({ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5),
          ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 5, 5)});
    EXPECT_TRUE(State().mouse.buttons.WasPressed(MouseButton::Left));
    EXPECT_TRUE(State().mouse.buttons.WasReleased(MouseButton::Left));
    // Right was never released, so it stays down across ticks, whereas the wheel starts again from
    // zero.
    EXPECT_TRUE(State().mouse.buttons.IsDown(MouseButton::Right));
    EXPECT_EQ(State().mouse.wheel, Vec2());
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromTouchesCanBeTurnedOff) {
    Tick({ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 9, 9, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(State().mouse.buttons.IsDown(MouseButton::Left));

    input->SetSimulateMouseWithTouches(false);
    // With simulation off the whole event is dropped: the release does not let go of Left, the
    // press does not reach Middle, and the position stays at (9, 9).
    Tick({ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 70, 70, SDL_TOUCH_MOUSEID),
          ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 80, 80, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(State().mouse.buttons.IsDown(MouseButton::Left));
    EXPECT_FALSE(State().mouse.buttons.IsDown(MouseButton::Middle));
    EXPECT_EQ(State().mouse.position, Vec2(9, 9));
}

TEST_F(SdlInputTest, FingersBecomeTouchesInWindowPixelsWithTapCounts) {
    Tick({FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.25f)});
    ASSERT_EQ(State().touches.size(), 1u);
    // A copy, not a reference: the list is emptied further down, and the id is compared after
    // that.
    const Touch first = State().touches[0];
    EXPECT_EQ(first.phase, TouchPhase::Began);
    // 0.5 * 640 = 320 and 0.25 * 480 = 120.
    EXPECT_EQ(first.position, Vec2(320, 120));
    EXPECT_EQ(first.tapCount, 1);

    Tick({FingerEvent(SDL_FINGERMOTION, 77, 0.51f, 0.25f)});
    EXPECT_EQ(State().touches[0].phase, TouchPhase::Moved);
    // No event arrives for the finger, yet its touch stays listed and turns Stationary.
    Tick();
    EXPECT_EQ(State().touches[0].phase, TouchPhase::Stationary);
    Tick({FingerEvent(SDL_FINGERUP, 77, 0.51f, 0.25f)});
    EXPECT_EQ(State().touches[0].phase, TouchPhase::Ended);
    // An ended touch is listed for the tick in which it ended and is gone in the next.
    Tick();
    EXPECT_TRUE(State().touches.empty());

    // A second finger soon after, in the same place: a double tap.
    Tick({FingerEvent(SDL_FINGERDOWN, 78, 0.51f, 0.26f)});
    ASSERT_EQ(State().touches.size(), 1u);
    // The finger id differs (78, not 77) and the spot is 0.01 * 480 = 4.8 pixels lower, so neither
    // has to match exactly for the count to go on.
    EXPECT_EQ(State().touches[0].tapCount, 2);
    EXPECT_EQ(State().touches[0].id, first.id);  // ids are reused once free
    // A motion for a finger never seen going down is ignored.
    Tick({FingerEvent(SDL_FINGERMOTION, 999, 0.9f, 0.9f)});
    EXPECT_EQ(State().touches.size(), 1u);
}

TEST_F(SdlInputTest, ControllerTypesMapToStyles) {
    const std::pair<SDL_GameControllerType, PadStyle> cases[] = {
        {SDL_CONTROLLER_TYPE_XBOX360, PadStyle::Xbox},
        {SDL_CONTROLLER_TYPE_XBOXONE, PadStyle::Xbox},
        {SDL_CONTROLLER_TYPE_PS3, PadStyle::PlayStation},
        {SDL_CONTROLLER_TYPE_PS4, PadStyle::PlayStation},
        {SDL_CONTROLLER_TYPE_PS5, PadStyle::PlayStation},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadStyle::Nintendo},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT, PadStyle::Nintendo},
        {SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, PadStyle::Nintendo},
        {SDL_CONTROLLER_TYPE_GOOGLE_STADIA, PadStyle::Generic},
        {SDL_CONTROLLER_TYPE_VIRTUAL, PadStyle::Generic},
        {SDL_CONTROLLER_TYPE_UNKNOWN, PadStyle::Generic},
    };
    for (const auto& [type, style] : cases) {
        // Streams the SDL type's number, so a failure tells which row of the table it was.
        EXPECT_EQ(SdlInput::StyleOf(type), style) << type;
    }
}

// Motor values the virtual controller was last asked for.
struct Motors {
    Uint16 low = 0;
    Uint16 high = 0;
    int calls = 0;
};

// SDL calls this with the `userdata` of the descriptor; returning 0 reports success.
int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    motors->low = low;
    motors->high = high;
    ++motors->calls;
    return 0;
}

TEST_F(SdlInputTest, VirtualControllerIsPluggedInUsedRumbledAndPulledOut) {
    Motors motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // As many axes and buttons as SDL's controller enums have, so that enum values serve directly
    // as joystick indices below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    desc.userdata = &motors;
    desc.Rumble = RecordRumble;
    // This is a device index, not the instance id that `pad.id` holds;
    // SDL_JoystickGetDeviceInstanceID turns one into the other.
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();

    Tick();
    // A reference into the live state: the checks after later ticks read the same slot through it.
    const Gamepad& pad = State().gamepads[0];
    ASSERT_TRUE(pad.connected);
    EXPECT_EQ(pad.name, "Test Pad");
    EXPECT_EQ(pad.style, PadStyle::Generic);
    EXPECT_EQ(pad.id, SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "INPUT - controller connected: Test Pad (Generic, slot 0)");

    // SDL finds a joystick by instance id once it has been opened, so a non-null result also shows
    // that SdlInput opened it.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad.id);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    // SDL's vertical axis is negative upwards, while PadAxis::LeftY is positive upwards: -32768
    // must become exactly 1.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    Tick();
    EXPECT_TRUE(pad.buttons.WasPressed(PadButton::A));
    EXPECT_EQ(pad.Axis(PadAxis::LeftY), 1.0f);
    // The tolerance admits a divisor of either 32767 (0.500015) or 32768 (0.5).
    EXPECT_NEAR(pad.Axis(PadAxis::RightX), 0.5f, 1e-4f);
    EXPECT_EQ(pad.Axis(PadAxis::LeftTrigger), 1.0f);

    // Goes through `input` because the fixture's State() hands out a const reference.
    input->State().gamepads[0].Rumble(0.5f, 1.0f, 0.1f);
    Tick();
    EXPECT_EQ(motors.calls, 1);
    // 0.5 * 65535 = 32767.5, cut down to 32767 = 0x7FFF; full strength gives 0xFFFF.
    EXPECT_EQ(motors.low, 0x7FFF);
    EXPECT_EQ(motors.high, 0xFFFF);
    // The request is used up once passed on, so it is not sent again each tick.
    EXPECT_FALSE(pad.rumble.has_value());
    EXPECT_TRUE(pad.buttons.IsDown(PadButton::A));
    EXPECT_FALSE(pad.buttons.WasPressed(PadButton::A));

    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
    Tick();
    EXPECT_FALSE(pad.connected);
    // The test never releases A; pulling the controller out has to clear it.
    EXPECT_FALSE(pad.buttons.IsDown(PadButton::A));
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[1], "INPUT - controller disconnected: Test Pad (Generic, slot 0)");
}

}  // namespace
}  // namespace Kel::Engine
