// Scene loading: requests wait for the end of the tick, additive loads take a few ticks.
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/App.h"
#include "support/Log.h"

namespace Kel::Engine {

// Holds the scene builders and the loaded scenes, and changes the set of loaded scenes at one
// point of the tick. LoadScene and UnloadScene only queue a request; ApplyRequests carries the
// requests out in order and then advances the additive loads. Both kinds of load end in Build,
// which creates the scene and runs its builder. The active scene is a plain pointer into the
// loaded list, so code that removes scenes must also update it.
static constexpr const char* LOG_CONTEXT = "SceneManager";

// The persistent scene is kept out of loaded_, so replacing scenes leaves it alone and GetScene
// does not find it.
SceneManager::SceneManager(App& app)
    : app_(app), persistent_(new Scene(PERSISTENT_SCENE_NAME, &app)) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(std::string name, Builder builder) {
    if (name.empty() || !builder) {
        Log::Error("RegisterScene: a scene needs a name and a builder", LOG_CONTEXT);
        return;
    }
    if (IsRegistered(name)) {
        Log::Warning("RegisterScene: scene '" + name + "' registered again, the new builder wins",
                     LOG_CONTEXT);
    }
    // Build looks the builder up when it runs, so a new builder also serves loads already waiting.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void SceneManager::LoadScene(std::string_view name) {
    if (!IsRegistered(name)) {
        Log::Error("LoadScene: no scene named '" + std::string(name) + "'", LOG_CONTEXT);
        return;
    }
    requests_.push_back({true, std::string(name)});
}

// An unknown name still yields an operation, already done and failed, so callers can poll the
// result without a null check.
std::shared_ptr<SceneManager::LoadOperation> SceneManager::LoadSceneAdditive(
    std::string_view name) {
    auto operation = std::shared_ptr<LoadOperation>(new LoadOperation(std::string(name)));
    if (!IsRegistered(name)) {
        Log::Error("LoadSceneAdditive: no scene named '" + std::string(name) + "'", LOG_CONTEXT);
        operation->done_ = true;
        operation->failed_ = true;
        return operation;
    }
    additiveLoads_.push_back(operation);
    return operation;
}

void SceneManager::UnloadScene(std::string_view name) {
    // A scene whose load is still queued is not in loaded_ yet and is refused here.
    if (GetScene(name) == nullptr) {
        Log::Error("UnloadScene: no loaded scene named '" + std::string(name) + "'", LOG_CONTEXT);
        return;
    }
    requests_.push_back({false, std::string(name)});
}

bool SceneManager::SetActiveScene(std::string_view name) {
    Scene* scene = GetScene(name);
    if (scene == nullptr) {
        Log::Error("SetActiveScene: no loaded scene named '" + std::string(name) + "'",
                   LOG_CONTEXT);
        return false;
    }
    // Takes effect at once, unlike loading and unloading.
    active_ = scene;
    return true;
}

// Names may repeat when a scene is loaded additively twice; the one loaded first is found.
Scene* SceneManager::GetScene(std::string_view name) const {
    const auto it =
        std::ranges::find_if(loaded_, [name](const auto& s) { return s->Name() == name; });
    return it != loaded_.end() ? it->get() : nullptr;
}

void SceneManager::MakePersistent(Node& node) {
    if (node.GetApp() != &app_) {
        Log::Error("MakePersistent: the node belongs to another app", node.Name());
        return;
    }
    node.SetParent(persistent_->Root());  // refuses roots and dying nodes itself
}

void SceneManager::ApplyRequests() {
    // Requests made by the builders below wait for the next tick.
    const std::vector<Request> requests = std::move(requests_);
    requests_.clear();
    // Order matters: with B loaded, LoadScene A followed by UnloadScene B removes B in the first
    // step, and the second only logs a warning.
    for (const Request& request : requests) {
        if (request.replace) {
            // Every scene hears of its end before any is freed.
            for (const auto& scene : loaded_) {
                scene->Root().Retire();
            }
            loaded_.clear();
            active_ = nullptr;  // so the new scene becomes the active one
            Build(request.sceneName);
        } else {
            Unload(request.sceneName);
        }
    }
    // Runs after the requests, so an additive scene that finishes in this tick is added to the
    // replacing scene instead of being cleared with the old ones.
    AdvanceAdditiveLoads();
}

void SceneManager::AdvanceAdditiveLoads() {
    const std::size_t count = additiveLoads_.size();  // loads started by builders begin next tick
    for (std::size_t i = 0; i < count; ++i) {
        // Refers to the operation itself, not to the vector's slot: a builder may start another
        // load and make the vector reallocate.
        LoadOperation& operation = *additiveLoads_[i];
        if (operation.ticks_ < ADDITIVE_LOAD_TICKS) {
            ++operation.ticks_;
            // Grows by equal steps and rests at READY_PROGRESS once the ticks are used up, until
            // activation is allowed.
            operation.progress_ = READY_PROGRESS * static_cast<float>(operation.ticks_) /
                                  static_cast<float>(ADDITIVE_LOAD_TICKS);
        }
        // Can follow in the same tick as the last step above. While activation is held back, the
        // operation stays in the list and is tested again each tick.
        if (operation.ticks_ == ADDITIVE_LOAD_TICKS && operation.allowSceneActivation) {
            operation.failed_ = Build(operation.sceneName_) == nullptr;
            operation.progress_ = 1.0f;
            operation.done_ = true;
        }
    }
    // Removed after the loop so the indices stay valid; a caller's shared pointer keeps the
    // finished operation readable.
    std::erase_if(additiveLoads_, [](const auto& operation) { return operation->done_; });
}

Scene* SceneManager::Build(const std::string& name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("LoadScene: no scene named '" + name + "'", LOG_CONTEXT);
        return nullptr;
    }
    // A copy: the builder may register scenes, even its own name again.
    const Builder builder = it->second;
    // Added before the builder runs, so GetScene can already find the scene from inside it.
    loaded_.push_back(std::unique_ptr<Scene>(new Scene(name, &app_)));
    Scene& scene = *loaded_.back();
    // Holds after a replacing load or when nothing was loaded; an additive load beside an active
    // scene leaves that one active.
    if (active_ == nullptr) {
        active_ = &scene;  // already while its builder runs
    }
    builder(scene);
    return &scene;
}

void SceneManager::Unload(const std::string& name) {
    Scene* scene = GetScene(name);
    if (scene == nullptr) {
        Log::Warning("UnloadScene: scene '" + name + "' was already unloaded", LOG_CONTEXT);
        return;
    }
    scene->Root().Retire();  // while the scene can still be found
    const auto it =
        std::ranges::find_if(loaded_, [scene](const auto& s) { return s.get() == scene; });
    // Keeps the scene alive until the function returns, when neither loaded_ nor active_ refers to
    // it any more.
    const std::unique_ptr<Scene> unloaded = std::move(*it);
    loaded_.erase(it);
    if (active_ == unloaded.get()) {
        // Falls back to the scene that has been loaded longest.
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    }
}

// Retires all scenes, the persistent one included, before freeing any. Afterwards persistent_ is
// null, so MakePersistent must not be called again.
void SceneManager::UnloadAll() {
    for (const auto& scene : loaded_) {
        scene->Root().Retire();
    }
    persistent_->Root().Retire();
    active_ = nullptr;
    loaded_.clear();
    persistent_.reset();
}

}  // namespace Kel::Engine
