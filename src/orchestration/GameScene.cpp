// Building the match scene and opening it from settings.
#include "orchestration/GameScene.h"

#include <string>
#include <utility>

#include "orchestration/LoadingScript.h"
#include "orchestration/MatchHud.h"
#include "powers/PowersData.h"
#include "support/Log.h"

namespace Kel {

// Turns a set of services into a playable match scene, and a settings callback into a request to
// open it. The registered builder keeps its own copy of the services and hands them to Build
// whenever it runs, so the pointers inside must still be valid then. Open and Launch both go
// through Prepare, which puts the new settings in place before the load is asked for.
void GameScene::Register(Engine::SceneManager& scenes, Services services) {
    scenes.RegisterScene(
        std::string(LoadingScript::GAME_SCENE),
        [services = std::move(services)](Engine::Scene& scene) { Build(scene, services); });
}

KelGameScript& GameScene::Build(Engine::Scene& scene, const Services& services) {
    KelGameScript& game = scene.Root().CreateChild("Game").AddBehaviour<KelGameScript>();
    game.display = services.display;
    game.music = services.music;
    game.records = services.records;
    game.blockFactory = services.blockFactory;
    game.audio = services.audio;
    game.effects = services.effects;
    game.viewFactory = services.viewFactory;
    game.node().AddBehaviour<MatchHud>(game);
    game.node().AddBehaviour<PowersData>();
    // Runs last, so the callback finds the services, MatchHud and PowersData in place and may
    // override them.
    if (services.configure) {
        services.configure(game);
    }
    return game;
}

GameSettings* GameScene::Open(Engine::App& app, const std::function<void(GameSettings&)>& fill) {
    GameSettings* settings = Prepare(app, fill);
    if (settings != nullptr) {
        app.Scenes().LoadScene(LoadingScript::GAME_SCENE);
    }
    return settings;
}

GameSettings* GameScene::Launch(Engine::App& app, const std::function<void(GameSettings&)>& fill) {
    GameSettings* settings = Prepare(app, fill);
    if (settings != nullptr &&
        !LoadingScript::LoadScene(std::string(LoadingScript::GAME_SCENE), false)) {
        // Prepare has already replaced the earlier settings by now, so null does not mean that the
        // old request is still there.
        return nullptr;
    }
    return settings;
}

GameSettings* GameScene::Prepare(Engine::App& app, const std::function<void(GameSettings&)>& fill) {
    // Checked before Replace, so that a missing scene leaves the earlier settings untouched.
    if (!app.Scenes().IsRegistered(LoadingScript::GAME_SCENE)) {
        Log::Error("No match scene registered", "GameScene");
        return nullptr;
    }
    return GameSettings::Replace("Game settings", fill);
}

}  // namespace Kel
