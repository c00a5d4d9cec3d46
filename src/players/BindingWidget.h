// One row of the bindings page: the action it rebinds, the texts it shows (label, key binding,
// controller binding) and its listening for a new binding. Logic only; a screen draws the fields.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/input/BindingSource.h"
#include "engine/input/InputAction.h"
#include "support/Event.h"

namespace Kel {

class BindingPanel;

class BindingWidget {
public:
    enum class BindingType : std::int32_t {
        Left = 0,
        Right = 1,
        Up = 2,
        Down = 3,
        Swap = 4,
        Power = 5,
        Speed = 6,
    };

    // `key` is the text key of the row's label.
    BindingWidget(BindingType type, std::string key) : type(type), key(std::move(key)) {}
    BindingWidget(const BindingWidget&) = delete;
    BindingWidget& operator=(const BindingWidget&) = delete;

    BindingType type;
    std::string key;
    // Whether the highlights are shown: while selected, and while listening.
    bool selectedPanel = false;
    bool activePanel = false;
    std::string label;
    // Name of the first key binding, and of the first controller binding.
    std::string binding1;
    std::string binding2;
    Engine::InputAction* action = nullptr;

    Event<BindingWidget&> OnHover;
    Event<BindingWidget&> OnClick;
    Event<BindingWidget&> OnCancel;
    bool IsRemapping = false;
    // True from the end of a listening until the panel's late update of that tick.
    bool HasJustChanged = false;

    void Init(BindingPanel& panel);
    void Listen();
    void SetValue();
    void Refresh(Engine::BindingSourceType lastInputType);
    void BindingsChanged();
    // Escape cancels the listening; Tab and Return can never be bound.
    bool CheckBinding(Engine::InputAction& listened, const Engine::BindingSource& binding);
    void SetSelected(bool selected);
    void PointerEnter() { OnHover.Raise(*this); }
    void PointerClick() { OnClick.Raise(*this); }

    // Per tick, after the panel's set has updated: notices the end of a listening.
    void Update();
    void LateUpdate() { HasJustChanged = false; }

private:
    BindingPanel* panel_ = nullptr;
    ScopedSubscription bindingsChanged_;
    ScopedSubscription inputTypeChanged_;
};

}  // namespace Kel
