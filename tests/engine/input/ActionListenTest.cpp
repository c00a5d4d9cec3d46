/*
 * Checks how a set listens for the player's next input and binds it to an action. Each test starts
 * listening, feeds states to the set's Update, and then looks at whether listening has ended and
 * which bindings the action has. Only input that is new since listening began may be taken. An
 * input that the action's options refuse leaves both the bindings and the listening as they were,
 * while an accepted one ends it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/ActionSet.h"

namespace Kel::Engine {
namespace {

// Two actions, "Fire" on F / Left Control / pad X and "Jump" on Space, one pad in slot 0.
struct Listening : ::testing::Test {
    ActionSet set;
    // The references point into the set, so it has to be declared, and thus constructed, before
    // them.
    InputAction& fire = set.CreateAction("Fire");
    InputAction& jump = set.CreateAction("Jump");
    InputState input;

    Listening() {
        fire.AddDefaultBinding(BindingSource::FromKey(Key::F));
        fire.AddDefaultBinding(BindingSource::FromKey(Key::LeftControl));
        fire.AddDefaultBinding(BindingSource::FromPadButton(PadButton::X));
        jump.AddDefaultBinding(BindingSource::FromKey(Key::Space));
        input.gamepads[0].connected = true;
        input.gamepads[0].id = 3;
    }
    void Tick() {
        // Update comes first because it needs this tick's edges, which NextTick then ends.
        set.Update(input);
        input.NextTick();
    }
    void PressKey(Key key) {
        input.keyboard.Set(key, true);
        Tick();
        // The release gets a tick of its own, so the key is up again before the test goes on.
        input.keyboard.Set(key, false);
        Tick();
    }
};

TEST_F(Listening, TheNextNewKeyIsAddedAndListeningStops) {
    input.keyboard.Set(Key::G, true);
    Tick();
    // G went down in an earlier tick, so it is known to be held by the time listening starts.
    set.ListenForBinding(fire);
    Tick();  // G is still held: not a new input
    EXPECT_TRUE(set.IsListening());
    PressKey(Key::H);
    EXPECT_FALSE(set.IsListening());
    EXPECT_TRUE(fire.HasBinding(BindingSource::FromKey(Key::H)));
    EXPECT_FALSE(fire.HasBinding(BindingSource::FromKey(Key::G)));
}

TEST_F(Listening, ACapReplacesTheOldestOfTheTypeInItsPlace) {
    fire.listenOptions.maxAllowedBindingsPerType = 1;
    set.ListenForBinding(fire);
    PressKey(Key::K);
    // With a cap of one, both default keys give way to K, which takes the first place. The pad
    // button is of another type and stays.
    EXPECT_EQ(fire.Bindings(), (std::vector{BindingSource::FromKey(Key::K),
                                            BindingSource::FromPadButton(PadButton::X)}));

    set.ListenForBinding(fire);
    input.gamepads[0].SetAxis(PadAxis::RightTrigger, 0.8f);
    Tick();
    // A pad button and a pad axis count as the same type, so the trigger takes the place of X and
    // leaves the key alone.
    EXPECT_EQ(fire.Bindings(), (std::vector{BindingSource::FromKey(Key::K),
                                            BindingSource::FromPadAxis(PadAxis::RightTrigger, 1)}));
}

TEST_F(Listening, AStickCountsWhenItCrossesTheThreshold) {
    input.gamepads[0].SetAxis(PadAxis::LeftX, -0.9f);
    Tick();
    set.ListenForBinding(fire);
    Tick();  // already pushed before listening began
    EXPECT_TRUE(set.IsListening());
    input.gamepads[0].SetAxis(PadAxis::LeftX, 0.0f);
    // Letting go of one axis and moving the other to 0.4 are both changes, but neither crosses the
    // threshold. At 0.6 below, the second one does.
    input.gamepads[0].SetAxis(PadAxis::LeftY, 0.4f);
    Tick();
    EXPECT_TRUE(set.IsListening());
    input.gamepads[0].SetAxis(PadAxis::LeftY, 0.6f);
    Tick();
    EXPECT_TRUE(fire.HasBinding(BindingSource::FromPadAxis(PadAxis::LeftY, 1)));
}

TEST_F(Listening, OptionsRefuseInputsAndListeningGoesOn) {
    struct Case {
        const char* what;
        void (*configure)(BindingListenOptions&);
        // Plain function pointers suffice, since none of the lambdas in the table captures
        // anything.
        void (*press)(InputState&);
    };
    const Case cases[] = {
        {"keys off", [](BindingListenOptions& o) { o.includeKeys = false; },
         [](InputState& s) { s.keyboard.Set(Key::Q, true); }},
        {"mouse off by default", [](BindingListenOptions&) {},
         [](InputState& s) { s.mouse.buttons.Set(MouseButton::Left, true); }},
        {"controllers off", [](BindingListenOptions& o) { o.includeControllers = false; },
         [](InputState& s) { s.gamepads[0].buttons.Set(PadButton::B, true); }},
        {"duplicate in the set",
         [](BindingListenOptions& o) { o.allowDuplicateBindingsPerSet = false; },
         [](InputState& s) { s.keyboard.Set(Key::Space, true); }},
        {"refused by the callback",
         [](BindingListenOptions& o) {
             o.onBindingFound = [](InputAction&, const BindingSource& b) {
                 return b != BindingSource::FromKey(Key::Tab);
             };
         },
         [](InputState& s) { s.keyboard.Set(Key::Tab, true); }},
    };
    for (const Case& c : cases) {
        // Options are reset for each case, so a restriction from one case cannot be the reason
        // that the next one passes.
        fire.listenOptions = {};
        c.configure(fire.listenOptions);
        // Kept as a copy, so a binding added to the action later would show up as a difference.
        const std::vector<BindingSource> before = fire.Bindings();
        set.ListenForBinding(fire);
        // The press goes into a copy. Updating with the untouched input afterwards releases it
        // again, so no case leaves anything held for the next.
        InputState pressed = input;
        c.press(pressed);
        set.Update(pressed);
        set.Update(input);
        EXPECT_TRUE(set.IsListening()) << c.what;
        EXPECT_EQ(fire.Bindings(), before) << c.what;
        // A refused input leaves listening on, so it is ended here before the next case starts its
        // own.
        set.StopListening();
    }
}

TEST_F(Listening, DuplicatesAcrossActionsAreAllowedByDefault) {
    set.ListenForBinding(fire);
    // Space already belongs to "Jump". It is added to "Fire" without being taken away from there.
    PressKey(Key::Space);
    EXPECT_TRUE(fire.HasBinding(BindingSource::FromKey(Key::Space)));
    EXPECT_TRUE(jump.HasBinding(BindingSource::FromKey(Key::Space)));
}

TEST_F(Listening, ACallbackMayStopListening) {
    int calls = 0;
    fire.listenOptions.onBindingFound = [&](InputAction&, const BindingSource&) {
        ++calls;
        // Called from inside the set's Update, so listening can end while the set is still looking
        // through the input.
        set.StopListening();
        return false;
    };
    set.ListenForBinding(fire);
    input.keyboard.Set(Key::A, true);
    input.keyboard.Set(Key::B, true);  // a second new key in the same tick is not offered
    Tick();
    // Exactly one call shows that the stop takes effect at once, within the same Update.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(set.IsListening());
}

}  // namespace
}  // namespace Kel::Engine
