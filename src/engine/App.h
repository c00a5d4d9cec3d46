// The app: its scenes, its behaviours in creation order, and the fixed tick of 1/60 s that calls
// them. It runs windowed (real time decides only how many ticks are due) or headless (ticks as
// fast as possible); either way the simulation advances in whole ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Backend.h"
#include "engine/Behaviour.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/Services.h"

namespace Kel::Engine {

class App {
public:
    // Most ticks the windowed loop runs to catch up before it drops the time it still owes (the
    // game then runs slower instead of falling further behind).
    static constexpr int MAX_CATCH_UP_TICKS = 3;

    // Without a back end: a NullBackend (no window, no input).
    App();
    explicit App(Backend& backend);
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    // Destroys every scene, telling its behaviours (OnDisable, OnDestroy).
    ~App();

    // The app created last and not yet destroyed; null when there is none. The clock
    // (Time::Current()) starts again at frame 0 with each new app.
    static App* Current();

    SceneManager& Scenes() { return scenes_; }
    const SceneManager& Scenes() const { return scenes_; }
    Backend& GetBackend() const { return *backend_; }
    // The running game's services (see Services.h); they outlive every scene of the app.
    Services& GetServices() { return services_; }
    const Services& GetServices() const { return services_; }
    // The current app's service added under T; null without an app or such a service. This is
    // how scenes, behaviours and the game's static fronts reach a service.
    template <class T>
    static T* Service() {
        return CurrentServices() != nullptr ? CurrentServices()->Find<T>() : nullptr;
    }

    // One tick, rendered.
    void Tick();
    // Ticks back to back, rendered, until count or a quit.
    void RunTicks(int count);
    // Ticks until done() holds (tested before each tick), at most maxTicks, stopping at a quit.
    // Returns whether done() holds.
    bool RunUntil(const std::function<bool()>& done, int maxTicks);
    // Paces the ticks by the back end's clock until a quit; only the last tick of a catch-up
    // renders.
    void RunWindowed();

    // Behaviour::IsActiveAndEnabled, read in place: the tick asks it of every behaviour at each
    // step, and so may a behaviour that updates many others.
    static bool IsTicking(const Behaviour& behaviour) {
        const Node& node = *behaviour.node_;
        return behaviour.enabled_ && !behaviour.destroying_ && node.activeInHierarchy_ &&
               !node.destroying_;
    }

    // Ends the run loop of the current app after the tick under way; no run starts again.
    static void Quit();
    static bool IsQuitting();
    // Scales Time::deltaTime and Time::time; 0 pauses scaled timers. Negative or not finite
    // values are refused with a warning.
    static void SetTimeScale(float scale);

    // Marks the node and its subtree; at the end of the tick its behaviours hear OnDisable and
    // OnDestroy (parents before children), their routines stop, its lifetime ends, and it is freed.
    // A scene's root goes only with its scene (UnloadScene).
    static void Destroy(Node& node);
    // The same for one behaviour.
    static void Destroy(Behaviour& behaviour);
    // See SceneManager::MakePersistent.
    static void MakePersistent(Node& node);

    // Behaviours of the current app's scenes, persistent one included, in creation order.
    // Inactive or disabled ones only when asked; those being destroyed never.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (Behaviour* behaviour : BehavioursOfType(typeid(T), &IsA<T>)) {
            if (IsFindable(*behaviour, includeInactive)) {
                return dynamic_cast<T*>(behaviour);
            }
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Behaviour* behaviour : BehavioursOfType(typeid(T), &IsA<T>)) {
            if (IsFindable(*behaviour, includeInactive)) {
                found.push_back(dynamic_cast<T*>(behaviour));
            }
        }
        return found;
    }

private:
    friend class Behaviour;
    friend class Node;

    void RunTick(bool render);
    // False once the app or its back end asked to quit.
    bool KeepRunning();
    void StartBehaviours();
    void UpdateBehaviours();
    void LateUpdateBehaviours();
    void DestroyMarked();
    void CollectMarked(Node& node, std::vector<Node*>& marked);

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void CompactBehaviours();

    template <class T>
    static bool IsA(Behaviour& behaviour) {
        return dynamic_cast<T*>(&behaviour) != nullptr;
    }
    // The current app's behaviours for which isA holds, in creation order (none without an app).
    static const std::vector<Behaviour*>& BehavioursOfType(std::type_index type,
                                                           bool (*isA)(Behaviour&));
    static bool IsFindable(const Behaviour& behaviour, bool includeInactive);
    static Services* CurrentServices();

    // The behaviours of each type searched for so far, kept up to date as behaviours come and go:
    // the interface looks for its canvases every tick, and casting every behaviour of the app each
    // time took a third of a headless match.
    struct TypeIndex {
        bool (*isA)(Behaviour&) = nullptr;
        std::vector<Behaviour*> behaviours;  // in creation order
    };

    NullBackend nullBackend_;
    Backend* backend_;
    // Every behaviour of this app's scenes, in creation order; freed ones leave a null until the
    // end of the tick.
    std::vector<Behaviour*> behaviours_;
    // Which of the two updates each of them still wants, by the same index: the steps read these
    // bytes rather than every behaviour, many of which have no Update or LateUpdate of their own.
    static constexpr std::uint8_t CALLS_UPDATE = 1, CALLS_LATE_UPDATE = 2;
    std::vector<std::uint8_t> calls_;
    // Those of them not started yet, in the same order (a freed one leaves a null until the next
    // start step), so the start step need not look at every behaviour of the app.
    std::vector<Behaviour*> unstarted_;
    std::unordered_map<std::type_index, TypeIndex> byType_;
    bool behavioursFreed_ = false;
    bool destroyMarked_ = false;
    bool quitting_ = false;
    Services services_;
    // Last, so the scenes go first while the rest (the services too) is still there.
    SceneManager scenes_;
};

}  // namespace Kel::Engine
