// A piece of logic on a node, called by the app's tick: Start once, then Update and LateUpdate
// every tick while it is enabled and its node is active. It owns its routines, so they stop when
// it is destroyed.
#pragma once

#include <cstddef>

#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

namespace Kel::Engine {

class App;
class Node;

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // The node this behaviour is on; set once it is added, so not yet inside a constructor.
    Node& node() const { return *node_; }

    // Disabling skips Start, Update and LateUpdate and calls OnDisable; routines keep running.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    // Marked by App::Destroy (itself or its node): no more calls or routine steps, freed at the
    // end of the tick.
    bool IsDestroying() const;

    // Runs the routine to its first suspension at once. Refused with a warning while the node is
    // inactive or the behaviour is being destroyed (either stops its routines).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle) { routines_.Stop(handle); }
    void StopAllRoutines() { routines_.StopAll(); }

protected:
    virtual void Start() {}
    // The defaults do nothing and say so, and the app then stops calling them: an override must
    // not call them.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class App;
    friend class Node;

    // Calls OnEnable or OnDisable when being active and enabled changes.
    void RefreshEnabled();
    // OnDisable if it was enabled, OnDestroy, routines stopped. Idempotent.
    void Retire();

    Node* node_ = nullptr;
    // The app calling this behaviour, and where it sits in the app's creation-ordered list.
    App* app_ = nullptr;
    std::size_t appIndex_ = 0;
    RoutineRunner routines_;
    bool enabled_ = true;
    // OnEnable was the last of OnEnable/OnDisable to be called.
    bool live_ = false;
    bool started_ = false;
    // Cleared by the default Update and LateUpdate.
    bool updates_ = true;
    bool lateUpdates_ = true;
    bool destroying_ = false;
    bool retired_ = false;
};

}  // namespace Kel::Engine
