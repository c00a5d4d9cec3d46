// The tick and the run loops.
#include "engine/App.h"

#include <algorithm>
#include <cmath>

#include "engine/RoutineScheduler.h"
#include "engine/TweenManager.h"
#include "support/Log.h"

namespace Kel::Engine {

// Drives the simulation in whole ticks and keeps the list of behaviours they call. A tick moves
// the clock, takes input, runs the behaviours, routines and tweens, draws if asked, and only then
// frees what was marked and applies scene requests. Destroy merely marks, and a freed behaviour
// leaves a null in its slot until the compaction that closes the tick, so the steps can walk by
// index while callbacks add and remove. Searches and quitting go through the app built last.
static constexpr const char* LOG_CONTEXT = "App";
static App* current = nullptr;

App::App() : App(nullBackend_) {}

App::App(Backend& backend) : backend_(&backend), scenes_(*this) {
    if (current != nullptr) {
        Log::Warning("A second app replaces the current one", LOG_CONTEXT);
    }
    current = this;
    Time::Reset();
}

App::~App() {
    // Scenes go while this app can still be the current one, so OnDisable and OnDestroy can reach
    // its services and searches.
    scenes_.UnloadAll();
    if (current == this) {
        current = nullptr;
    }
}

App* App::Current() {
    return current;
}

Services* App::CurrentServices() {
    return current != nullptr ? &current->services_ : nullptr;
}

void App::Tick() {
    RunTick(true);
}

void App::RunTicks(int count) {
    for (int i = 0; i < count && KeepRunning(); ++i) {
        RunTick(true);
    }
}

// The condition is asked once more on return, so it should not change anything itself. With
// maxTicks 2 and a condition that stays false, it is called three times.
bool App::RunUntil(const std::function<bool()>& done, int maxTicks) {
    for (int i = 0; i < maxTicks && KeepRunning() && !done(); ++i) {
        RunTick(true);
    }
    return done();
}

void App::RunWindowed() {
    // Real time owed to the simulation, never more than the catch-up allows. The tolerance keeps
    // a clock that moves exactly one tick per pass (in floating point) at one tick per pass.
    constexpr double MAX_OWED = MAX_CATCH_UP_TICKS * TICK_SECONDS;
    constexpr double TOLERANCE = 1e-9;
    double previous = backend_->NowSeconds();
    double owed = TICK_SECONDS;  // the first tick runs at once
    while (KeepRunning()) {
        // Whole ticks owed. After a pass of 0.040 s with nothing left over, 0.040 * 60 = 2.4 gives
        // two ticks, and about 0.0067 s stays owed for the next pass.
        const int due = static_cast<int>((owed + TOLERANCE) / TICK_SECONDS);
        if (due == 0) {
            // The clock is read again below, so the time really slept is what counts; a sleep that
            // ends early just leads to another short pass.
            backend_->Sleep(TICK_SECONDS - owed);
        }
        for (int i = 0; i < due && KeepRunning(); ++i) {
            // Only the last tick due draws, so a quit in the middle of a catch-up ends without a
            // picture.
            RunTick(i == due - 1);
        }
        // The tolerance can leave this a hair below zero; the next clock reading makes up for it.
        owed -= due * TICK_SECONDS;
        const double now = backend_->NowSeconds();
        // A clock that steps back counts as no time passed. A stall of half a second is cut to
        // 0.05 s, three ticks, and the rest is dropped.
        owed = std::min(owed + std::max(now - previous, 0.0), MAX_OWED);
        previous = now;
    }
}

// The back end's request is latched: once seen, the answer stays false even if the back end stops
// reporting it.
bool App::KeepRunning() {
    if (!quitting_ && backend_->QuitRequested()) {
        quitting_ = true;
    }
    return !quitting_;
}

void App::Quit() {
    if (current != nullptr) {
        current->quitting_ = true;
    }
}

bool App::IsQuitting() {
    return current != nullptr && current->quitting_;
}

void App::SetTimeScale(float scale) {
    // NaN is not less than zero, so the comparison alone would let it through.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("SetTimeScale: refused " + ToText(scale), LOG_CONTEXT);
        return;
    }
    Time::Current().timeScale = scale;
}

void App::RunTick(bool render) {
    Time& time = Time::Current();
    time.Advance();
    backend_->PollInput();
    // Starting comes before updating, so a behaviour gets its first Update in the same tick as its
    // Start.
    StartBehaviours();
    UpdateBehaviours();
    RoutineScheduler::Instance().Update(time);
    TweenManager::Instance().Update(time);
    LateUpdateBehaviours();
    if (render) {
        backend_->Render(*this);
        backend_->Present();
    }
    RoutineScheduler::Instance().EndOfFrame();
    // Runs after the end-of-frame routines, so what they mark still goes in this tick. Compaction
    // must stay last, outside the index loops, because it moves behaviours to other slots.
    DestroyMarked();
    scenes_.ApplyRequests();
    CompactBehaviours();
}

// Behaviours added during a step are past `count`: they wait for the next tick. Freed ones leave a
// null, so indices stay valid whatever a callback adds or destroys.
void App::StartBehaviours() {
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = unstarted_[i];
        if (behaviour != nullptr && !behaviour->started_ && IsTicking(*behaviour)) {
            // Set before the call, so nothing here touches the behaviour afterwards, should Start
            // free it.
            behaviour->started_ = true;
            behaviour->Start();
        }
    }
    // Behaviours that were inactive or disabled stay in the list and are tried again next tick.
    std::erase_if(unstarted_, [](const Behaviour* b) { return b == nullptr || b->started_; });
}

void App::UpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((calls_[i] & CALLS_UPDATE) == 0) {
            continue;
        }
        Behaviour* behaviour = behaviours_[i];
        if (behaviour != nullptr && behaviour->started_ && IsTicking(*behaviour)) {
            behaviour->Update();
            // Still there (not freed by its own call) and without an Update of its own.
            if (behaviours_[i] == behaviour && !behaviour->updates_) {
                // Clears one bit only: 3 becomes 2, so later ticks skip this Update without
                // reading the object, while LateUpdate is still called. Nothing sets the bit
                // again.
                calls_[i] &= static_cast<std::uint8_t>(~CALLS_UPDATE);
            }
        }
    }
}

void App::LateUpdateBehaviours() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if ((calls_[i] & CALLS_LATE_UPDATE) == 0) {
            continue;
        }
        Behaviour* behaviour = behaviours_[i];
        if (behaviour != nullptr && behaviour->started_ && IsTicking(*behaviour)) {
            behaviour->LateUpdate();
            if (behaviours_[i] == behaviour && !behaviour->lateUpdates_) {
                calls_[i] &= static_cast<std::uint8_t>(~CALLS_LATE_UPDATE);
            }
        }
    }
}

void App::Destroy(Node& node) {
    App* app = node.GetApp();
    if (app == nullptr) {
        Log::Warning("Destroy: the node is in no app's scene", node.Name());
        return;
    }
    if (node.Parent() == nullptr) {
        Log::Warning("Destroy: a scene's root goes with its scene (UnloadScene)", node.Name());
        return;
    }
    // Marking a node twice has no further effect.
    if (!node.destroying_) {
        node.MarkDestroying();
        app->destroyMarked_ = true;
    }
}

void App::Destroy(Behaviour& behaviour) {
    if (behaviour.app_ == nullptr) {
        Log::Warning("Destroy: the behaviour is in no app's scene", behaviour.node().Name());
        return;
    }
    if (!behaviour.destroying_) {
        behaviour.destroying_ = true;
        // Routines stop at once, while OnDisable and OnDestroy wait for the end of the tick.
        behaviour.StopAllRoutines();
        behaviour.app_->destroyMarked_ = true;
    }
}

void App::MakePersistent(Node& node) {
    App* app = node.GetApp();
    if (app == nullptr) {
        Log::Warning("MakePersistent: the node is in no app's scene", node.Name());
        return;
    }
    app->scenes_.MakePersistent(node);
}

// The search does not go below a marked node. If a node and its child are both marked, only the
// node is listed, so the child is not freed a second time through a dangling pointer.
void App::CollectMarked(Node& node, std::vector<Node*>& marked) {
    for (const auto& child : node.children_) {
        if (child->destroying_) {
            marked.push_back(child.get());  // its subtree goes with it
        } else {
            CollectMarked(*child, marked);
        }
    }
}

// Two phases: every marked object hears of its end, then all are freed. Objects marked by those
// callbacks go at the end of the next tick.
void App::DestroyMarked() {
    if (!destroyMarked_) {
        return;
    }
    // Cleared before the callbacks run, so a Destroy inside them sets it again for the next tick.
    destroyMarked_ = false;
    std::vector<Node*> nodes;
    for (const auto& scene : scenes_.LoadedScenes()) {
        CollectMarked(scene->Root(), nodes);
    }
    CollectMarked(scenes_.PersistentScene().Root(), nodes);
    std::vector<Behaviour*> lone;
    for (Behaviour* behaviour : behaviours_) {
        // A behaviour on a marked node is left out, as it is freed along with that node.
        if (behaviour != nullptr && behaviour->destroying_ && !behaviour->node_->destroying_) {
            lone.push_back(behaviour);
        }
    }

    for (Node* node : nodes) {
        node->Retire();
    }
    for (Behaviour* behaviour : lone) {
        behaviour->Retire();
    }
    // The lone behaviours' nodes are not among the nodes: they were not marked when collected, and
    // a node cannot move into a marked subtree.
    for (Behaviour* behaviour : lone) {
        behaviour->node_->RemoveBehaviour(*behaviour);
    }
    for (Node* node : nodes) {
        node->parent_->RemoveChild(*node);
    }
}

// The behaviour must be fully constructed by now, because isA asks its dynamic type. Appending to
// each list keeps creation order.
void App::Register(Behaviour& behaviour) {
    behaviour.app_ = this;
    behaviour.appIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    calls_.push_back(CALLS_UPDATE | CALLS_LATE_UPDATE);
    unstarted_.push_back(&behaviour);
    for (auto& [type, index] : byType_) {
        if (index.isA(behaviour)) {
            index.behaviours.push_back(&behaviour);
        }
    }
}

// Called from the behaviour's destructor, when its type can no longer be asked.
void App::Unregister(Behaviour& behaviour) {
    // The slot is emptied, not erased, since a step may be walking the list and the later
    // behaviours rely on their appIndex_.
    behaviours_[behaviour.appIndex_] = nullptr;
    behavioursFreed_ = true;
    std::ranges::replace(unstarted_, &behaviour, nullptr);
    for (auto& [type, index] : byType_) {
        std::erase(index.behaviours, &behaviour);
    }
}

// Closes the gaps without changing the order. From [A, null, C], C moves to slot 1 together with
// its call bits and its appIndex_ becomes 1; with a stale index, its Unregister would empty the
// wrong slot.
void App::CompactBehaviours() {
    if (!behavioursFreed_) {
        return;
    }
    behavioursFreed_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        if (behaviours_[i] != nullptr) {
            behaviours_[kept] = behaviours_[i];
            calls_[kept] = calls_[i];
            behaviours_[kept]->appIndex_ = kept;
            ++kept;
        }
    }
    behaviours_.resize(kept);
    calls_.resize(kept);
}

// The first search for a type tests every behaviour; later ones return the list that Register and
// Unregister maintain. The reference is to that live list, so no behaviour may be created or freed
// while a caller walks it.
const std::vector<Behaviour*>& App::BehavioursOfType(std::type_index type,
                                                     bool (*isA)(Behaviour&)) {
    static const std::vector<Behaviour*> none;
    if (current == nullptr) {
        return none;
    }
    const auto [found, added] = current->byType_.try_emplace(type);
    TypeIndex& index = found->second;
    if (added) {
        index.isA = isA;
        for (Behaviour* behaviour : current->behaviours_) {
            if (behaviour != nullptr && isA(*behaviour)) {
                index.behaviours.push_back(behaviour);
            }
        }
    }
    return index.behaviours;
}

bool App::IsFindable(const Behaviour& behaviour, bool includeInactive) {
    return !behaviour.IsDestroying() && (includeInactive || behaviour.IsActiveAndEnabled());
}

}  // namespace Kel::Engine
