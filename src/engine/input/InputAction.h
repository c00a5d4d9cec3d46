// A named, button-like action: its value is the largest of its bindings' values, it is pressed
// above its threshold, and its press and release edges last one tick. The set that owns it
// updates it once per tick.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/BindingListenOptions.h"
#include "engine/input/BindingSource.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputState.h"
#include "support/Event.h"

namespace Kel::Engine {

class InputAction {
public:
    static constexpr float DEFAULT_PRESS_THRESHOLD = 0.5f;

    explicit InputAction(std::string name) : name_(std::move(name)) {}
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }

    float Value() const { return value_; }
    // The value, or a full one in the tick of a press already released: a tap shorter than a tick
    // counts as held for that tick.
    float TickValue() const { return wasPressed_ && !isPressed_ ? 1.0f : value_; }
    bool IsPressed() const { return isPressed_; }
    bool WasPressed() const { return wasPressed_; }
    bool WasReleased() const { return wasReleased_; }
    float PressThreshold() const { return pressThreshold_; }
    void SetPressThreshold(float threshold) { pressThreshold_ = threshold; }
    // The type and device of the binding that gave the action its value, or last pressed it.
    BindingSourceType LastSourceType() const { return lastSource_.Type(); }
    const InputDevice& LastDevice() const { return lastDevice_; }

    // Bindings in the order they were added; one source is bound at most once per action.
    const std::vector<BindingSource>& Bindings() const { return bindings_; }
    bool HasBinding(const BindingSource& source) const;
    // Bound now and remembered as a default for ResetBindings.
    void AddDefaultBinding(const BindingSource& source);
    void AddBinding(const BindingSource& source);
    void SetBindings(std::vector<BindingSource> sources);
    void ResetBindings();
    // Keeps only the bindings of one type, in their order.
    void LimitBindings(BindingSourceType type);
    // Adds `source`, replacing the oldest bindings of its type while the action has `max` of
    // them (0: no limit); the new one takes the place of the first one replaced.
    void AddCappedBinding(const BindingSource& source, std::size_t max);

    BindingListenOptions listenOptions;
    // Raised after every change of the bindings.
    Event<> OnBindingsChanged;

    // One tick: reads every binding on the devices the filter lets through (none: all).
    void Update(const InputState& input, const std::optional<InputDevice>& filter);
    // One tick in which no binding can read anything (InputState::IsSilent): the same as Update
    // then, without reading them.
    void UpdateSilent();

private:
    void Changed() { OnBindingsChanged.Raise(); }
    // The pressed state and this tick's edges, from the value and the bindings' press edges.
    void SetEdges(bool wasHeld, bool anyPressEdge);

    std::string name_;
    std::vector<BindingSource> bindings_;
    std::vector<BindingSource> defaults_;
    float pressThreshold_ = DEFAULT_PRESS_THRESHOLD;
    float value_ = 0.0f;
    bool isPressed_ = false;
    bool wasPressed_ = false;
    bool wasReleased_ = false;
    BindingSource lastSource_ = BindingSource::FromKey(Key::None);
    InputDevice lastDevice_;
};

}  // namespace Kel::Engine
