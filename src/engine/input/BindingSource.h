// One input an action can be bound to: a keyboard key, a modifier on either side, a controller
// button, one direction of a controller axis (a stick half or a trigger) or a mouse button.
// Sources have a stable text form for saved bindings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "engine/input/Key.h"
#include "engine/input/Mouse.h"
#include "engine/input/PadButton.h"

namespace Kel::Engine {

// Which kind of device a source belongs to; bindings are capped and limited per type.
enum class BindingSourceType : std::uint8_t {
    Keyboard = 0,
    Gamepad = 1,
    Mouse = 2,
};

// A modifier on whichever side of the keyboard; AltGr is the right Alt key.
enum class ModifierKey : std::uint8_t {
    Shift = 0,
    Control = 1,
    Alt = 2,
    AltGr = 3,
    Super = 4,
};
inline constexpr std::size_t MODIFIER_KEY_COUNT = 5;

class BindingSource {
public:
    static BindingSource FromKey(Key key) { return {Kind::Key, static_cast<std::uint8_t>(key)}; }
    static BindingSource FromModifier(ModifierKey modifier) {
        return {Kind::Modifier, static_cast<std::uint8_t>(modifier)};
    }
    static BindingSource FromPadButton(PadButton button) {
        return {Kind::PadButton, static_cast<std::uint8_t>(button)};
    }
    // direction > 0: the positive half (right, up, a trigger pulled); otherwise the negative half.
    static BindingSource FromPadAxis(PadAxis axis, int direction) {
        return {direction > 0 ? Kind::PadAxisPositive : Kind::PadAxisNegative,
                static_cast<std::uint8_t>(axis)};
    }
    static BindingSource FromMouseButton(MouseButton button) {
        return {Kind::MouseButton, static_cast<std::uint8_t>(button)};
    }

    BindingSourceType Type() const;
    std::optional<Key> AsKey() const;
    std::optional<PadButton> AsPadButton() const;

    struct Reading {
        // In [0, 1]; buttons and keys are 0 or 1.
        float value = 0.0f;
        // A button went down this tick, even if it is already up again.
        bool pressed = false;
        // The device that gave the reading.
        InputDevice device;
    };
    // The source on the devices the filter lets through (none: all); with several controllers
    // the one with the largest value.
    Reading Read(const InputState& input, const std::optional<InputDevice>& filter) const;

    // "Key Left Arrow", "Modifier Control", "Button DPad Left", "Axis Left Stick X-",
    // "Mouse Left"; Parse reads it back (letter case ignored) or gives none.
    std::string ToText() const;
    static std::optional<BindingSource> Parse(std::string_view text);

    // The English name shown to the player, in the words of the controller's style.
    std::string DisplayName(PadStyle style = PadStyle::Generic) const;

    bool operator==(const BindingSource&) const = default;

private:
    enum class Kind : std::uint8_t {
        Key,
        Modifier,
        PadButton,
        PadAxisPositive,
        PadAxisNegative,
        MouseButton,
    };
    BindingSource(Kind kind, std::uint8_t code) : kind_(kind), code_(code) {}

    Reading ReadPad(const Gamepad& pad) const;

    Kind kind_;
    std::uint8_t code_;
};

std::string_view ModifierKeyName(ModifierKey modifier);
std::optional<ModifierKey> ModifierKeyFromName(std::string_view name);
std::string_view MouseButtonName(MouseButton button);
std::optional<MouseButton> MouseButtonFromName(std::string_view name);

}  // namespace Kel::Engine
