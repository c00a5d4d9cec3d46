// Updating a set each tick: its actions, the device it was used with, and listening.
#include "engine/input/ActionSet.h"

#include <utility>

namespace Kel::Engine {

// Owns the actions and runs their tick: Update feeds each action the input, takes the used device
// from those pressed, then lets CheckListening turn a new input into a binding. Actions sit behind
// unique_ptr, so a returned reference stays valid while more are created.
InputAction& ActionSet::CreateAction(std::string name) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name)));
    return *actions_.back();
}

InputAction* ActionSet::FindAction(std::string_view name) const {
    for (const auto& action : actions_) {
        if (action->Name() == name) {
            return action.get();
        }
    }
    return nullptr;
}

void ActionSet::Vibrate(InputState& input, float low, float high, float seconds) const {
    Engine::Vibrate(input, device_ ? *device_ : activeDevice_.device, low, high, seconds);
}

void ActionSet::Update(const InputState& input) {
    // Compared after the loop, so several presses in one tick raise at most one event.
    const BindingSourceType typeBefore = lastInputType_;
    // In most ticks nobody touches anything.
    const bool silent = input.IsSilent();
    for (const auto& action : actions_) {
        if (silent) {
            action->UpdateSilent();
        } else {
            action->Update(input, device_);
        }
        if (action->WasPressed()) {
            // With several presses in a tick, the action created last decides the type and device.
            lastInputType_ = action->LastSourceType();
            activeDevice_.device = action->LastDevice();
        }
    }
    activeDevice_ = DescribeDevice(input, activeDevice_.device);
    // Must run before Observe, which overwrites the axis values that NewInputs compares with. It
    // also runs after the actions' update, so a new binding is first read on the next tick.
    CheckListening(input);
    listener_.Observe(input);
    if (lastInputType_ != typeBefore) {
        OnLastInputTypeChanged.Raise(lastInputType_);
    }
}

void ActionSet::CheckListening(const InputState& input) {
    if (listening_ == nullptr) {
        return;
    }
    InputAction& action = *listening_;
    const BindingListenOptions& options = action.listenOptions;
    for (const BindingSource& source : listener_.NewInputs(input, options, device_)) {
        if (options.onBindingFound && !options.onBindingFound(action, source)) {
            // The callback may also have started listening for another action; the remaining
            // inputs must not go to the old one.
            if (listening_ != &action) {
                return;  // the callback stopped listening
            }
            continue;
        }
        if (!options.allowDuplicateBindingsPerSet && UsedByAnotherAction(action, source)) {
            continue;
        }
        // Cleared before the binding is added, so one listening gives at most one binding.
        listening_ = nullptr;
        action.AddCappedBinding(source, options.maxAllowedBindingsPerType);
        return;
    }
}

bool ActionSet::UsedByAnotherAction(const InputAction& action, const BindingSource& source) const {
    for (const auto& other : actions_) {
        if (other.get() != &action && other->HasBinding(source)) {
            return true;
        }
    }
    return false;
}

}  // namespace Kel::Engine
