// Selection states and their tints.
#include "engine/ui/Selectable.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine {

Color ColorBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Normal:
            return normal;
        case SelectionState::Highlighted:
            return highlighted;
        case SelectionState::Pressed:
            return pressed;
        case SelectionState::Selected:
            return selected;
        case SelectionState::Disabled:
            return disabled;
    }
    return normal;
}

void Selectable::SetNeighbour(MoveDirection direction, Selectable* neighbour) {
    // Replaces the earlier neighbour in that direction; null clears it. The direction's value is
    // the array index, so the enum must stay numbered from 0 without gaps.
    neighbours_[static_cast<std::size_t>(direction)] = SelectableRef(neighbour);
}

Selectable* Selectable::Neighbour(MoveDirection direction) const {
    return neighbours_[static_cast<std::size_t>(direction)].Get();
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(node());
}

// The order of the tests is the priority of the states. A press dragged off the element has
// pressed_ without hovered_, so it falls through to selected or normal, and shows as pressed again
// if the pointer returns.
SelectionState Selectable::State() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pressed_ && hovered_) {
        return SelectionState::Pressed;
    }
    if (hovered_) {
        return SelectionState::Highlighted;
    }
    return selected_ ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
    // The flags are cleared before this, because the tint is worked out from them. selected_ is
    // not touched here.
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (auto* graphic = node().GetBehaviour<Graphic>()) {
        graphic->SetStateTint(colors.For(State()));
    }
}

}  // namespace Kel::Engine
