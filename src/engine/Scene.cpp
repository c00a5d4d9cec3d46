// A scene's root and its end.
#include "engine/Scene.h"

namespace Kel::Engine {

Scene::Scene(std::string name, App* app)
    : name_(std::move(name)), app_(app), root_(new Node(name_, nullptr, this)) {}

Scene::~Scene() {
    root_->Retire();
}

}  // namespace Kel::Engine
