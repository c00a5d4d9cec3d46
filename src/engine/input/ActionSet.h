// A set of named actions read from one device or from all of them, updated once per tick from the
// tick's InputState. It tracks which kind of device was used last, listens for a new binding for
// one action at a time, vibrates its device and saves its bindings as text.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/BindingListener.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "support/Event.h"

namespace Kel::Engine {

class ActionSet {
public:
    // First line of the saved text; the number is the format's version.
    static constexpr std::string_view TEXT_HEADER = "input-bindings 1";

    ActionSet() = default;
    virtual ~ActionSet() = default;
    ActionSet(const ActionSet&) = delete;
    ActionSet& operator=(const ActionSet&) = delete;

    // Names are unique within a set and hold no '=', ';' or line break (the text form's
    // separators).
    InputAction& CreateAction(std::string name);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }
    InputAction* FindAction(std::string_view name) const;

    // The device the set reads; none reads every device.
    const std::optional<InputDevice>& Device() const { return device_; }
    void SetDevice(std::optional<InputDevice> device) { device_ = device; }

    // The type and device of the binding behind the last press of any action of the set.
    BindingSourceType LastInputType() const { return lastInputType_; }
    const DeviceInfo& ActiveDevice() const { return activeDevice_; }
    Event<BindingSourceType> OnLastInputTypeChanged;

    // Vibrates the set's own device, else the one it was last used with.
    void Vibrate(InputState& input, float low, float high, float seconds) const;

    // Listening: the next new input on the set's devices that the action's options allow (and
    // their onBindingFound accepts) becomes a binding of it, then listening stops.
    void ListenForBinding(InputAction& action) { listening_ = &action; }
    void StopListening() { listening_ = nullptr; }
    bool IsListening() const { return listening_ != nullptr; }
    const InputAction* ListeningAction() const { return listening_; }

    // One line per action in creation order: "Name = Key Space; Button A".
    std::string Save() const;
    // Reads text made by Save. Actions it lists take its bindings; unknown actions, unreadable
    // inputs and damaged lines are skipped with a warning, and an action whose listed inputs
    // are all unreadable keeps its defaults. False, with nothing changed, when the text is not
    // a saved set at all.
    bool Load(std::string_view text);

    // Once per tick, before anything reads the actions.
    void Update(const InputState& input);

private:
    void CheckListening(const InputState& input);
    bool UsedByAnotherAction(const InputAction& action, const BindingSource& source) const;
    void LoadLine(std::string_view line);

    std::vector<std::unique_ptr<InputAction>> actions_;
    std::optional<InputDevice> device_;
    BindingSourceType lastInputType_ = BindingSourceType::Keyboard;
    DeviceInfo activeDevice_;
    BindingListener listener_;
    InputAction* listening_ = nullptr;
};

}  // namespace Kel::Engine
