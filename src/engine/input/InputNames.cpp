// The name tables, and lookups both ways.
#include "engine/input/InputNames.h"

#include <array>
#include <cstddef>

namespace Kel::Engine {
namespace {

// Translates keys, controller buttons, axes and styles to text, and text back to all of these but
// styles. Keys start from a list of value and name pairs, which is also unfolded into an array
// indexed by key value, so name lookups scan the list while value lookups index the array.
// Buttons, axes and styles need only arrays in which the position is the value, read by NameOf and
// searched by FromName. A value outside its table gives an empty name, and unknown text gives
// nullopt.
struct KeyEntry {
    Key key;
    std::string_view name;
};

// The order is free here, since each entry carries its key. A key left out has an empty name and
// is rejected by KeyFromValue. Names must stay distinct even without regard to letter case,
// because KeyFromName returns the first match.
constexpr KeyEntry KEYS[] = {
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Digit3, "3"},
    {Key::Digit4, "4"},
    {Key::Digit5, "5"},
    {Key::Digit6, "6"},
    {Key::Digit7, "7"},
    {Key::Digit8, "8"},
    {Key::Digit9, "9"},
    {Key::Digit0, "0"},
    {Key::Return, "Return"},
    {Key::Escape, "Escape"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Minus, "Minus"},
    {Key::Equals, "Equals"},
    {Key::LeftBracket, "Left Bracket"},
    {Key::RightBracket, "Right Bracket"},
    {Key::Backslash, "Backslash"},
    {Key::Semicolon, "Semicolon"},
    {Key::Quote, "Quote"},
    {Key::BackQuote, "Back Quote"},
    {Key::Comma, "Comma"},
    {Key::Period, "Period"},
    {Key::Slash, "Slash"},
    {Key::CapsLock, "Caps Lock"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    {Key::PrintScreen, "Print Screen"},
    {Key::ScrollLock, "Scroll Lock"},
    {Key::Pause, "Pause"},
    {Key::Insert, "Insert"},
    {Key::Home, "Home"},
    {Key::PageUp, "Page Up"},
    {Key::Delete, "Delete"},
    {Key::End, "End"},
    {Key::PageDown, "Page Down"},
    {Key::RightArrow, "Right Arrow"},
    {Key::LeftArrow, "Left Arrow"},
    {Key::DownArrow, "Down Arrow"},
    {Key::UpArrow, "Up Arrow"},
    {Key::NumLock, "Num Lock"},
    {Key::KeypadDivide, "Keypad Divide"},
    {Key::KeypadMultiply, "Keypad Multiply"},
    {Key::KeypadMinus, "Keypad Minus"},
    {Key::KeypadPlus, "Keypad Plus"},
    {Key::KeypadEnter, "Keypad Enter"},
    {Key::Keypad1, "Keypad 1"},
    {Key::Keypad2, "Keypad 2"},
    {Key::Keypad3, "Keypad 3"},
    {Key::Keypad4, "Keypad 4"},
    {Key::Keypad5, "Keypad 5"},
    {Key::Keypad6, "Keypad 6"},
    {Key::Keypad7, "Keypad 7"},
    {Key::Keypad8, "Keypad 8"},
    {Key::Keypad9, "Keypad 9"},
    {Key::Keypad0, "Keypad 0"},
    {Key::KeypadPeriod, "Keypad Period"},
    {Key::NonUsBackslash, "Non-US Backslash"},
    {Key::Menu, "Menu"},
    {Key::F13, "F13"},
    {Key::F14, "F14"},
    {Key::F15, "F15"},
    {Key::F16, "F16"},
    {Key::F17, "F17"},
    {Key::F18, "F18"},
    {Key::F19, "F19"},
    {Key::F20, "F20"},
    {Key::F21, "F21"},
    {Key::F22, "F22"},
    {Key::F23, "F23"},
    {Key::F24, "F24"},
    {Key::LeftControl, "Left Control"},
    {Key::LeftShift, "Left Shift"},
    {Key::LeftAlt, "Left Alt"},
    {Key::LeftSuper, "Left Super"},
    {Key::RightControl, "Right Control"},
    {Key::RightShift, "Right Shift"},
    {Key::RightAlt, "Right Alt"},
    {Key::RightSuper, "Right Super"},
};

// Names by key value; empty where the value is not a key.
constexpr std::array<std::string_view, KEY_COUNT> NAMES = [] {
    std::array<std::string_view, KEY_COUNT> names{};
    for (const KeyEntry& entry : KEYS) {
        // This runs at compile time, so an entry whose key is not below KEY_COUNT stops the build
        // instead of writing past the array.
        names[static_cast<std::size_t>(entry.key)] = entry.name;
    }
    return names;
}();

// Indexed by PadButton value, so the order must follow the enum. Too many names fail to compile,
// but too few leave empty names at the end.
constexpr std::string_view PAD_BUTTON_NAMES[PAD_BUTTON_COUNT] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "Left Stick",
    "Right Stick",
    "Left Shoulder",
    "Right Shoulder",
    "DPad Up",
    "DPad Down",
    "DPad Left",
    "DPad Right",
    "Misc",
    "Paddle 1",
    "Paddle 2",
    "Paddle 3",
    "Paddle 4",
    "Touchpad",
};

// Position is the PadAxis value: swapping two names would make saved text load as the other axis.
constexpr std::string_view PAD_AXIS_NAMES[PAD_AXIS_COUNT] = {
    "Left Stick X",  "Left Stick Y", "Right Stick X",
    "Right Stick Y", "Left Trigger", "Right Trigger",
};

// Follows PadStyle's numbering, from Generic at 0 to Nintendo at 3.
constexpr std::string_view PAD_STYLE_NAMES[PAD_STYLE_COUNT] = {
    "Generic",
    "Xbox",
    "PlayStation",
    "Nintendo",
};

// N is deduced from the table, so the bound always fits it: with the four style names, value 3
// gives "Nintendo" and value 4 an empty view.
template <typename T, std::size_t N>
std::string_view NameOf(const std::string_view (&names)[N], T value) {
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view();
}

}  // namespace

std::optional<Key> KeyFromValue(int value) {
    // The range tests come first, so the table is indexed only with a valid position. The last
    // test rejects gaps in the numbering, which have no name.
    if (value <= 0 || value >= static_cast<int>(KEY_COUNT) ||
        NAMES[static_cast<std::size_t>(value)].empty()) {
        return std::nullopt;
    }
    return static_cast<Key>(value);
}

std::string_view KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < KEY_COUNT ? NAMES[i] : std::string_view();
}

// Scans the pairs rather than NAMES, whose unnamed positions are empty and stand for no key.
std::optional<Key> KeyFromName(std::string_view name) {
    for (const KeyEntry& entry : KEYS) {
        if (EqualIgnoringCase(entry.name, name)) {
            return entry.key;
        }
    }
    return std::nullopt;
}

std::string_view PadButtonName(PadButton button) {
    return NameOf(PAD_BUTTON_NAMES, button);
}

// The index of the match becomes the button, so "a" and "A" both give the value 0. Key names
// contain "A" too, so the caller has to know which kind of name it holds.
std::optional<PadButton> PadButtonFromName(std::string_view name) {
    return FromName<PadButton>(PAD_BUTTON_NAMES, name);
}

std::string_view PadAxisName(PadAxis axis) {
    return NameOf(PAD_AXIS_NAMES, axis);
}

// For example, "right trigger" matches at index 5 and returns the axis with that value.
std::optional<PadAxis> PadAxisFromName(std::string_view name) {
    return FromName<PadAxis>(PAD_AXIS_NAMES, name);
}

std::string_view PadStyleName(PadStyle style) {
    return NameOf(PAD_STYLE_NAMES, style);
}

}  // namespace Kel::Engine
