// The game's action set: the actions every player controller and menu reads (and the picture of
// the screen, which the match takes), their default keys and controller inputs, and the bindings
// saved under "Controls" in the settings store (the running game's Engine::KeyValueStore service;
// without one nothing is loaded or saved).
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputDevice.h"
#include "engine/input/TwoAxisAction.h"
#include "players/KeySet.h"

namespace Kel {

class PlayerActions : public Engine::ActionSet {
public:
    static constexpr std::string_view PLAYER_PREFS_KEY = "Controls";

    // Each factory adds its defaults and then, when asked to, the stored bindings over them.
    static std::unique_ptr<PlayerActions> CreateForKeyboardAndGamepad(bool loadMappings);
    // Stored bindings limited to one kind of device; the defaults of that kind otherwise.
    static std::unique_ptr<PlayerActions> CreateForKeyboard();
    static std::unique_ptr<PlayerActions> CreateForGamepad();
    // The second key set; never rebound, so nothing is loaded.
    static std::unique_ptr<PlayerActions> CreateForSecondKeySet();
    // What a player with this device reads: its kind of bindings (the key set's, on the keyboard),
    // and nothing from any other device. No device: every device, as CreateForKeyboardAndGamepad.
    static std::unique_ptr<PlayerActions> CreateForDevice(
        const std::optional<Engine::InputDevice>& device, KeySet keys);

    static void LimitBindings(Engine::InputAction& action, Engine::BindingSourceType type);
    // Stores the set's text under PLAYER_PREFS_KEY and writes the store to disk.
    static void SaveBindings(const PlayerActions& actions);

    // Set when stored bindings were loaded.
    bool hasBindings = false;

    // In creation order.
    Engine::InputAction& Left;
    Engine::InputAction& Right;
    Engine::InputAction& Up;
    Engine::InputAction& Down;
    Engine::TwoAxisAction Move;
    Engine::InputAction& Action;
    Engine::InputAction& Pause;
    Engine::InputAction& Speed;
    Engine::InputAction& Power;
    Engine::InputAction& Restart;
    // Saves a picture of the screen; acts on its release.
    Engine::InputAction& Screenshot;

    // Up, Down, Left, Right, Action or Speed was pressed this tick.
    bool AnyWasPressed() const;

private:
    PlayerActions();

    void AddKeyboardDefaults();
    void AddSecondKeySet();
    void AddGamepadDefaults();
    void LoadStored();
    void LimitAll(Engine::BindingSourceType type);
};

}  // namespace Kel
