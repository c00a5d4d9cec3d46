// A selectable that does something: a pointer click or a submit while it is selected raises
// onClick.
#pragma once

#include "engine/ui/Selectable.h"
#include "support/Event.h"

namespace Kel::Engine {

class Button : public Selectable {
public:
    Event<> onClick;

    // Raises onClick when the button is interactable; what pointer and submit do, and what the
    // game calls to press a button by its own controls.
    void Click();

    void OnPointerClick() override { Click(); }
    void OnSubmit() override { Click(); }
};

}  // namespace Kel::Engine
