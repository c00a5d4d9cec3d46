// Reading a source from the tick's device state, and its text and display forms.
#include "engine/input/BindingSource.h"

#include <algorithm>
#include <cstddef>

#include "engine/input/InputNames.h"
#include "engine/input/PadStyleNames.h"

namespace Kel::Engine {
namespace {

// Handles a source as a kind plus a one-byte code whose meaning depends on that kind. Read turns
// the pair into a value and a press for the tick, taking keyboard and mouse directly and choosing
// among the controllers through ReadPad. ToText and Parse convert it to and from the saved words,
// while DisplayName gives the player's wording and is not meant to be parsed. The tables are
// indexed by enum value, so their order must follow the enums.
constexpr std::string_view MODIFIER_NAMES[MODIFIER_KEY_COUNT] = {
    "Shift", "Control", "Alt", "AltGr", "Super",
};
// The physical keys of each modifier, by ModifierKey; None where a modifier has one key only.
constexpr Key MODIFIER_KEYS[MODIFIER_KEY_COUNT][2] = {
    {Key::LeftShift, Key::RightShift}, {Key::LeftControl, Key::RightControl},
    {Key::LeftAlt, Key::RightAlt},     {Key::RightAlt, Key::None},
    {Key::LeftSuper, Key::RightSuper},
};
// These words are also part of the saved text, so changing one makes stored bindings that use it
// unreadable.
constexpr std::string_view MOUSE_BUTTON_NAMES[MOUSE_BUTTON_COUNT] = {"Left", "Right", "Middle"};

// The words of the text form, by Kind.
constexpr std::string_view KIND_WORDS[] = {"Key", "Modifier", "Button", "Axis", "Axis", "Mouse"};

// NaN from a faulty back end reads as 0.
float Clamp01(float v) {
    // NaN fails the comparison and so takes the 0 branch. Negative values go there too, which
    // keeps a stick pushed the opposite way from moving this half.
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

bool IsTrigger(PadAxis axis) {
    return axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
}

}  // namespace

std::string_view ModifierKeyName(ModifierKey modifier) {
    const auto i = static_cast<std::size_t>(modifier);
    // A value outside the enum gives an empty name instead of reading past the table.
    return i < MODIFIER_KEY_COUNT ? MODIFIER_NAMES[i] : std::string_view();
}

std::optional<ModifierKey> ModifierKeyFromName(std::string_view name) {
    return FromName<ModifierKey>(MODIFIER_NAMES, name);
}

std::string_view MouseButtonName(MouseButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < MOUSE_BUTTON_COUNT ? MOUSE_BUTTON_NAMES[i] : std::string_view();
}

std::optional<MouseButton> MouseButtonFromName(std::string_view name) {
    return FromName<MouseButton>(MOUSE_BUTTON_NAMES, name);
}

BindingSourceType BindingSource::Type() const {
    switch (kind_) {
        case Kind::Key:
        case Kind::Modifier:
            return BindingSourceType::Keyboard;
        case Kind::PadButton:
        case Kind::PadAxisPositive:
        case Kind::PadAxisNegative:
            return BindingSourceType::Gamepad;
        case Kind::MouseButton:
            break;
    }
    // Placed after the switch so that every path returns a value.
    return BindingSourceType::Mouse;
}

std::optional<Key> BindingSource::AsKey() const {
    // The code alone does not tell a key from a button with the same number, so the kind is
    // checked before the cast. A modifier gives none, as it can stand for two keys.
    return kind_ == Kind::Key ? std::optional(static_cast<Key>(code_)) : std::nullopt;
}

std::optional<PadButton> BindingSource::AsPadButton() const {
    return kind_ == Kind::PadButton ? std::optional(static_cast<PadButton>(code_)) : std::nullopt;
}

BindingSource::Reading BindingSource::Read(const InputState& input,
                                           const std::optional<InputDevice>& filter) const {
    Reading reading;
    if (Type() != BindingSourceType::Gamepad) {
        if (!Accepts(filter, InputDevice::KeyboardMouse())) {
            // A set limited to a controller gets the empty reading: value 0 and not pressed.
            return reading;
        }
        const auto readKey = [&](Key key) {
            if (key != Key::None) {
                // Results are merged, not assigned, because a modifier calls this once per side.
                // With left Shift held and right Shift up the value stays 1, and a press on either
                // side counts.
                reading.value = std::max(reading.value, input.keyboard.IsDown(key) ? 1.0f : 0.0f);
                reading.pressed = reading.pressed || input.keyboard.WasPressed(key);
            }
        };
        if (kind_ == Kind::Key) {
            readKey(static_cast<Key>(code_));
        } else if (kind_ == Kind::Modifier) {
            // Both columns are visited; the None that fills the second one for AltGr is ignored by
            // readKey.
            for (Key key : MODIFIER_KEYS[code_]) {
                readKey(key);
            }
        } else {
            const auto button = static_cast<MouseButton>(code_);
            reading.value = input.mouse.buttons.IsDown(button) ? 1.0f : 0.0f;
            reading.pressed = input.mouse.buttons.WasPressed(button);
        }
        return reading;
    }
    for (const Gamepad& pad : input.gamepads) {
        if (!pad.connected || !Accepts(filter, InputDevice::Pad(pad.id))) {
            continue;
        }
        const Reading padReading = ReadPad(pad);
        // Starting from an empty reading, an idle controller never replaces it. With equal values
        // the earlier slot stays, unless the later one has a press that the kept reading lacks, so
        // a fresh press is not hidden by a button merely held on another controller.
        if (padReading.value > reading.value || (padReading.pressed && !reading.pressed)) {
            reading = padReading;
        }
    }
    return reading;
}

BindingSource::Reading BindingSource::ReadPad(const Gamepad& pad) const {
    Reading reading;
    // Travels with the reading, so the caller learns which controller it came from.
    reading.device = InputDevice::Pad(pad.id);
    if (kind_ == Kind::PadButton) {
        const auto button = static_cast<PadButton>(code_);
        reading.value = pad.buttons.IsDown(button) ? 1.0f : 0.0f;
        reading.pressed = pad.buttons.WasPressed(button);
    } else {
        const float value = pad.Axis(static_cast<PadAxis>(code_));
        // The negative half is flipped before clamping, so both halves report 0 to 1: an axis at
        // -0.6 reads 0.6 for the negative source and 0 for the positive one. Only the value is set
        // here; `pressed` stays false for an axis.
        reading.value = Clamp01(kind_ == Kind::PadAxisPositive ? value : -value);
    }
    return reading;
}

std::string BindingSource::ToText() const {
    // KIND_WORDS is indexed by Kind, so a kind added to the enum needs its word at the same
    // position.
    std::string text(KIND_WORDS[static_cast<std::size_t>(kind_)]);
    text += ' ';
    switch (kind_) {
        case Kind::Key:
            text += KeyName(static_cast<Key>(code_));
            break;
        case Kind::Modifier:
            text += ModifierKeyName(static_cast<ModifierKey>(code_));
            break;
        case Kind::PadButton:
            text += PadButtonName(static_cast<PadButton>(code_));
            break;
        case Kind::PadAxisPositive:
        case Kind::PadAxisNegative:
            text += PadAxisName(static_cast<PadAxis>(code_));
            // Both axis kinds share the word "Axis"; this last character is what tells them apart
            // when read back.
            text += kind_ == Kind::PadAxisPositive ? '+' : '-';
            break;
        case Kind::MouseButton:
            text += MouseButtonName(static_cast<MouseButton>(code_));
            break;
    }
    return text;
}

std::optional<BindingSource> BindingSource::Parse(std::string_view text) {
    // Only the first space separates, because names may contain spaces: "Button DPad Left" splits
    // into "Button" and "DPad Left".
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view word = text.substr(0, space);
    const std::string_view name = text.substr(space + 1);
    if (EqualIgnoringCase(word, "Key")) {
        const auto key = KeyFromName(name);
        return key ? std::optional(FromKey(*key)) : std::nullopt;
    }
    if (EqualIgnoringCase(word, "Modifier")) {
        const auto modifier = ModifierKeyFromName(name);
        return modifier ? std::optional(FromModifier(*modifier)) : std::nullopt;
    }
    if (EqualIgnoringCase(word, "Button")) {
        const auto button = PadButtonFromName(name);
        return button ? std::optional(FromPadButton(*button)) : std::nullopt;
    }
    if (EqualIgnoringCase(word, "Mouse")) {
        const auto button = MouseButtonFromName(name);
        return button ? std::optional(FromMouseButton(*button)) : std::nullopt;
    }
    // The check for an empty name must come first, since back() on an empty view is undefined.
    if (EqualIgnoringCase(word, "Axis") && !name.empty() &&
        (name.back() == '+' || name.back() == '-')) {
        // "Left Stick X-" is looked up as "Left Stick X" with direction -1. The sign is required,
        // so an axis name without one is refused.
        const auto axis = PadAxisFromName(name.substr(0, name.size() - 1));
        const int direction = name.back() == '+' ? 1 : -1;
        // A trigger only moves one way; its other half could never fire.
        if (axis && (!IsTrigger(*axis) || direction > 0)) {
            return FromPadAxis(*axis, direction);
        }
    }
    // Unknown words, and axes refused above, end here.
    return std::nullopt;
}

std::string BindingSource::DisplayName(PadStyle style) const {
    switch (kind_) {
        case Kind::Key:
            return std::string(KeyName(static_cast<Key>(code_)));
        case Kind::Modifier:
            return std::string(ModifierKeyName(static_cast<ModifierKey>(code_)));
        case Kind::PadButton:
            return std::string(PadButtonDisplayName(static_cast<PadButton>(code_), style));
        case Kind::PadAxisPositive:
        case Kind::PadAxisNegative:
            // The style lookup takes a direction rather than a Kind, so the two halves of a stick
            // can be named differently.
            return std::string(PadAxisDisplayName(static_cast<PadAxis>(code_),
                                                  kind_ == Kind::PadAxisPositive ? 1 : -1, style));
        case Kind::MouseButton:
            break;
    }
    // Gives, for example, "Left Mouse Button".
    return std::string(MouseButtonName(static_cast<MouseButton>(code_))) + " Mouse Button";
}

}  // namespace Kel::Engine
