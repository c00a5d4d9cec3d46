// The devices the game reads: the state given, or nothing pressed while input is off.
#include "engine/input/Devices.h"

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/input/InputDevice.h"

namespace Kel::Engine {
namespace {

TEST(DevicesTest, SwitchedOffNothingIsHeldButControllersStayConnected) {
    InputState state;
    state.keyboard.Set(Key::Space, true);
    state.mouse.buttons.Set(MouseButton::Left, true);
    state.touches.push_back({});
    state.gamepads[2].connected = true;
    // The slot index and the id differ, so a lookup that confuses the two fails below.
    state.gamepads[2].id = 7;
    state.gamepads[2].name = "Pad";
    state.gamepads[2].buttons.Set(PadButton::A, true);
    state.gamepads[2].SetAxis(PadAxis::LeftX, 1.0f);

    Devices devices(state);
    EXPECT_EQ(&devices.State(), &state);
    devices.SetEnabled(false);
    const InputState& idle = devices.State();
    EXPECT_FALSE(idle.keyboard.IsDown(Key::Space));
    EXPECT_FALSE(idle.mouse.buttons.IsDown(MouseButton::Left));
    EXPECT_TRUE(idle.touches.empty());
    EXPECT_TRUE(idle.gamepads[2].connected);
    EXPECT_EQ(idle.gamepads[2].id, 7);
    EXPECT_EQ(idle.gamepads[2].name, "Pad");
    EXPECT_FALSE(idle.gamepads[2].buttons.IsDown(PadButton::A));
    EXPECT_EQ(idle.gamepads[2].Axis(PadAxis::LeftX), 0.0f);

    // Rumble still reaches the devices.
    Vibrate(devices.Requests(), InputDevice::Pad(7), 1, 1, 1);
    // Checked on the state passed in, not on the idle one: requests reach it even while reading is
    // switched off, with id 7 matched to the pad in slot 2.
    EXPECT_TRUE(state.gamepads[2].rumble.has_value());
    devices.SetEnabled(true);
    // Space was not set again, so switching off must have left the given state as it was.
    EXPECT_TRUE(devices.State().keyboard.IsDown(Key::Space));
}

TEST(DevicesTest, TheCurrentDevicesAreTheAppsService) {
    // Declared before the app so that it outlives the Devices service, which refers to it.
    InputState state;
    state.keyboard.Set(Key::P, true);
    App app;
    // CurrentState returns a state even before the service exists, just not this one.
    EXPECT_NE(&Devices::CurrentState(), &state);
    app.GetServices().Emplace<Devices>(state);
    EXPECT_EQ(&Devices::CurrentState(), &state);
    EXPECT_EQ(&Devices::CurrentRequests(), &state);
}

}  // namespace
}  // namespace Kel::Engine
