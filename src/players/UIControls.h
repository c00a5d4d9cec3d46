// The menus' input: one shared action set and the raw keys and controller buttons menus also
// answer to, asked through static queries. Its state is one of the running game's services, made
// on first use; Update runs once per tick (the start-up object calls it), before any menu asks.
// Without an app every query answers no.
#pragma once

#include <optional>

#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "players/PlayerActions.h"

namespace Kel {

class UIControls {
public:
    // A direction counts as held beyond this much.
    static constexpr float DIRECTION_THRESHOLD = 0.5f;

    // The state of the running game's menus; defined where it is used.
    struct State;

    static void Update(const Engine::InputState& input);
    // Rebuilds the menu set from the stored bindings (after every save of them).
    static void Reload();
    // Restricts the menu set to one device; none lifts the restriction.
    static void LimitTo(std::optional<Engine::InputDevice> device);

    static PlayerActions& MenuActions();
    // The device used last, a controller or the keyboard and mouse (or the one the menus are
    // limited to); the keyboard before any.
    static const Engine::DeviceInfo& ActiveDevice();

    // Each is true only on the query where the direction first goes past DIRECTION_THRESHOLD.
    static bool LeftWasPressed();
    static bool RightWasPressed();
    static bool UpWasPressed();
    static bool DownWasPressed();

    static bool ActionWasPressed();
    static bool BackWasPressed();
    static bool SpecialWasPressed();
    static bool PauseWasPressed();
    static bool SettingsWasPressed();
    // A pad's shoulders, or Page Up and Page Down (Control is the keyboard's back).
    static bool LeftTriggerWasPressed();
    static bool RightTriggerWasPressed();
    static bool AnyKey();
};

}  // namespace Kel
