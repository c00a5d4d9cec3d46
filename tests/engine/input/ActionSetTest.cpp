/*
 * Checks how bindings turn raw input states into actions. A set is given one state per Update, and
 * its actions then answer whether they are pressed, held or released and how far. An action joins
 * all its bindings, so its edges belong to the action as a whole and not to a single key or
 * button. The set also remembers which device was used last, which decides where vibration goes.
 * The tests at the end cover pairs of axes built from four actions and the text, names and
 * readings of single bindings.
 */
#include "engine/input/ActionSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TwoAxisAction.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

BindingSource KeySource(Key key) {
    return BindingSource::FromKey(key);
}

// A set of one action "Jump" on Space and pad button A, with a pad plugged into slot 0.
struct JumpSet : ::testing::Test {
    ActionSet set;
    // A reference into the set, which therefore has to be declared first.
    InputAction& jump = set.CreateAction("Jump");
    InputState input;

    JumpSet() {
        jump.AddDefaultBinding(KeySource(Key::Space));
        jump.AddDefaultBinding(BindingSource::FromPadButton(PadButton::A));
        Plug(0, 7);
    }
    // The id identifies the controller and the slot is only where it sits in the state. Tests use
    // different numbers for the two, so that mixing them up shows.
    void Plug(std::size_t slot, std::int32_t id, PadStyle style = PadStyle::Xbox) {
        input.gamepads[slot].connected = true;
        input.gamepads[slot].id = id;
        input.gamepads[slot].style = style;
        input.gamepads[slot].name = "Pad " + std::to_string(id);
    }
    void Tick() {
        // The set must see the edges before NextTick ends them. Tests that call Update directly
        // keep the edges in the input for as long as they need them.
        set.Update(input);
        input.NextTick();
    }
};

TEST_F(JumpSet, PressAndReleaseEdgesLastOneTick) {
    struct Step {
        bool down;
        bool pressed, held, released;
    };
    const Step steps[] = {
        {true, true, true, false},
        {true, false, true, false},
        {false, false, false, true},
        {false, false, false, false},
    };
    // Without a controller, the ticks after the release read no device at all.
    for (const bool padPlugged : {true, false}) {
        input.gamepads[0].connected = padPlugged;
        for (const Step& step : steps) {
            // The four steps press, hold, release and rest. Setting a key that is already down
            // again must not make a second press, as step two checks.
            input.keyboard.Set(Key::Space, step.down);
            set.Update(input);
            EXPECT_EQ(jump.WasPressed(), step.pressed) << padPlugged;
            EXPECT_EQ(jump.IsPressed(), step.held) << padPlugged;
            EXPECT_EQ(jump.WasReleased(), step.released) << padPlugged;
            input.NextTick();
        }
    }
}

TEST_F(JumpSet, ATapInsideOneTickIsPressedAndReleased) {
    input.gamepads[0].buttons.Set(PadButton::A, true);
    // By the time of the update the button is up again, so the tap is known from its edges alone.
    // That is why the action is both pressed and released, yet not held.
    input.gamepads[0].buttons.Set(PadButton::A, false);
    set.Update(input);
    EXPECT_TRUE(jump.WasPressed());
    EXPECT_TRUE(jump.WasReleased());
    EXPECT_FALSE(jump.IsPressed());
}

TEST_F(JumpSet, HoldingASecondBindingIsNoNewPress) {
    input.keyboard.Set(Key::Space, true);
    Tick();
    input.gamepads[0].buttons.Set(PadButton::A, true);
    // The button goes down in the same tick in which the key comes up. One binding or the other
    // holds the action throughout, so it has no edge at all.
    input.keyboard.Set(Key::Space, false);
    set.Update(input);
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_FALSE(jump.WasPressed());
    EXPECT_FALSE(jump.WasReleased());
}

TEST_F(JumpSet, AStickHalfIsPressedBeyondTheThreshold) {
    InputAction& left = set.CreateAction("Left");
    // The -1 picks the negative half of the axis, which then reads as a positive value.
    left.AddBinding(BindingSource::FromPadAxis(PadAxis::LeftX, -1));
    // A push to the other side reads 0. At -0.4 the value is already reported but the action is
    // not yet pressed, at -0.6 it is, and -1.5 is limited to 1.
    for (const auto& [x, value, pressed] : std::vector<std::tuple<float, float, bool>>{
             {0.3f, 0.0f, false}, {-0.4f, 0.4f, false}, {-0.6f, 0.6f, true}, {-1.5f, 1.0f, true}}) {
        input.gamepads[0].SetAxis(PadAxis::LeftX, x);
        set.Update(input);
        EXPECT_FLOAT_EQ(left.Value(), value) << x;
        EXPECT_EQ(left.IsPressed(), pressed) << x;
    }
}

TEST_F(JumpSet, ADeviceFilterReadsOnlyThatDevice) {
    Plug(1, 8);
    // Each row gives a filter and whether the keyboard, the pad with id 7 and the pad with id 8
    // get through it.
    struct Case {
        std::optional<InputDevice> filter;
        bool keyboard, pad7, pad8;
    };
    const Case cases[] = {
        {std::nullopt, true, true, true},
        {InputDevice::KeyboardMouse(), true, false, false},
        {InputDevice::Pad(7), false, true, false},
        {InputDevice::Pad(8), false, false, true},
    };
    for (const Case& c : cases) {
        set.SetDevice(c.filter);
        const auto pressedBy = [&](auto press) {
            // The press is made in a copy, so the shared input stays neutral and can be used to
            // release the action again.
            InputState fresh = input;
            press(fresh);
            set.Update(fresh);
            const bool pressed = jump.IsPressed();
            set.Update(input);  // back to nothing held
            return pressed;
        };
        EXPECT_EQ(pressedBy([](InputState& s) { s.keyboard.Set(Key::Space, true); }), c.keyboard);
        EXPECT_EQ(pressedBy([](InputState& s) { s.gamepads[0].buttons.Set(PadButton::A, true); }),
                  c.pad7);
        EXPECT_EQ(pressedBy([](InputState& s) { s.gamepads[1].buttons.Set(PadButton::A, true); }),
                  c.pad8);
    }
}

TEST_F(JumpSet, TheLastPressDecidesTheInputTypeAndVibratedDevice) {
    std::vector<BindingSourceType> changes;
    ScopedSubscription watch(set.OnLastInputTypeChanged,
                             [&](BindingSourceType t) { changes.push_back(t); });
    input.gamepads[0].buttons.Set(PadButton::A, true);
    Tick();
    EXPECT_EQ(set.LastInputType(), BindingSourceType::Gamepad);
    // The device is named by the pad's id, 7, and not by its slot, 0.
    EXPECT_EQ(set.ActiveDevice().device, InputDevice::Pad(7));
    EXPECT_EQ(set.ActiveDevice().name, "Pad 7");

    set.Vibrate(input, 0.25f, 0.5f, 0.1f);
    // Vibrate does not reach a device itself. It leaves a request in the state of the pad that was
    // used last.
    ASSERT_TRUE(input.gamepads[0].rumble.has_value());
    EXPECT_EQ(*input.gamepads[0].rumble, (RumbleRequest{0.25f, 0.5f, 0.1f}));

    // The release gets its own tick before the key is pressed. It must not count as a use of the
    // pad, or the list of changes below could gain an entry.
    input.gamepads[0].buttons.Set(PadButton::A, false);
    Tick();
    input.keyboard.Set(Key::Space, true);
    Tick();
    EXPECT_EQ(set.LastInputType(), BindingSourceType::Keyboard);
    // Exactly two entries: the change is reported when the type switches and not on each press or
    // tick.
    EXPECT_EQ(changes, (std::vector{BindingSourceType::Gamepad, BindingSourceType::Keyboard}));

    // Clears the earlier request, which would otherwise look like a new one in the check below.
    input.gamepads[0].rumble.reset();
    set.Vibrate(input, 1.0f, 1.0f, 1.0f);  // the keyboard does not vibrate
    EXPECT_FALSE(input.gamepads[0].rumble.has_value());
}

TEST(TwoAxisAction, CombinesStickAndDpad) {
    ActionSet set;
    InputAction& left = set.CreateAction("Left");
    InputAction& right = set.CreateAction("Right");
    InputAction& down = set.CreateAction("Down");
    InputAction& up = set.CreateAction("Up");
    left.AddBinding(BindingSource::FromPadAxis(PadAxis::LeftX, -1));
    left.AddBinding(BindingSource::FromPadButton(PadButton::DpadLeft));
    right.AddBinding(BindingSource::FromPadAxis(PadAxis::LeftX, 1));
    down.AddBinding(BindingSource::FromPadAxis(PadAxis::LeftY, -1));
    up.AddBinding(BindingSource::FromPadAxis(PadAxis::LeftY, 1));
    up.AddBinding(BindingSource::FromPadButton(PadButton::DpadUp));
    // The order is left, right, down, up. Left and down make the result negative, right and up
    // make it positive.
    const TwoAxisAction move(left, right, down, up);

    InputState input;
    input.gamepads[0].connected = true;
    input.gamepads[0].SetAxis(PadAxis::LeftX, 0.7f);
    input.gamepads[0].SetAxis(PadAxis::LeftY, -0.9f);
    set.Update(input);
    EXPECT_FLOAT_EQ(move.X(), 0.7f);
    EXPECT_FLOAT_EQ(move.Y(), -0.9f);

    // With the stick back at rest, the values below can only come from the D-pad buttons, which
    // count as a full push.
    input.gamepads[0].SetAxis(PadAxis::LeftX, 0.0f);
    input.gamepads[0].SetAxis(PadAxis::LeftY, 0.0f);
    input.gamepads[0].buttons.Set(PadButton::DpadLeft, true);
    input.gamepads[0].buttons.Set(PadButton::DpadUp, true);
    set.Update(input);
    EXPECT_FLOAT_EQ(move.X(), -1.0f);
    EXPECT_FLOAT_EQ(move.Y(), 1.0f);
}

TEST(BindingSource, TextRoundTripsAndNamesFollowTheStyle) {
    const BindingSource sources[] = {
        BindingSource::FromKey(Key::LeftArrow),
        BindingSource::FromModifier(ModifierKey::AltGr),
        BindingSource::FromPadButton(PadButton::DpadLeft),
        BindingSource::FromPadAxis(PadAxis::LeftY, -1),
        BindingSource::FromPadAxis(PadAxis::RightTrigger, 1),
        BindingSource::FromMouseButton(MouseButton::Middle),
    };
    for (const BindingSource& source : sources) {
        // What ToText writes, Parse must read back as an equal source. The list has names of
        // several words and both signs of an axis, where a parser is most likely to slip.
        EXPECT_EQ(BindingSource::Parse(source.ToText()), source) << source.ToText();
    }
    // Case does not matter when parsing, so text typed by hand is accepted too.
    EXPECT_EQ(BindingSource::Parse("key left arrow"), BindingSource::FromKey(Key::LeftArrow));
    // Covers empty text, a kind without a name, unknown names and kinds, a trigger with a negative
    // side and a stick axis without a sign. Each must give an empty result and not some default
    // binding.
    for (const char* bad : {"", "Key", "Key Nothing", "Axis Left Trigger-", "Axis Left Stick X",
                            "Button", "Mouse Fourth", "Joystick A"}) {
        EXPECT_FALSE(BindingSource::Parse(bad).has_value()) << bad;
    }

    // The button stands for a position and not for a label. The bottom button is marked A on an
    // Xbox pad, with a cross on a PlayStation pad and B on a Nintendo one.
    const BindingSource bottom = BindingSource::FromPadButton(PadButton::A);
    EXPECT_EQ(bottom.DisplayName(PadStyle::Xbox), "A");
    EXPECT_EQ(bottom.DisplayName(PadStyle::PlayStation), "Cross");
    EXPECT_EQ(bottom.DisplayName(PadStyle::Nintendo), "B");
    EXPECT_EQ(BindingSource::FromPadAxis(PadAxis::LeftTrigger, 1).DisplayName(PadStyle::Nintendo),
              "ZL");
}

TEST(BindingSource, AModifierIsEitherSide) {
    const BindingSource control = BindingSource::FromModifier(ModifierKey::Control);
    InputState input;
    EXPECT_EQ(control.Read(input, std::nullopt).value, 0.0f);
    // Only the right key is set, so a modifier that looked at the left one alone would still read
    // 0.
    input.keyboard.Set(Key::RightControl, true);
    // An empty filter lets every device through.
    EXPECT_EQ(control.Read(input, std::nullopt).value, 1.0f);
    EXPECT_TRUE(control.Read(input, std::nullopt).pressed);
}

}  // namespace
}  // namespace Kel::Engine
