/*
 * Checks how input state changes within a tick and across NextTick. Set changes whether a button
 * is held and marks the edge, and NextTick drops the edges, the wheel and finished touches but
 * keeps what is still held. The gamepad tests cover values that are limited on the way in.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Kel::Engine {
namespace {

TEST(ButtonStates, EdgesLastOneTickAndHeldButtonsStayHeld) {
    Keyboard keys;
    keys.Set(Key::Space, true);
    EXPECT_TRUE(keys.IsDown(Key::Space));
    EXPECT_TRUE(keys.WasPressed(Key::Space));
    keys.Set(Key::Space, true);  // a repeat of the same state is no new press

    keys.NextTick();
    EXPECT_TRUE(keys.IsDown(Key::Space));
    EXPECT_FALSE(keys.WasPressed(Key::Space));
    EXPECT_FALSE(keys.WasReleased(Key::Space));

    keys.NextTick();
    keys.Set(Key::Space, false);
    EXPECT_FALSE(keys.IsDown(Key::Space));
    EXPECT_TRUE(keys.WasReleased(Key::Space));
    EXPECT_FALSE(keys.WasPressed(Key::Space));
    EXPECT_FALSE(keys.IsDown(Key::A));
}

TEST(ButtonStates, APressAndReleaseWithinOneTickIsNotLost) {
    Mouse mouse;
    mouse.buttons.Set(MouseButton::Left, true);
    mouse.buttons.Set(MouseButton::Left, false);
    // Both edges stay set although the button is up again, so code that polls once a tick still
    // sees the click.
    EXPECT_TRUE(mouse.buttons.WasPressed(MouseButton::Left));
    EXPECT_TRUE(mouse.buttons.WasReleased(MouseButton::Left));
    EXPECT_FALSE(mouse.buttons.IsDown(MouseButton::Left));
}

// A button's bits are valid only if some series of presses and releases leads to them from the
// held state before the tick. An edge has to explain each change, and the last edge has to agree
// with DOWN.
TEST(ButtonStates, ReachableStatesFollowFromThePreviousHeldState) {
    using B = Keyboard;
    struct Case {
        bool wasDown;
        std::uint8_t bits;
        bool reachable;
    };
    // From up, all three bits take a press, a release and a second press; from held, a release and
    // a new press are enough. The value 8 lies outside the known bits.
    const Case cases[] = {
        {false, 0, true},           {false, B::DOWN | B::PRESSED, true},
        {false, B::DOWN, false},  // went down without a press
        {false, B::PRESSED, false}, {false, B::PRESSED | B::RELEASED, true},
        {false, B::ALL_BITS, true}, {true, B::DOWN, true},
        {true, 0, false},  // went up without a release
        {true, B::RELEASED, true},  {true, B::DOWN | B::RELEASED, false},
        {true, B::ALL_BITS, true},  {false, 8, false},
    };
    for (const Case& c : cases) {
        // The cast prints the bits as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(B::IsReachable(c.wasDown, c.bits), c.reachable)
            << "was down " << c.wasDown << ", bits " << int(c.bits);
    }
}

TEST(InputState, NextTickClearsWhatOnlyLastsOneTick) {
    InputState state;
    state.mouse.wheel = {0.0f, 2.0f};
    state.touches = {Touch{1, TouchPhase::Began, TouchType::Direct, {1, 1}, 1},
                     Touch{2, TouchPhase::Moved, TouchType::Direct, {2, 2}, 1},
                     Touch{3, TouchPhase::Ended, TouchType::Direct, {3, 3}, 1},
                     Touch{4, TouchPhase::Canceled, TouchType::Direct, {4, 4}, 1}};
    state.gamepads[2].connected = true;
    state.gamepads[2].buttons.Set(PadButton::A, true);
    state.gamepads[2].SetAxis(PadAxis::LeftX, -0.5f);

    state.NextTick();
    EXPECT_EQ(state.mouse.wheel, Vec2());
    // Touches 3 and 4 had ended or been cancelled, so they are removed; the two left keep their
    // order and become stationary.
    ASSERT_EQ(state.touches.size(), 2u);
    EXPECT_EQ(state.touches[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(state.touches[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(state.FindTouch(3), nullptr);
    EXPECT_TRUE(state.gamepads[2].buttons.IsDown(PadButton::A));
    EXPECT_FALSE(state.gamepads[2].buttons.WasPressed(PadButton::A));
    EXPECT_EQ(state.gamepads[2].Axis(PadAxis::LeftX), -0.5f);  // sticks hold their place
}

TEST(Gamepad, RumbleRequestsAreClampedToWhatADeviceAccepts) {
    Gamepad pad;
    pad.Rumble(1.5f, -0.2f, -1.0f);
    EXPECT_EQ(pad.rumble, (RumbleRequest{1.0f, 0.0f, 0.0f}));
    // NaN needs its own handling, because it fails every comparison and would slip through an
    // ordinary clamp.
    pad.Rumble(std::nanf(""), 0.25f, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(pad.rumble, (RumbleRequest{0.0f, 0.25f, 0.0f}));
}

TEST(Gamepad, LongNamesAreCutWithoutSplittingACharacter) {
    EXPECT_EQ(Gamepad::ClipName("Xbox Wireless Controller"), "Xbox Wireless Controller");
    // The limit is inclusive and counts bytes: a name of exactly this length is kept whole.
    const std::string exact(Gamepad::MAX_NAME_LENGTH, 'x');
    EXPECT_EQ(Gamepad::ClipName(exact), exact);
    // 254 ASCII bytes then a 3-byte character that would straddle the limit.
    const std::string straddling = std::string(254, 'x') + "\xE6\xBC\xA2" + "tail";
    EXPECT_EQ(Gamepad::ClipName(straddling), std::string(254, 'x'));
}

}  // namespace
}  // namespace Kel::Engine
