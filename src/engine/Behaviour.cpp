// A behaviour's enable state, its routines and its end.
#include "engine/Behaviour.h"

#include "engine/App.h"
#include "engine/Node.h"
#include "support/Log.h"

namespace Kel::Engine {

// Pairs a behaviour's OnEnable and OnDisable calls and ends it once. RefreshEnabled and Retire
// both go by live_, so a request that changes nothing calls nothing. App::DestroyMarked retires a
// behaviour before freeing it, and the destructor then takes its pointer out of the app's lists.
Behaviour::~Behaviour() {
    if (app_ != nullptr) {
        app_->Unregister(*this);
    }
}

void Behaviour::SetEnabled(bool enabled) {
    enabled_ = enabled;
    RefreshEnabled();
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && node_->IsActiveInHierarchy() && !IsDestroying();
}

bool Behaviour::IsDestroying() const {
    return destroying_ || node_->IsDestroying();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!node_->IsActiveInHierarchy() || IsDestroying()) {
        Log::Warning("StartRoutine: refused, the node is inactive or being destroyed",
                     node_->Name());
        return {};
    }
    return routines_.Start(std::move(routine));
}

void Behaviour::RefreshEnabled() {
    // Enabling a behaviour on an inactive node gives false here, so OnEnable waits.
    const bool live = IsActiveAndEnabled();
    if (live == live_) {
        return;
    }
    live_ = live;  // first, so a callback that toggles the state again is seen as a change
    if (live) {
        OnEnable();
    } else {
        OnDisable();
    }
}

void Behaviour::Retire() {
    if (retired_) {
        return;
    }
    retired_ = true;
    destroying_ = true;
    if (live_) {
        // Cleared first, so a SetEnabled call inside OnDisable finds no change.
        live_ = false;
        OnDisable();
    }
    OnDestroy();
    routines_.StopAll();
}

}  // namespace Kel::Engine
