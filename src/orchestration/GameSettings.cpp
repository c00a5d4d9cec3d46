// Creating, finding and defaulting the match request.
#include "orchestration/GameSettings.h"

#include <utility>

#include "engine/App.h"
#include "engine/Node.h"
#include "support/Log.h"

namespace Kel {

// Keeps the match request as a behaviour on a node of the persistent scene, so that loading
// another scene does not take it away. A new request goes through Replace, which drops the old
// ones first, creates a fresh one, lets the caller fill it and only then numbers the players.
GameSettings* GameSettings::Create(std::string name) {
    Engine::App* app = Engine::App::Current();
    if (app == nullptr) {
        Log::Error("Game settings need a running app", name);
        return nullptr;
    }
    // Made among the persistent objects at once: it survives every load from its creation.
    Engine::Node& node = app->Scenes().PersistentScene().Root().CreateChild(std::move(name));
    return &node.AddBehaviour<GameSettings>();
}

GameSettings* GameSettings::Replace(std::string name,
                                    const std::function<void(GameSettings&)>& fill) {
    DestroyAll();
    GameSettings* settings = Create(std::move(name));
    if (settings == nullptr) {
        return nullptr;
    }
    if (fill) {
        fill(*settings);
    }
    // Runs after fill, so an index set by the callback is overwritten: three players get 0, 1 and
    // 2 whatever it wrote.
    for (std::size_t i = 0; i < settings->players.size(); ++i) {
        settings->players[i].index = static_cast<std::int32_t>(i);
    }
    return settings;
}

void GameSettings::DestroyAll() {
    for (GameSettings* old : Engine::App::FindObjectsOfType<GameSettings>(true)) {
        // The whole node goes, not just the behaviour, since Create made it to hold the settings.
        Engine::App::Destroy(old->node());
    }
}

GameSettings* GameSettings::Find() {
    return Engine::App::FindObjectOfType<GameSettings>(true);
}

void GameSettings::SetDefault() {
    gameMode = GameMode::ScoreAttack;
    players = {Player::GetLocal(GridSettings(1), PowerType::None)};
}

bool GameSettings::IsRetry() {
    const bool retry = isRetry_;
    isRetry_ = false;
    return retry;
}

}  // namespace Kel
