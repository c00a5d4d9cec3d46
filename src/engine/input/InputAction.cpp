// Reading an action's bindings each tick, and editing them.
#include "engine/input/InputAction.h"

#include <algorithm>

namespace Kel::Engine {

// Turns the readings of a list of bindings into one value with press and release edges, and edits
// that list. Each tick runs Update or UpdateSilent; both save the previous pressed state before
// recomputing the value, and SetEdges compares the two. The editing methods keep each source bound
// at most once and raise OnBindingsChanged when the list is final.
bool InputAction::HasBinding(const BindingSource& source) const {
    return std::find(bindings_.begin(), bindings_.end(), source) != bindings_.end();
}

void InputAction::AddDefaultBinding(const BindingSource& source) {
    if (std::find(defaults_.begin(), defaults_.end(), source) == defaults_.end()) {
        defaults_.push_back(source);
    }
    AddBinding(source);
}

void InputAction::AddBinding(const BindingSource& source) {
    if (!HasBinding(source)) {
        bindings_.push_back(source);
        Changed();
    }
}

// Taken by value, so a caller may pass this action's own Bindings() even though the list is
// cleared first. Of duplicates, the first one stays.
void InputAction::SetBindings(std::vector<BindingSource> sources) {
    bindings_.clear();
    for (const BindingSource& source : sources) {
        if (!HasBinding(source)) {
            bindings_.push_back(source);
        }
    }
    Changed();
}

void InputAction::ResetBindings() {
    SetBindings(defaults_);
}

void InputAction::LimitBindings(BindingSourceType type) {
    std::erase_if(bindings_, [type](const BindingSource& b) { return b.Type() != type; });
    Changed();
}

void InputAction::AddCappedBinding(const BindingSource& source, std::size_t max) {
    // Removing the source first keeps it from counting against the cap or ending up bound twice.
    std::erase(bindings_, source);
    const auto sameType = [&](const BindingSource& b) { return b.Type() == source.Type(); };
    std::ptrdiff_t place = static_cast<std::ptrdiff_t>(bindings_.size());
    if (max > 0) {
        auto count =
            static_cast<std::size_t>(std::count_if(bindings_.begin(), bindings_.end(), sameType));
        bool replacing = false;
        // With keys K1, K2, a pad button P and max 2, the list [K1, P, K2] given K3 loses K1 and
        // becomes [K3, P, K2].
        for (; count >= max; --count) {
            const auto oldest = std::find_if(bindings_.begin(), bindings_.end(), sameType);
            // The oldest is the leftmost, so the first one removed marks the place.
            if (!replacing) {
                place = oldest - bindings_.begin();
                replacing = true;
            }
            bindings_.erase(oldest);
        }
    }
    bindings_.insert(bindings_.begin() + place, source);
    Changed();
}

void InputAction::Update(const InputState& input, const std::optional<InputDevice>& filter) {
    const bool wasHeld = isPressed_;
    bool anyPressEdge = false;
    value_ = 0.0f;
    for (const BindingSource& source : bindings_) {
        const BindingSource::Reading reading = source.Read(input, filter);
        // The first press edge takes over even from a larger value, so a fresh tap beats a held
        // binding read earlier; a still larger value later takes it back.
        if (reading.value > value_ || (reading.pressed && !anyPressEdge)) {
            lastSource_ = source;
            lastDevice_ = reading.device;
        }
        value_ = std::max(value_, reading.value);
        anyPressEdge = anyPressEdge || reading.pressed;
    }
    SetEdges(wasHeld, anyPressEdge);
}

void InputAction::UpdateSilent() {
    const bool wasHeld = isPressed_;
    value_ = 0.0f;
    SetEdges(wasHeld, false);
}

void InputAction::SetEdges(bool wasHeld, bool anyPressEdge) {
    // Strictly above: a value of exactly 0.5 does not press at the default threshold.
    isPressed_ = value_ > pressThreshold_;
    // A button tapped within one tick is pressed and released in that tick.
    wasPressed_ = !wasHeld && (isPressed_ || anyPressEdge);
    wasReleased_ = !isPressed_ && (wasHeld || wasPressed_);
}

}  // namespace Kel::Engine
