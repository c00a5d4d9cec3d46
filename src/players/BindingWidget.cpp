// A bindings row: its texts and its listening.
#include "players/BindingWidget.h"

#include "players/BindingPanel.h"
#include "players/ButtonDisplay.h"
#include "players/TextLookup.h"
#include "players/UIControls.h"

namespace Kel {
namespace {

// Speed leaves the switch to reach the final return, which also gives a value outside the enum an
// action.
Engine::InputAction& ActionOf(PlayerActions& actions, BindingWidget::BindingType type) {
    switch (type) {
        case BindingWidget::BindingType::Left:
            return actions.Left;
        case BindingWidget::BindingType::Right:
            return actions.Right;
        case BindingWidget::BindingType::Up:
            return actions.Up;
        case BindingWidget::BindingType::Down:
            return actions.Down;
        case BindingWidget::BindingType::Swap:
            return actions.Action;
        case BindingWidget::BindingType::Power:
            return actions.Power;
        case BindingWidget::BindingType::Speed:
            break;
    }
    return actions.Speed;
}

// The first binding of a type, by its display name on the menus' active controller.
std::string FirstBindingName(const Engine::InputAction& action, Engine::BindingSourceType type) {
    for (const Engine::BindingSource& source : action.Bindings()) {
        if (source.Type() == type) {
            return ButtonDisplay::Name(source, UIControls::ActiveDevice().style);
        }
    }
    // Without a binding of this type the row shows an empty text.
    return {};
}

}  // namespace

// Runs again whenever the panel replaces its set: action points into that set, and assigning the
// subscriptions drops those on the old one.
void BindingWidget::Init(BindingPanel& panel) {
    panel_ = &panel;
    PlayerActions& actions = panel.Actions();
    action = &ActionOf(actions, type);
    bindingsChanged_ = ScopedSubscription(action->OnBindingsChanged, [this] { BindingsChanged(); });
    inputTypeChanged_ = ScopedSubscription(actions.OnLastInputTypeChanged,
                                           [this](Engine::BindingSourceType t) { Refresh(t); });

    Engine::BindingListenOptions& options = action->listenOptions;
    options.includeMouseButtons = false;
    options.includeKeys = true;
    options.includeControllers = true;
    options.maxAllowedBindingsPerType = 1;
    options.allowDuplicateBindingsPerSet = true;
    options.onBindingFound = [this](Engine::InputAction& listened,
                                    const Engine::BindingSource& binding) {
        return CheckBinding(listened, binding);
    };
    SetValue();
}

void BindingWidget::Listen() {
    // One row listens at a time: the check covers the whole panel, this row included, and a
    // refused call changes nothing.
    if (panel_ == nullptr || panel_->IsRemapping()) {
        return;
    }
    IsRemapping = true;
    activePanel = true;
    panel_->Actions().ListenForBinding(*action);
    SetValue();
}

void BindingWidget::SetValue() {
    label = TextLookup::Get(key);
    if (type == BindingType::Speed) {
        // Speed also serves as Back in the menus.
        label += " / " + TextLookup::Get("back");
    }
    binding1 = FirstBindingName(*action, Engine::BindingSourceType::Keyboard);
    binding2 = FirstBindingName(*action, Engine::BindingSourceType::Gamepad);
}

// The type passed in is unused, since SetValue asks UIControls for the active device's style
// itself.
void BindingWidget::Refresh(Engine::BindingSourceType) {
    SetValue();
}

void BindingWidget::BindingsChanged() {
    SetValue();
}

bool BindingWidget::CheckBinding(Engine::InputAction&, const Engine::BindingSource& binding) {
    // A source that is no key gives an empty optional, which differs from every key below and so
    // is accepted.
    const std::optional<Engine::Key> pressed = binding.AsKey();
    if (pressed == Engine::Key::Escape) {
        // IsRemapping stays true here; Update then sees that this action no longer listens and
        // finishes the row as it does after a binding.
        panel_->Actions().StopListening();
        OnCancel.Raise(*this);
        return false;
    }
    return pressed != Engine::Key::Tab && pressed != Engine::Key::Return;
}

void BindingWidget::SetSelected(bool selected) {
    selectedPanel = selected;
}

void BindingWidget::Update() {
    if (panel_ == nullptr) {
        return;
    }
    PlayerActions& actions = panel_->Actions();
    const bool listening = actions.ListeningAction() == action;
    // Equal flags mean idle or still listening. True against false means the listening has ended,
    // by a new binding or by Escape, and both take the same path below.
    if (IsRemapping == listening) {
        return;
    }
    IsRemapping = false;
    // Makes the panel's CanExit() false until LateUpdate, so outside a chain navigation skips the
    // rest of this tick.
    HasJustChanged = true;
    activePanel = false;
    actions.StopListening();
    PlayerActions::SaveBindings(actions);
    UIControls::Reload();
    SetValue();
}

}  // namespace Kel
