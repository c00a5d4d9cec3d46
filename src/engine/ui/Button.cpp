// Clicking.
#include "engine/ui/Button.h"

namespace Kel::Engine {

// A direct call passes the same IsInteractable gate as a click.
void Button::Click() {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace Kel::Engine
