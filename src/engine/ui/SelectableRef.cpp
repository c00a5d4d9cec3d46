// Watching a selectable's lifetime.
#include "engine/ui/SelectableRef.h"

#include "engine/ui/Selectable.h"

namespace Kel::Engine {

SelectableRef::SelectableRef(Selectable* selectable)
    : selectable_(selectable),
      watch_(selectable != nullptr ? selectable->Watch() : LifetimeWatch()) {}

Selectable* SelectableRef::Get() const {
    // The watch is asked before IsDestroying, which reads the selectable itself: after its
    // destruction the pointer must not be followed.
    if (selectable_ == nullptr || watch_.Expired() || selectable_->IsDestroying()) {
        return nullptr;
    }
    return selectable_;
}

}  // namespace Kel::Engine
