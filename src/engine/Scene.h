// A scene: a named root node and everything under it, built by a registered builder function.
// Destroying a scene tells all its behaviours (OnDisable, OnDestroy) before freeing them.
#pragma once

#include <memory>
#include <string>

#include "engine/Node.h"

namespace Kel::Engine {

class App;

class Scene {
public:
    // A scene of no app: a plain tree whose behaviours are never called. An app's scenes come
    // from its SceneManager.
    explicit Scene(std::string name) : Scene(std::move(name), nullptr) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    App* GetApp() const { return app_; }

private:
    friend class SceneManager;
    Scene(std::string name, App* app);

    std::string name_;
    App* app_;
    std::unique_ptr<Node> root_;
};

}  // namespace Kel::Engine
