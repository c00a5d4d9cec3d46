// Stable English names of keys, controller buttons, axes and styles, for display and for saving
// bindings as text. Lookups by name ignore letter case.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/PadButton.h"
#include "support/Text.h"

namespace Kel::Engine {

// The key with this numeric value, if it is one of ours (None is not).
std::optional<Key> KeyFromValue(int value);
// "A", "1", "Space", "Left Arrow", "Keypad Enter", ...; empty for None.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

// "A", "Start", "Left Shoulder", "DPad Up", ...
std::string_view PadButtonName(PadButton button);
std::optional<PadButton> PadButtonFromName(std::string_view name);

// "Left Stick X", ..., "Right Trigger".
std::string_view PadAxisName(PadAxis axis);
std::optional<PadAxis> PadAxisFromName(std::string_view name);

// "Generic", "Xbox", "PlayStation", "Nintendo".
std::string_view PadStyleName(PadStyle style);

// The value whose name is `name` (in any letter case) in a table of names indexed by value.
template <typename T, std::size_t N>
std::optional<T> FromName(const std::string_view (&names)[N], std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualIgnoringCase(names[i], name)) {
            return static_cast<T>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Kel::Engine
