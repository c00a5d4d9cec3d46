/*
 * Checks how bindings are built from defaults, saved, loaded and damaged, and how raw input turns
 * into action presses, menu queries and button pictures. Tests set keys, buttons and axes on the
 * fixture's input. Then they either update an action set themselves and call NextTick, or use
 * Tick, which updates the menus, runs the checks and moves on. Saved bindings travel through the
 * store in the app's services. The menu state is static and not owned by the fixture, so tests
 * that hold a direction or set a device limit undo it before they end.
 */
#include "players/PlayerActions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ActionsFixture.h"
#include "engine/input/InputNames.h"
#include "players/ButtonDisplay.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

using Engine::BindingSource;
using Engine::BindingSourceType;
using Engine::Key;
using Engine::PadAxis;
using Engine::PadButton;

// The texts keep the order of the bindings, so comparing two lists also catches a missing, extra
// or misplaced binding.
std::vector<std::string> Texts(const Engine::InputAction& action) {
    std::vector<std::string> texts;
    for (const BindingSource& source : action.Bindings()) {
        texts.push_back(source.ToText());
    }
    return texts;
}

using PlayerActionsTest = ActionsFixture;

TEST_F(PlayerActionsTest, DefaultsFollowTheTableInOrder) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"Move Left", {"Key Left Arrow", "Axis Left Stick X-", "Button DPad Left"}},
        {"Move Right", {"Key Right Arrow", "Axis Left Stick X+", "Button DPad Right"}},
        {"Move Up", {"Key Up Arrow", "Axis Left Stick Y+", "Button DPad Up"}},
        {"Move Down", {"Key Down Arrow", "Axis Left Stick Y-", "Button DPad Down"}},
        {"Action", {"Key Space", "Button A"}},
        {"Pause", {"Key Escape", "Key P", "Button Start"}},
        {"Speed",
         {"Key Left Control", "Key Right Control", "Modifier Control", "Button B",
          "Button Right Shoulder", "Button Left Shoulder", "Axis Left Trigger+",
          "Axis Right Trigger+"}},
        {"Power", {"Key Right Alt", "Key Left Alt", "Modifier Alt", "Modifier AltGr", "Button X"}},
        {"Restart", {"Key Backspace", "Button Y"}},
        {"Screenshot", {"Key F12", "Key Print Screen"}},
    };
    // `true` asks for the saved bindings. The store is empty here, so the defaults stay and
    // `hasBindings` is false.
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(true);
    EXPECT_FALSE(actions->hasBindings);
    // Fatal on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(actions->Actions().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actions->Actions()[i]->Name(), expected[i].first);
        EXPECT_EQ(Texts(*actions->Actions()[i]), expected[i].second) << expected[i].first;
    }
}

TEST_F(PlayerActionsTest, DefaultKeysDriveTheirActions) {
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    const std::map<Key, Engine::InputAction*> cases = {
        {Key::Space, &actions->Action},   {Key::LeftControl, &actions->Speed},
        {Key::RightAlt, &actions->Power}, {Key::Escape, &actions->Pause},
        {Key::P, &actions->Pause},        {Key::Backspace, &actions->Restart},
        {Key::F12, &actions->Screenshot},
    };
    for (const auto& [key, action] : cases) {
        input.keyboard.Set(key, true);
        actions->Update(input);
        EXPECT_TRUE(action->WasPressed()) << action->Name();
        input.keyboard.Set(key, false);
        input.NextTick();
        // The action must see its key up before the next round. Pause is in the table twice, for
        // Escape and for P, and the second key is a new press just when the first has been
        // released.
        actions->Update(input);
        input.NextTick();
    }
}

TEST_F(PlayerActionsTest, MoveReadsTheStickAndTheArrows) {
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    input.gamepads[0].SetAxis(PadAxis::LeftY, -0.85f);
    actions->Update(input);
    EXPECT_TRUE(actions->AnyWasPressed());
    EXPECT_EQ(actions->LastInputType(), BindingSourceType::Gamepad);
    input.NextTick();
    input.keyboard.Set(Key::RightArrow, true);
    actions->Update(input);
    // The two devices add up to one vector: x is 1 from the arrow, y is still -0.85 from the
    // stick, passed on unscaled. The stick did not change in this tick, so the keyboard counts as
    // the last input.
    EXPECT_FLOAT_EQ(actions->Move.X(), 1.0f);
    EXPECT_FLOAT_EQ(actions->Move.Y(), -0.85f);
    EXPECT_EQ(actions->LastInputType(), BindingSourceType::Keyboard);
}

TEST_F(PlayerActionsTest, ARebindingSurvivesSavingIntoANewSet) {
    {
        const auto actions = PlayerActions::CreateForKeyboardAndGamepad(true);
        // One key and one controller button, so that the single-device sets below can be told
        // apart.
        actions->Action.SetBindings(
            {BindingSource::FromKey(Key::J), BindingSource::FromPadButton(PadButton::RightStick)});
        PlayerActions::SaveBindings(*actions);
    }
    // The new store object has to read the file, so what loads below was really written and is not
    // a leftover in memory.
    app.GetServices().Emplace<Engine::KeyValueStore>(file);  // reopened, as after a restart
    const auto loaded = PlayerActions::CreateForKeyboardAndGamepad(true);
    EXPECT_TRUE(loaded->hasBindings);
    EXPECT_EQ(Texts(loaded->Action), (std::vector<std::string>{"Key J", "Button Right Stick"}));
    EXPECT_EQ(Texts(loaded->Restart), (std::vector<std::string>{"Key Backspace", "Button Y"}));

    // A single-device set takes just its own part of the saved list: J for the keyboard, the stick
    // button for the controller.
    EXPECT_EQ(Texts(PlayerActions::CreateForKeyboard()->Action),
              (std::vector<std::string>{"Key J"}));
    EXPECT_EQ(Texts(PlayerActions::CreateForGamepad()->Action),
              (std::vector<std::string>{"Button Right Stick"}));
    EXPECT_EQ(Texts(PlayerActions::CreateForGamepad()->Pause),
              (std::vector<std::string>{"Button Start"}));

    // The menus were loaded in the fixture's constructor, before the save, so they are reloaded
    // before the comparison.
    UIControls::Reload();
    EXPECT_EQ(Texts(UIControls::MenuActions().Action),
              (std::vector<std::string>{"Key J", "Button Right Stick"}));
}

TEST_F(PlayerActionsTest, WithoutStoredBindingsEachKindGetsItsDefaults) {
    EXPECT_EQ(Texts(PlayerActions::CreateForKeyboard()->Left),
              (std::vector<std::string>{"Key Left Arrow"}));
    EXPECT_EQ(Texts(PlayerActions::CreateForGamepad()->Left),
              (std::vector<std::string>{"Axis Left Stick X-", "Button DPad Left"}));
}

TEST_F(PlayerActionsTest, DamagedControlsWarnAndKeepTheDefaults) {
    const auto defaults = PlayerActions::CreateForKeyboardAndGamepad(false);
    // The first text is no bindings list at all; the second names a key that does not exist. Both
    // must load without failing, with one warning per load and the default bindings for Action.
    for (const char* text : {"garbage\x01\xff", "input-bindings 1\nAction = Key Warp Drive\n"}) {
        store.SetString(PlayerActions::PLAYER_PREFS_KEY, text);
        // Cleared each round, so the count covers this load alone.
        warnings.clear();
        const auto actions = PlayerActions::CreateForKeyboardAndGamepad(true);
        EXPECT_EQ(warnings.size(), 1u) << text;
        EXPECT_EQ(Texts(actions->Action), Texts(defaults->Action)) << text;
    }
}

TEST_F(PlayerActionsTest, MenuDirectionsFireOncePerPush) {
    std::vector<bool> edges;
    // -0.6 is a push and fires; -0.9 and -0.7 are the same push; -0.4 counts as let go, so -0.8
    // fires again.
    for (float x : {-0.6f, -0.9f, -0.7f, -0.4f, -0.8f}) {
        input.gamepads[0].SetAxis(PadAxis::LeftX, x);
        Tick([&] { edges.push_back(UIControls::LeftWasPressed()); });
    }
    EXPECT_EQ(edges, (std::vector<bool>{true, false, false, false, true}));
    // Centres the stick and asks once more, so that the menus see the release and the next test
    // does not start with Left held.
    input.gamepads[0].SetAxis(PadAxis::LeftX, 0.0f);
    Tick([] { UIControls::LeftWasPressed(); });
}

// A quick tap, or a slow frame that brings a key's press and release in one tick, moves once.
TEST_F(PlayerActionsTest, AMenuDirectionTappedWithinOneTickMovesOnce) {
    struct Direction {
        Key key;
        bool (*query)();
    };
    const Direction directions[] = {
        {Key::LeftArrow, UIControls::LeftWasPressed},
        {Key::RightArrow, UIControls::RightWasPressed},
        {Key::UpArrow, UIControls::UpWasPressed},
        {Key::DownArrow, UIControls::DownWasPressed},
    };
    for (const Direction& d : directions) {
        // Down and up before any update: by the time the menus look, the key is no longer held.
        // The tap must still count, and the tick after must not count it again.
        input.keyboard.Set(d.key, true);
        input.keyboard.Set(d.key, false);
        Tick([&] { EXPECT_TRUE(d.query()) << Engine::KeyName(d.key); });
        Tick([&] { EXPECT_FALSE(d.query()) << Engine::KeyName(d.key) << " (the tick after)"; });
    }
}

TEST_F(PlayerActionsTest, AQueryNotMadeKeepsItsFlag) {
    input.keyboard.Set(Key::DownArrow, true);
    Tick();  // held, but nobody asked
    // The key went down a tick earlier, yet the query is still true: a direction's press waits
    // until someone asks for it.
    Tick([&] { EXPECT_TRUE(UIControls::DownWasPressed()); });
    input.keyboard.Set(Key::DownArrow, false);
    Tick([] { UIControls::DownWasPressed(); });
}

TEST_F(PlayerActionsTest, MenuQueriesAnswerToTheirKeysAndButtons) {
    // The queries are static functions and the lambdas capture nothing, so plain function pointers
    // are enough for the table.
    struct Case {
        const char* what;
        bool (*query)();
        void (*press)(Engine::InputState&);
    };
    const Case cases[] = {
        {"action on Return", UIControls::ActionWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::Return, true); }},
        {"back on Escape", UIControls::BackWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::Escape, true); }},
        {"back on Speed's button", UIControls::BackWasPressed,
         [](Engine::InputState& s) { s.gamepads[0].buttons.Set(PadButton::B, true); }},
        {"special on Tab", UIControls::SpecialWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::Tab, true); }},
        {"pause on Start", UIControls::PauseWasPressed,
         [](Engine::InputState& s) { s.gamepads[0].buttons.Set(PadButton::Start, true); }},
        {"settings on Restart's key", UIControls::SettingsWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::Backspace, true); }},
        {"left trigger pulled", UIControls::LeftTriggerWasPressed,
         [](Engine::InputState& s) { s.gamepads[0].SetAxis(PadAxis::LeftTrigger, 0.7f); }},
        {"right bumper", UIControls::RightTriggerWasPressed,
         [](Engine::InputState& s) { s.gamepads[0].buttons.Set(PadButton::RightShoulder, true); }},
        // Control is the keyboard's back: the shoulders are the page keys.
        {"left trigger on Page Up", UIControls::LeftTriggerWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::PageUp, true); }},
        {"right trigger on Page Down", UIControls::RightTriggerWasPressed,
         [](Engine::InputState& s) { s.keyboard.Set(Key::PageDown, true); }},
        {"any key on a touch", UIControls::AnyKey,
         [](Engine::InputState& s) { s.touches.push_back({}); }},
        {"any key on keypad Enter", UIControls::AnyKey,
         [](Engine::InputState& s) { s.keyboard.Set(Key::KeypadEnter, true); }},
        {"any key on Triangle", UIControls::AnyKey,
         [](Engine::InputState& s) { s.gamepads[0].buttons.Set(PadButton::Y, true); }},
    };
    // Includes the connected controller from the fixture, so restoring it lifts keys, buttons,
    // triggers and touches but keeps the pad.
    const Engine::InputState idle = input;
    for (const Case& c : cases) {
        input = idle;
        // Asked before the press too, so a query that is stuck on, or left on by the case before,
        // is caught.
        Tick([&] { EXPECT_FALSE(c.query()) << c.what; });
        c.press(input);
        Tick([&] { EXPECT_TRUE(c.query()) << c.what; });
        // A touch counts for as long as it lasts; every other query wants a new press.
        Tick([&] { EXPECT_EQ(c.query(), input.touches.size() > 0) << c.what << " (held)"; });
        // A tick with everything up, needed because neighbouring cases may ask the same query
        // through another key or button.
        input = idle;
        Tick();
    }
}

TEST_F(PlayerActionsTest, TheActiveControllerIsTheLastOneUsed) {
    input.gamepads[1].connected = true;
    input.gamepads[1].id = 9;
    input.gamepads[1].style = Engine::PadStyle::Nintendo;
    input.gamepads[1].buttons.Set(PadButton::A, true);
    Tick();
    // Devices are known by their id, not by their slot: slot 1 is Pad(9), and the fixture's slot 0
    // is Pad(5).
    EXPECT_EQ(UIControls::ActiveDevice().device, Engine::InputDevice::Pad(9));
    EXPECT_EQ(UIControls::ActiveDevice().style, Engine::PadStyle::Nintendo);

    // Start on the other controller makes that one active at once, so it pauses.
    input.gamepads[0].buttons.Set(PadButton::Start, true);
    Tick([] { EXPECT_TRUE(UIControls::PauseWasPressed()); });
    EXPECT_EQ(UIControls::ActiveDevice().device, Engine::InputDevice::Pad(5));

    UIControls::LimitTo(Engine::InputDevice::Pad(9));
    // Start goes up in a tick of its own, so that the press of A is the only new input on the
    // excluded controller.
    input.gamepads[0].buttons.Set(PadButton::Start, false);
    Tick();
    input.gamepads[0].buttons.Set(PadButton::A, true);
    // Under the limit, the other controller neither triggers the action nor becomes the active
    // device.
    Tick([] { EXPECT_FALSE(UIControls::ActionWasPressed()); });
    EXPECT_EQ(UIControls::ActiveDevice().device, Engine::InputDevice::Pad(9));
    // The limit is static as well and would otherwise reach into later tests.
    UIControls::LimitTo(std::nullopt);

    input.gamepads[1].connected = false;
    // The first controller is still connected with A held, but a held button is no new press, so
    // the fallback is keyboard and mouse and not that controller.
    Tick();
    EXPECT_EQ(UIControls::ActiveDevice().device, Engine::InputDevice::KeyboardMouse());
}

TEST_F(PlayerActionsTest, AButtonPictureFollowsTheDeviceAndFades) {
    const auto actions = PlayerActions::CreateForKeyboardAndGamepad(false);
    ButtonDisplay display(actions->Action);
    display.autoHidePCDelay = 1.0f;
    const Engine::DeviceInfo keyboard;
    const Engine::DeviceInfo pad{Engine::InputDevice::Pad(5), Engine::PadStyle::PlayStation, "Pad"};
    display.Update(0.0f, keyboard);
    EXPECT_EQ(display.Alpha(), 0.0f) << "hidden on the keyboard without displayPC";
    // A full check interval passes, so the display looks at the device again. Button A is labelled
    // Cross in the PlayStation style.
    display.Update(ButtonDisplay::CHECK_INTERVAL, pad);
    EXPECT_EQ(display.Label(), "Cross");
    EXPECT_EQ(display.Alpha(), 1.0f);
    // The 1 s delay and then half the fade. A linear fade would stand at exactly 0.5 here.
    display.Update(1.0f + ButtonDisplay::FADE_SECONDS / 2, pad);
    EXPECT_GT(display.Alpha(), 0.0f);
    EXPECT_LT(display.Alpha(), 0.5f);  // ease-out: most of the fade is done at half time
    // The forced device wins over the pad passed to Update, so the label turns to the key. With
    // `displayPC` set, the half-faded picture returns at full alpha.
    display.ForcedDevice = keyboard;
    display.displayPC = true;
    display.Update(ButtonDisplay::CHECK_INTERVAL, pad);
    EXPECT_EQ(display.Label(), "Space");
    EXPECT_EQ(display.Alpha(), 1.0f);
}

}  // namespace
}  // namespace Kel
