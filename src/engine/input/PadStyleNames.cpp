// The button and axis labels of each controller style.
#include "engine/input/PadStyleNames.h"

#include <cstddef>

#include "engine/input/InputNames.h"

namespace Kel::Engine {
namespace {

// Indexed by PadButton; the generic style uses the layout's own names.
constexpr std::string_view XBOX_BUTTONS[PAD_BUTTON_COUNT] = {
    "A",           "B",     "X",  "Y",  "View",     "Xbox",       "Menu",
    "LS",          "RS",    "LB", "RB", "D-Pad Up", "D-Pad Down", "D-Pad Left",
    "D-Pad Right", "Share", "P1", "P2", "P3",       "P4",         "Touchpad",
};
// Entries stand in the order of the PadButton values, so index 9, LeftShoulder, is "L1". An entry
// left out shifts the labels after it. The views point at string literals and stay valid for the
// whole run.
constexpr std::string_view PLAYSTATION_BUTTONS[PAD_BUTTON_COUNT] = {
    "Cross",       "Circle", "Square", "Triangle", "Create",   "PS",         "Options",
    "L3",          "R3",     "L1",     "R1",       "D-Pad Up", "D-Pad Down", "D-Pad Left",
    "D-Pad Right", "Mic",    "P1",     "P2",       "P3",       "P4",         "Touchpad",
};
// Nintendo pads swap the face labels: the bottom button reads B and the right one A.
constexpr std::string_view NINTENDO_BUTTONS[PAD_BUTTON_COUNT] = {
    "B",           "A",       "Y",  "X",  "-",        "Home",       "+",
    "LS",          "RS",      "L",  "R",  "D-Pad Up", "D-Pad Down", "D-Pad Left",
    "D-Pad Right", "Capture", "P1", "P2", "P3",       "P4",         "Touchpad",
};

// Indexed by style: left trigger, right trigger.
constexpr std::string_view TRIGGERS[PAD_STYLE_COUNT][2] = {
    {"Left Trigger", "Right Trigger"},
    {"LT", "RT"},
    {"L2", "R2"},
    {"ZL", "ZR"},
};

}  // namespace

// The style picks a table and the button its index: PadButton::A gives "A", "Cross" or "B". The
// generic style, or a value outside the enum, leaves the switch and ends at PadButtonName.
std::string_view PadButtonDisplayName(PadButton button, PadStyle style) {
    const auto i = static_cast<std::size_t>(button);
    // Must come before the tables are indexed, since an enum can hold a number that has no name.
    // Such a button gets an empty label.
    if (i >= PAD_BUTTON_COUNT) {
        return {};
    }
    switch (style) {
        case PadStyle::Xbox:
            return XBOX_BUTTONS[i];
        case PadStyle::PlayStation:
            return PLAYSTATION_BUTTONS[i];
        case PadStyle::Nintendo:
            return NINTENDO_BUTTONS[i];
        case PadStyle::Generic:
            break;
    }
    return PadButtonName(button);
}

// A direction of 0 counts as negative, so LeftX with 0 gives "Left Stick Left". Triggers ignore
// the direction, and an unknown axis gives an empty label.
std::string_view PadAxisDisplayName(PadAxis axis, int direction, PadStyle style) {
    const bool positive = direction > 0;
    switch (axis) {
        case PadAxis::LeftX:
            return positive ? "Left Stick Right" : "Left Stick Left";
        case PadAxis::LeftY:
            return positive ? "Left Stick Up" : "Left Stick Down";
        case PadAxis::RightX:
            return positive ? "Right Stick Right" : "Right Stick Left";
        case PadAxis::RightY:
            return positive ? "Right Stick Up" : "Right Stick Down";
        case PadAxis::LeftTrigger:
        case PadAxis::RightTrigger: {
            const auto s = static_cast<std::size_t>(style);
            const int side = axis == PadAxis::LeftTrigger ? 0 : 1;
            // An unknown style uses row 0, the long generic names, instead of reading past the
            // table. Side 1 of the row {"LT", "RT"} gives "RT".
            return TRIGGERS[s < PAD_STYLE_COUNT ? s : 0][side];
        }
    }
    return {};
}

}  // namespace Kel::Engine
