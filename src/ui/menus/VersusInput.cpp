// Reading a lobby panel's keys and buttons.
#include "ui/menus/VersusInput.h"

#include <initializer_list>

#include "engine/input/BindingSource.h"
#include "players/ButtonDisplay.h"
#include "players/TextLookup.h"

namespace Kel {

namespace {

using Engine::Key;
using Engine::PadButton;

bool AnyPressed(const Engine::Keyboard& keyboard, std::initializer_list<Key> keys) {
    for (const Key key : keys) {
        if (keyboard.WasPressed(key)) {
            return true;
        }
    }
    return false;
}

std::string KeyName(Key key) {
    return ButtonDisplay::Name(Engine::BindingSource::FromKey(key), Engine::PadStyle::Generic);
}

}  // namespace

// Fills the presses from the one source that `who` names; whatever that source does not set stays
// false. The keyboard branch returns before the stick code, so `stick_` changes only for
// controllers. Past that branch `who.device` is sure to hold a pad, which makes dereferencing it
// valid.
VersusPresses VersusInput::Read(const Engine::InputState& input, const VersusDevice& who) {
    VersusPresses p;
    if (who.IsKeyboard()) {
        const Engine::Keyboard& k = input.keyboard;
        if (who.keys == KeySet::Main) {
            p.left = k.WasPressed(Key::LeftArrow);
            p.right = k.WasPressed(Key::RightArrow);
            p.confirm = AnyPressed(k, {Key::Return, Key::KeypadEnter});
            // Enter sets both `confirm` and `next`, while Space sets `next` without `confirm`.
            // Space also sets `request` below, so one press can carry two meanings and the caller
            // has to choose between them.
            p.next = p.confirm || k.WasPressed(Key::Space);
            p.back = k.WasPressed(Key::Escape);
            p.request =
                AnyPressed(k, {Key::Space, Key::LeftControl, Key::RightControl, Key::LeftAlt,
                               Key::RightAlt, Key::LeftSuper, Key::RightSuper});
        } else {
            p.left = k.WasPressed(Key::A);
            p.right = k.WasPressed(Key::D);
            // One key serves as both `next` and `confirm` here, so this set has no way to advance
            // without also confirming.
            p.next = p.confirm = k.WasPressed(Key::LeftShift);
            p.back = k.WasPressed(Key::Tab);
            p.request = AnyPressed(k, {Key::Q, Key::E});
        }
        return p;
    }
    const Engine::Gamepad* pad = Engine::FindPad(input, *who.device);
    if (pad == nullptr) {
        // Forgetting the old position makes a stick that is already held over when the pad returns
        // count as a new push.
        stick_ = 0;
        return p;
    }
    const float x = pad->Axis(Engine::PadAxis::LeftX);
    // Reduces the axis to -1, 0 or 1: -0.6 gives -1, while exactly 0.5 still gives 0 because the
    // comparison is strict.
    const int stick = x < -STICK_THRESHOLD ? -1 : x > STICK_THRESHOLD ? 1 : 0;
    // Compares with the previous tick before `stick_` is overwritten. A stick held left counts
    // once, and one that flips straight from left to right counts as a new push without passing
    // the centre.
    const bool pushed = stick != 0 && stick != stick_;
    stick_ = stick;
    p.left = pad->buttons.WasPressed(PadButton::DpadLeft) || (pushed && stick < 0);
    p.right = pad->buttons.WasPressed(PadButton::DpadRight) || (pushed && stick > 0);
    p.next = p.confirm = pad->buttons.WasPressed(PadButton::A);
    p.back = pad->buttons.WasPressed(PadButton::B);
    p.request = pad->buttons.WasPressed(PadButton::X);
    return p;
}

VersusInput::Glyphs VersusInput::GlyphsOf(const Engine::InputState& input,
                                          const VersusDevice& who) {
    if (who.IsKeyboard()) {
        if (who.keys == KeySet::Main) {
            return {"\xE2\x86\x90 \xE2\x86\x92", TextLookup::GetOr("Input_Return", "Enter"),
                    TextLookup::GetOr("Input_Escape", "Esc"), KeyName(Key::LeftControl)};
        }
        return {"A D", KeyName(Key::LeftShift), TextLookup::GetOr("Input_Tab", "Tab"), "Q"};
    }
    // The style of the connected pad decides how its buttons are named, so two different
    // controllers can show different glyphs for the same action.
    const Engine::PadStyle style = Engine::DescribeDevice(input, *who.device).style;
    const auto button = [style](PadButton b) {
        return ButtonDisplay::Name(Engine::BindingSource::FromPadButton(b), style);
    };
    return {"\xE2\x97\x80 \xE2\x96\xB6", button(PadButton::A), button(PadButton::B),
            button(PadButton::X)};
}

std::string VersusInput::NameOf(const Engine::InputState& input, const VersusDevice& who) {
    if (who.IsKeyboard()) {
        return TextLookup::GetOr(
            who.keys == KeySet::Main ? "Versus_Keyboard" : "Versus_Keyboard_Second", "Keyboard");
    }
    return Engine::DescribeDevice(input, *who.device).name;
}

}  // namespace Kel
