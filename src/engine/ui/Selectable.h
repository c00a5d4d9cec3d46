// An interface element the player can point at, press and select with keys or a pad. Its state
// (normal, highlighted, pressed, selected, disabled) tints the graphic on its node; the event
// system sets the pointer and selection flags every tick it runs.
#pragma once

#include <array>

#include "engine/Behaviour.h"
#include "engine/Lifetime.h"
#include "engine/ui/MoveDirection.h"
#include "engine/ui/SelectableRef.h"
#include "support/Math.h"

namespace Kel::Engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

    Color For(SelectionState state) const;
};

enum class NavigationMode {
    // Never reached by navigation, and navigation never leaves it.
    None,
    // The nearest selectable in the direction, by screen position.
    Automatic,
    // The neighbours given; a direction without one goes nowhere.
    Explicit,
};

class Selectable : public Behaviour {
public:
    bool interactable = true;
    ColorBlock colors;
    NavigationMode navigation = NavigationMode::Automatic;
    // Takes the mouse and touches only: a pointer clicks it, but it is never selected, so keys
    // and pads neither move to it nor submit it (a match's buttons: the board owns the keys).
    bool pointerOnly = false;

    void SetNeighbour(MoveDirection direction, Selectable* neighbour);
    // Null when none was given or it is gone.
    Selectable* Neighbour(MoveDirection direction) const;

    // Its own flag, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    // Disabled, else pressed (while the pointer that pressed it is still over it), else
    // highlighted (a pointer is over it), else selected, else normal.
    SelectionState State() const;
    bool IsHovered() const { return hovered_; }
    bool IsSelected() const { return selected_; }

    LifetimeWatch Watch() const { return lifetime_.Watch(); }

    // A pointer pressed on it and was released on it.
    virtual void OnPointerClick() {}
    // The submit key or pad button while it is selected.
    virtual void OnSubmit() {}

protected:
    // Shown again: the tint follows the state at once, not at the event system's next run.
    void OnEnable() override;
    // A hidden or disabled element is no longer hovered or pressed.
    void OnDisable() override;

private:
    friend class EventSystem;

    // Gives the state's colour to the graphic on this node.
    void ApplyTint();

    std::array<SelectableRef, MOVE_DIRECTION_COUNT> neighbours_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool selected_ = false;
    Lifetime lifetime_;
};

}  // namespace Kel::Engine
