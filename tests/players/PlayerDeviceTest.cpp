// A player on a device of its own: it reads that device only, a lost controller pauses the match,
// and a button on a free controller gives the player one again.
#include <gtest/gtest.h>

#include "players/PlayerScriptFixture.h"

namespace Kel {
namespace {

using Engine::InputDevice;
using Engine::Key;
using Engine::PadButton;

// Ties a player to one input device through Play and checks that presses on other devices change
// nothing. Input is written straight into the fixture's device state and is seen on the next Tick,
// so swap counts, cursor columns and HUD counters are read only after ticking. Slot 0 starts out
// connected, while slot 1 has to be connected by the test that uses it.
class PlayerDeviceTest : public PlayerTest {
protected:
    static constexpr std::int32_t PAD_ID = 5;  // the fixture's controller, in slot 0
    GridSettings Board() const { return kinds.Picture({"......", "......", "BGYPVB"}); }

    // The second tick shows the controller the button as released, so a later call on the same
    // slot counts as a new press.
    void TapPad(std::size_t slot, PadButton button) {
        devices.gamepads[slot].buttons.Set(button, true);
        Tick();
        devices.gamepads[slot].buttons.Set(button, false);
        Tick();
    }
    void Connect(std::size_t slot, std::int32_t id) {
        devices.gamepads[slot].connected = true;
        devices.gamepads[slot].id = id;
    }
};

TEST_F(PlayerDeviceTest, APlayerOnAControllerReadsOnlyThatController) {
    Play(Board(), InputDevice::Pad(PAD_ID));
    EXPECT_EQ(controller->input, InputType::GamepadKeyboard) << "no pointer: the cell cursor";
    EXPECT_FALSE(controller->canChangeInputMode);
    EXPECT_EQ(hud.glyphsShown, std::vector<bool>{true});
    Tap(Key::Space);
    Connect(1, 6);
    TapPad(1, PadButton::A);
    EXPECT_EQ(driver->Moves(), 0) << "neither the keyboard nor another controller";
    TapPad(0, PadButton::A);
    EXPECT_EQ(driver->Moves(), 1);
}

TEST_F(PlayerDeviceTest, ALostControllerPausesOnceAndAButtonOnAFreeOneReplacesIt) {
    Play(Board(), InputDevice::Pad(PAD_ID));
    devices.gamepads[0].connected = false;
    Ticks(3);
    EXPECT_EQ(hud.pauses, 1);

    Connect(1, 9);
    Ticks(3);
    EXPECT_EQ(controller->player.device, InputDevice::Pad(PAD_ID)) << "joins no board by itself";
    // The press that takes over the free controller makes no swap: the single move expected below
    // covers this B and the A after it.
    TapPad(1, PadButton::B);
    EXPECT_EQ(controller->player.device, InputDevice::Pad(9));
    TapPad(1, PadButton::A);
    EXPECT_EQ(driver->Moves(), 1);
    EXPECT_EQ(hud.pauses, 1);
}

TEST_F(PlayerDeviceTest, TheSecondKeySetLeavesTheMainKeysToTheOtherPlayer) {
    Play(Board(), InputDevice::KeyboardMouse(), KeySet::Second);
    Tap(Key::P);
    Tap(Key::Space);
    EXPECT_EQ(controller->input, InputType::TactileMouse) << "the main keys are not its own";
    Tap(Key::LeftShift);  // wakes the keyboard mode
    ASSERT_EQ(controller->input, InputType::GamepadKeyboard);
    Tap(Key::Space);
    TapPad(0, PadButton::A);
    // Zero also covers the LeftShift that woke the mode, so that press was spent on the switch.
    EXPECT_EQ(driver->Moves(), 0);
    Tap(Key::LeftShift);
    EXPECT_EQ(driver->Moves(), 1);
    Tap(Key::D);
    EXPECT_EQ(Column(), 3);
}

}  // namespace
}  // namespace Kel
