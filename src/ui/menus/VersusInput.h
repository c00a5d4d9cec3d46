// What drives one panel of the versus lobby: the keyboard with one of its two key sets (so that
// two players can share it), or one game controller; and the presses of a tick on it. The lobby
// reads the keys and buttons themselves rather than the match bindings: arrows, Enter, Space and
// Esc on the main set; A, D, Left Shift and Tab on the second (its move, swap and pause keys);
// the d-pad or the left stick, A and B on a controller.
#pragma once

#include <optional>
#include <string>

#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "players/KeySet.h"

namespace Kel {

struct VersusDevice {
    // None is the keyboard (and the mouse, and touches).
    std::optional<Engine::InputDevice> device;
    KeySet keys = KeySet::Main;

    static VersusDevice Keyboard(KeySet keys = KeySet::Main) { return {std::nullopt, keys}; }
    static VersusDevice Pad(std::int32_t id) { return {Engine::InputDevice::Pad(id)}; }
    bool IsKeyboard() const { return !device || !device->IsPad(); }
    // The device a player record reads.
    Engine::InputDevice Device() const {
        return device.value_or(Engine::InputDevice::KeyboardMouse());
    }
    // Connected: the keyboard always is.
    bool IsPresent(const Engine::InputState& input) const {
        return IsKeyboard() || Engine::FindPad(input, *device) != nullptr;
    }
    bool operator==(const VersusDevice& o) const {
        return IsKeyboard() == o.IsKeyboard() &&
               (IsKeyboard() ? keys == o.keys : device->padId == o.device->padId);
    }
};

struct VersusPresses {
    bool left = false;
    bool right = false;
    // The next step (and joining).
    bool next = false;
    // The step before.
    bool back = false;
    // Asks for one more computer player.
    bool request = false;
    // Goes on to the rules once everyone is ready.
    bool confirm = false;
};

class VersusInput {
public:
    // A stick counts as pushed beyond this much.
    static constexpr float STICK_THRESHOLD = 0.5f;

    // The presses of this tick; call it every tick for one device, so that a stick counts once
    // per push.
    VersusPresses Read(const Engine::InputState& input, const VersusDevice& who);

    // The names of the keys or buttons of `who` in the player's language and the pad's style.
    struct Glyphs {
        std::string change;
        std::string next;
        std::string back;
        std::string request;
    };
    static Glyphs GlyphsOf(const Engine::InputState& input, const VersusDevice& who);
    // How a device is named on its panel: "Keyboard", "Keyboard (W A S D)", the pad's name.
    static std::string NameOf(const Engine::InputState& input, const VersusDevice& who);

private:
    int stick_ = 0;
};

}  // namespace Kel
