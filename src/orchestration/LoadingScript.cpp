// The load routine: transition in, swap the scenes, transition out, one load at a time.
#include "orchestration/LoadingScript.h"

#include <utility>

#include "engine/App.h"
#include "engine/RoutineRunner.h"
#include "engine/TweenManager.h"
#include "orchestration/GameSettings.h"
#include "support/Log.h"

namespace Kel {

static constexpr const char* LOG_CONTEXT = "LoadingScript";

void LoadingScript::RegisterScene(Engine::SceneManager& scenes,
                                  std::function<void(LoadingScript&)> present) {
    scenes.RegisterScene(
        std::string(LOADING_SCENE), [present = std::move(present)](Engine::Scene& scene) {
            auto& loading = scene.Root().CreateChild("Loading").AddBehaviour<LoadingScript>();
            if (present) {
                present(loading);
            }
        });
}

bool LoadingScript::Refuse() {
    if (isActive_) {
        Log::Error("Loading scene is already active!", LOG_CONTEXT);
        return true;
    }
    if (Engine::App::Current() == nullptr) {
        Log::Error("Loading needs a running app", LOG_CONTEXT);
        return true;
    }
    return false;
}

// A request for a scene that cannot be built would leave the player on an empty screen: it is
// refused before anything is torn down.
static bool IsLoadable(const std::string& scene) {
    const Engine::SceneManager& scenes = Engine::App::Current()->Scenes();
    if (!scenes.IsRegistered(LoadingScript::LOADING_SCENE) || !scenes.IsRegistered(scene)) {
        Log::Error("Cannot load scene '" + scene + "': it or the loading scene is unknown",
                   LOG_CONTEXT);
        return false;
    }
    return true;
}

bool LoadingScript::LoadScene(std::string scene, bool isRetry) {
    if (Refuse() || !IsLoadable(scene)) {
        return false;
    }
    previousWorld_.clear();
    Hooks().FadeOutMusic(isRetry ? RETRY_MUSIC_FADE : MUSIC_FADE);
    Engine::RoutineRunner::Shared().Start(LoadRoutine(std::move(scene), nullptr, isRetry, {}));
    return true;
}

bool LoadingScript::LoadSceneLevel(std::shared_ptr<const MatchLevel> level, bool fast) {
    if (Refuse() || !IsLoadable(std::string(GAME_SCENE))) {
        return false;
    }
    Hooks().FadeOutMusic(fast ? RETRY_MUSIC_FADE : MUSIC_FADE);
    Engine::RoutineRunner::Shared().Start(
        LoadRoutine(std::string(GAME_SCENE), std::move(level), fast, {}));
    return true;
}

bool LoadingScript::FakeLoad(std::shared_ptr<const MatchLevel> level, Callback callback) {
    if (Refuse() || !IsLoadable(std::string(LOADING_SCENE))) {
        return false;
    }
    Hooks().FadeOutMusic(MUSIC_FADE);
    Engine::RoutineRunner::Shared().Start(
        LoadRoutine({}, std::move(level), false, std::move(callback)));
    return true;
}

LoadingHooks& LoadingScript::Hooks() {
    static LoadingHooks none;
    LoadingHooks* hooks = Engine::App::Service<LoadingHooks>();
    return hooks != nullptr ? *hooks : none;
}

LoadingTransition& LoadingScript::Transition() {
    static LoadingTransition fade;
    LoadingTransition* transition = Engine::App::Service<LoadingTransition>();
    return transition != nullptr ? *transition : fade;
}

TransitionContext LoadingScript::ChooseTransition(const std::string& scene, const MatchLevel* level,
                                                  bool isRetry) {
    TransitionContext context;
    if (isRetry) {
        context.kind = TransitionKind::Menu;
        context.shortForm = true;
    } else if (level != nullptr) {
        context.kind = TransitionKind::Level;
        context.sameWorld = level->World() == previousWorld_;
        previousWorld_ = level->World();
    } else if (scene == GAME_SCENE) {
        const GameSettings* settings = GameSettings::Find();
        if (settings != nullptr && settings->gameMode == GameMode::Versus) {
            context.kind = TransitionKind::Versus;
            context.playersCount = static_cast<int>(settings->players.size());
        } else {
            context.kind = TransitionKind::Game;
        }
    } else if (scene == TUTORIAL_SCENE) {
        context.kind = TransitionKind::Game;
    } else if (scene == MENU_SCENE) {
        context.kind = TransitionKind::Menu;
    }
    return context;
}

Engine::Routine LoadingScript::CallLater(float seconds, Callback callback) {
    co_await Engine::WaitRealtime(seconds);
    if (callback) {
        callback();
    }
}

namespace {

// Fetched after every wait rather than kept: the routine never holds on to the app across ticks.
Engine::SceneManager& Scenes() {
    return Engine::App::Current()->Scenes();
}

// Ends the load however its routine ends, so a load stopped half-way (its app gone) never
// blocks the next one or leaves input off. The hooks are looked up at each end: those of the
// load's start may be gone with their app.
struct ActiveLoad {
    using Hooks = LoadingHooks& (*)();
    ActiveLoad(bool& active, Hooks hooks) : active_(active), hooks_(hooks) {
        active_ = true;
        hooks_().SetInputEnabled(false);
    }
    ~ActiveLoad() { End(); }
    void End() {
        if (active_) {
            active_ = false;
            hooks_().SetInputEnabled(true);
        }
    }
    ActiveLoad(const ActiveLoad&) = delete;
    ActiveLoad& operator=(const ActiveLoad&) = delete;

    bool& active_;
    Hooks hooks_;
};

}  // namespace

// Timers here run on unscaled time: a load started from a paused or slowed match must not stall.
Engine::Routine LoadingScript::LoadRoutine(std::string scene,
                                           std::shared_ptr<const MatchLevel> level, bool isRetry,
                                           Callback callback) {
    const bool fake = scene.empty();
    ActiveLoad active(isActive_, &Hooks);
    isGameSceneLoaded_ = false;
    Log::Info(fake ? std::string("LOADING fake")
                   : "LOADING scene=" + scene + " level=" + (level ? level->Name() : ""),
              LOG_CONTEXT);
    co_await Engine::EndOfFrame();

    // Kept at function scope and seen by the predicates through a plain pointer: a shared pointer
    // copied into an awaited predicate in a nested block was released twice (GCC 12, caught by
    // AddressSanitizer).
    std::shared_ptr<Engine::SceneManager::LoadOperation> operation;
    Engine::TweenManager::Instance().KillAll();
    if (GameSettings* settings = GameSettings::Find()) {
        settings->SetIsRetry(isRetry);
    }
    if (fake) {
        // An additive load takes a few ticks to build.
        operation = Scenes().LoadSceneAdditive(LOADING_SCENE);
        co_await Engine::WaitUntil([op = operation.get()] { return op->IsDone(); });
    } else {
        Scenes().LoadScene(LOADING_SCENE);
        co_await Engine::NextFrame();
    }

    LoadingScript* loading = Instance();
    if (loading == nullptr) {
        Log::Error("Loading scene failed!", LOG_CONTEXT);
    }
    const TransitionContext transition = ChooseTransition(scene, level.get(), isRetry);
    Engine::TweenHandle show;
    if (loading != nullptr) {
        show = Transition().Show(*loading, transition);
    }
    co_await Engine::WaitRealtime(FADE_IN_DURATION);

    if (!fake) {
        operation = Scenes().LoadSceneAdditive(scene);
        if (!show.IsValid()) {
            Log::Error("No tween in loading? ", LOG_CONTEXT);
        }
        co_await show;
        co_await Engine::WaitUntil([op = operation.get()] { return op->IsDone(); });
        Scenes().SetActiveScene(scene);
        co_await Engine::WaitRealtime(SCENE_SETTLE);
    } else {
        Hooks().DeactivateMatch();
        Engine::RoutineRunner::Shared().Start(CallLater(FAKE_LOAD_CALLBACK_DELAY, callback));
        co_await Engine::WaitRealtime(FAKE_LOAD_HOLD);
        co_await show;
        co_await Engine::WaitRealtime(SCENE_SETTLE);
    }

    isGameSceneLoaded_ = true;
    loading = Instance();
    if (loading != nullptr) {
        co_await Transition().Hide(*loading, transition);
        Transition().Stop(*loading);
    }
    co_await Engine::EndOfFrame();

    if (Scenes().GetScene(LOADING_SCENE) != nullptr) {
        Scenes().UnloadScene(LOADING_SCENE);
    }
    active.End();
    if (!fake && callback) {
        callback();
    }
}

}  // namespace Kel
