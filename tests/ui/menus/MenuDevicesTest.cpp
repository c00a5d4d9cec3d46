// The menus follow the device the player used last, whichever it is: the hints at the foot of a
// page name its buttons, and switch back and forth between a pad, the keyboard and the mouse.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "players/UIControls.h"
#include "ui/InputHints.h"
#include "ui/menus/MenuFixture.h"

namespace Kel {
namespace {

using Engine::Key;
using Engine::PadAxis;
using Engine::PadButton;

// Switches between pad, keyboard and mouse on an open menu page and checks that the active device
// and the hints follow. The helpers do not touch the input themselves: they note what should
// happen at the next tick, and Feed turns that into device state when the tick comes. Each helper
// then runs two ticks, one for the input and one for its end.
class MenuDevicesTest : public MenuTest {
protected:
    void PressPad(PadButton button) {
        // Booked for the coming tick, like the fixture's Tap; the second tick run below lets the
        // button go.
        padTaps_[Engine::Time::Current().frameCount + 1] = button;
        app->RunTicks(2);
    }
    // The left stick pushed down for one tick, then let go.
    void PushStick() {
        stickAt_ = Engine::Time::Current().frameCount + 1;
        app->RunTicks(2);
    }
    void MoveMouse(Vec2 to) {
        pointer_ = to;
        app->RunTicks(2);
    }
    void TurnWheel() {
        wheelAt_ = Engine::Time::Current().frameCount + 1;
        app->RunTicks(2);
    }

    // What the hints of the open page say.
    static std::string Hints() {
        std::string shown;
        for (const InputHints* hints : Engine::App::FindObjectsOfType<InputHints>()) {
            shown += hints->Shown() + "\n";
        }
        return shown;
    }

    void Feed(Engine::InputState& state) override {
        // The base class feeds the keys first, so Tap keeps working beside the pad and the mouse.
        MenuTest::Feed(state);
        const std::int64_t tick = Engine::Time::Current().frameCount;
        Engine::Gamepad& pad = state.gamepads[0];
        pad.connected = true;
        // The test looks for this id when it asks which pad is active.
        pad.id = 7;
        pad.name = "Test Pad";
        pad.style = Engine::PadStyle::Xbox;
        for (std::size_t b = 0; b < Engine::PAD_BUTTON_COUNT; ++b) {
            // All buttons are cleared on each tick before the one due is set, so a press lasts a
            // single tick.
            pad.buttons.Set(static_cast<PadButton>(b), false);
        }
        if (const auto tap = padTaps_.find(tick); tap != padTaps_.end()) {
            pad.buttons.Set(tap->second, true);
        }
        pad.SetAxis(PadAxis::LeftY, tick == stickAt_ ? -1.0f : 0.0f);
        // The same position is given until MoveMouse changes it, so a resting mouse does not count
        // as moved and take over from the pad.
        state.mouse.position = pointer_;
        state.mouse.wheel = tick == wheelAt_ ? Vec2{0, 1} : Vec2{};
    }

private:
    std::map<std::int64_t, PadButton> padTaps_;
    // -1 means no push is booked yet.
    std::int64_t stickAt_ = -1;
    std::int64_t wheelAt_ = -1;
    Vec2 pointer_{-100, -100};
};

TEST_F(MenuDevicesTest, TheHintsNameTheButtonsOfTheDeviceUsedLast) {
    ASSERT_TRUE(MenuReady());
    Tap(Key::Space);
    app->RunTicks(30);
    Tap(Key::DownArrow);
    Tap(Key::Return);
    ASSERT_EQ(Menu().OpenPage(), Menu().Page(1));
    app->RunTicks(30);
    // The hints as the keyboard shows them; each later step is compared with this text.
    const std::string keyboard = Hints();
    ASSERT_NE(keyboard.find("<b>Enter</b>"), std::string::npos) << keyboard;

    struct Use {
        const char* what;
        std::function<void()> use;
        bool pad;
    };
    // The steps alternate between the pad and the other two devices, so each one has to bring
    // about a switch. The order matters: two pad steps in a row would leave the second one proving
    // nothing.
    const Use uses[] = {
        {"the pad's d-pad", [this] { PressPad(PadButton::DpadDown); }, true},
        {"a key", [this] { Tap(Key::UpArrow); }, false},
        {"the pad's stick", [this] { PushStick(); }, true},
        {"the mouse moved",
         [this] {
             MoveMouse({200, 150});
         },
         false},
        {"a click of the pad's stick", [this] { PressPad(PadButton::LeftStick); }, true},
        {"the wheel", [this] { TurnWheel(); }, false},
    };
    for (const Use& use : uses) {
        use.use();
        app->RunTicks(1);
        EXPECT_EQ(UIControls::ActiveDevice().device.IsPad(), use.pad) << use.what;
        if (use.pad) {
            EXPECT_EQ(UIControls::ActiveDevice().device, Engine::InputDevice::Pad(7)) << use.what;
            EXPECT_NE(Hints(), keyboard) << use.what;
            EXPECT_EQ(Hints().find("<b>Enter</b>"), std::string::npos) << use.what;
        } else {
            EXPECT_EQ(Hints(), keyboard) << use.what;
        }
    }
    EXPECT_EQ(Menu().OpenPage(), Menu().Page(1)) << "none of it left the page";
}

}  // namespace
}  // namespace Kel
