// The match scene "Game" without menus: the builder that puts a match controller in it with the
// services it is handed (and beside it the controllers' link to the match, MatchHud), and a way
// to open a match straight from its settings. The game's scene
// registration, the command-line runs and the tests all go through it.
#pragma once

#include <functional>

#include "engine/App.h"
#include "orchestration/GameSettings.h"
#include "orchestration/KelGameScript.h"

namespace Kel {

class GameScene {
public:
    // What each new controller is given before its first tick. Pointers are not owned and must
    // outlive the scene; null ones do nothing.
    struct Services {
        MatchDisplay* display = nullptr;
        MatchMusic* music = nullptr;
        MatchRecords* records = nullptr;
        IBlockFactory* blockFactory = nullptr;
        MatchAudio* audio = nullptr;
        MatchEffects* effects = nullptr;
        GridScript::ViewFactory viewFactory;
        // Last: subscribe to the controller's events, change anything else.
        std::function<void(KelGameScript&)> configure;
    };

    static void Register(Engine::SceneManager& scenes, Services services);
    // What "Game" holds, built into `scene`: its match controller, with the services given.
    // Other match scenes (the tutorial's) start from it.
    static KelGameScript& Build(Engine::Scene& scene, const Services& services);

    // Replaces any earlier settings by fresh ones filled by `fill`, then loads "Game" directly
    // (no transition) at the end of the tick. Null without an app or a registered "Game" scene.
    static GameSettings* Open(Engine::App& app, const std::function<void(GameSettings&)>& fill);
    // The same through the loading scene, as the game opens a match: the music fades, input is
    // off and the transition is drawn while "Game" loads.
    static GameSettings* Launch(Engine::App& app, const std::function<void(GameSettings&)>& fill);

private:
    static GameSettings* Prepare(Engine::App& app, const std::function<void(GameSettings&)>& fill);
};

}  // namespace Kel
