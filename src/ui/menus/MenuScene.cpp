// Building the menu scene.
#include "ui/menus/MenuScene.h"

#include <string>
#include <utility>

#include "orchestration/LoadingScript.h"
#include "ui/menus/MenuScript.h"

namespace Kel {

// Registers a builder under LoadingScript::MENU_SCENE that runs the optional configure on the
// scene root before it creates the menu node; the builder keeps the services and gives MenuScript
// a copy, so it can build the scene again.
void MenuScene::Register(Engine::SceneManager& scenes, Services services) {
    scenes.RegisterScene(std::string(LoadingScript::MENU_SCENE),
                         [services = std::move(services)](Engine::Scene& scene) {
                             Engine::Node& root = scene.Root();
                             if (services.configure) {
                                 services.configure(root);
                             }
                             root.CreateChild("Menu").AddBehaviour<MenuScript>(services);
                         });
}

}  // namespace Kel
