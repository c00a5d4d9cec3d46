// Builds scenes by name from registered builders, loads them replacing the others or additively
// over a few ticks, unloads them, picks the active one, and keeps persistent nodes (those that
// survive loads) under a scene of their own. Loads and unloads take effect at the end of the tick.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Scene.h"

namespace Kel::Engine {

class App;

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Ticks an additive load spends before its scene can be activated, and the progress it
    // reports then (it holds there while activation is not allowed).
    static constexpr int ADDITIVE_LOAD_TICKS = 3;
    static constexpr float READY_PROGRESS = 0.9f;
    static constexpr const char* PERSISTENT_SCENE_NAME = "DontDestroyOnLoad";

    // An additive load in progress. Callers keep the shared pointer and poll it once per tick.
    class LoadOperation {
    public:
        const std::string& SceneName() const { return sceneName_; }
        // Rises to READY_PROGRESS over ADDITIVE_LOAD_TICKS ticks, then 1 once the scene is built.
        float Progress() const { return progress_; }
        // The scene is built and loaded, or the load failed.
        bool IsDone() const { return done_; }
        // The scene name was not registered: done at once, nothing loaded.
        bool Failed() const { return failed_; }

        // While false the scene waits at READY_PROGRESS; it is built at the end of the tick in
        // which it is ready and allowed.
        bool allowSceneActivation = true;

    private:
        friend class SceneManager;
        explicit LoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
        std::string sceneName_;
        float progress_ = 0.0f;
        int ticks_ = 0;
        bool done_ = false;
        bool failed_ = false;
    };

    explicit SceneManager(App& app);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // A second registration of a name replaces the first, with a warning.
    void RegisterScene(std::string name, Builder builder);
    bool IsRegistered(std::string_view name) const;

    // Unknown names log an error and change nothing.
    // At the end of the tick: destroys every loaded scene (not the persistent one), then builds
    // this one and makes it active.
    void LoadScene(std::string_view name);
    // Never null; a failed operation for an unknown name. Does not change the active scene.
    std::shared_ptr<LoadOperation> LoadSceneAdditive(std::string_view name);
    // At the end of the tick: destroys the first loaded scene of that name.
    void UnloadScene(std::string_view name);
    // Now; false with an error when no loaded scene has that name.
    bool SetActiveScene(std::string_view name);

    // Where new top-level nodes go; null when no scene is loaded.
    Scene* ActiveScene() const { return active_; }
    // The first loaded scene of that name, or null.
    Scene* GetScene(std::string_view name) const;
    // In load order; the persistent scene is not among them.
    const std::vector<std::unique_ptr<Scene>>& LoadedScenes() const { return loaded_; }
    Scene& PersistentScene() { return *persistent_; }
    const Scene& PersistentScene() const { return *persistent_; }
    // Moves the node under the persistent scene's root (keeping its local transform), where it
    // survives every load. A scene's root, a node of another app or one being destroyed is refused.
    void MakePersistent(Node& node);

private:
    friend class App;

    struct Request {
        bool replace;  // else unload
        std::string sceneName;
    };

    // Tick step 7, after the destruction of marked objects.
    void ApplyRequests();
    void AdvanceAdditiveLoads();
    // Loads the scene on top of the loaded ones, active if no other is; null if its builder is
    // gone.
    Scene* Build(const std::string& name);
    void Unload(const std::string& name);
    // Every scene, persistent one included, told and freed (the app's end).
    void UnloadAll();

    App& app_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
    std::vector<std::shared_ptr<LoadOperation>> additiveLoads_;
};

}  // namespace Kel::Engine
