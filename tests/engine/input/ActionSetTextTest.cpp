/*
 * Sends the text from Save back through Load and compares the bindings that come out, then does
 * the same with damaged text. Walk supplies two actions with known defaults, and Warnings collects
 * log messages during a Load, so a silent return to the defaults can be told from a reported one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionSet.h"
#include "support/Log.h"

namespace Kel::Engine {
namespace {

struct Walk : ActionSet {
    InputAction& left = CreateAction("Move Left");
    InputAction& fire = CreateAction("Fire");

    Walk() {
        left.AddDefaultBinding(BindingSource::FromKey(Key::LeftArrow));
        left.AddDefaultBinding(BindingSource::FromPadAxis(PadAxis::LeftX, -1));
        fire.AddDefaultBinding(BindingSource::FromKey(Key::Space));
    }
};

// The vector is declared before the subscription that fills it, so it is built first and destroyed
// last. The callback holds this, so an instance must not be moved.
struct Warnings {
    std::vector<std::string> messages;
    ScopedSubscription sink{Log::LogWarning(), [this](const std::string& m, std::string_view) {
                                messages.push_back(m);
                            }};
};

TEST(ActionSetText, EveryBindingRoundTripsIntoANewSet) {
    Walk saved;
    saved.left.SetBindings({BindingSource::FromModifier(ModifierKey::Control),
                            BindingSource::FromPadButton(PadButton::DpadLeft),
                            BindingSource::FromMouseButton(MouseButton::Right)});
    // Fire has a default in the new set, so the text has to record that it was emptied: an action
    // the text leaves out keeps its defaults.
    saved.fire.SetBindings({});
    Walk loaded;
    EXPECT_TRUE(loaded.Load(saved.Save()));
    EXPECT_EQ(loaded.left.Bindings(), saved.left.Bindings());
    EXPECT_TRUE(loaded.fire.Bindings().empty());  // an emptied action stays empty
}

TEST(ActionSetText, DamageIsSkippedWithAWarningAndDefaultsStay) {
    struct Case {
        const char* what;
        std::string text;
        bool readable;
        std::vector<BindingSource> left;
        std::size_t warnings;
    };
    const std::vector<BindingSource> defaults = Walk().left.Bindings();
    // One readable input is enough to replace the defaults: "Key Nope; Key A" leaves Key A and
    // warns once. "Key Nope; Pad 9" warns twice and, with nothing readable, keeps both defaults.
    const Case cases[] = {
        {"not a saved set", "Move Left = Key A\n", false, defaults, 1},
        {"empty", "", false, defaults, 1},
        {"unknown action", "input-bindings 1\nJump = Key A\n", true, defaults, 1},
        {"line without =", "input-bindings 1\nMove Left Key A\n", true, defaults, 1},
        {"one unknown input",
         "input-bindings 1\r\nMove Left = Key Nope; Key A\r\n",
         true,
         {BindingSource::FromKey(Key::A)},
         1},
        {"only unknown inputs", "input-bindings 1\nMove Left = Key Nope; Pad 9\n", true, defaults,
         2},
        {"action not listed", "input-bindings 1\nFire = Key B\n", true, defaults, 0},
    };
    for (const Case& c : cases) {
        Walk set;
        set.left.SetBindings({BindingSource::FromKey(Key::Z)});
        set.left.ResetBindings();
        Warnings warnings;
        EXPECT_EQ(set.Load(c.text), c.readable) << c.what;
        EXPECT_EQ(set.left.Bindings(), c.left) << c.what;
        EXPECT_EQ(warnings.messages.size(), c.warnings) << c.what;
    }
}

}  // namespace
}  // namespace Kel::Engine
