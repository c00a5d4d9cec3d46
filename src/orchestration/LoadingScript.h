// The scene loader: one load at a time behind a transition screen. It lives in the scene
// "Loading"; its load routine runs on the shared runner, so it outlives the scene that asked for
// the load and the loading scene itself.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/StaticInstance.h"
#include "orchestration/LoadingTransition.h"
#include "orchestration/MatchLevel.h"

namespace Kel {

// What a load asks of the layers around it, found in the running game's services; every call
// does nothing by default, and so does a load without the service.
class LoadingHooks {
public:
    virtual ~LoadingHooks() = default;
    // The music fades out while the next scene loads.
    virtual void FadeOutMusic(float /*seconds*/) {}
    // Input actions are off for the whole load.
    virtual void SetInputEnabled(bool /*enabled*/) {}
    // A fake load keeps the current scene: its players and board backgrounds go still.
    virtual void DeactivateMatch() {}
};

class LoadingScript : public Engine::Behaviour, public Engine::StaticInstance<LoadingScript> {
public:
    static constexpr float FADE_IN_DURATION = 0.75f;
    static constexpr float RETRY_MUSIC_FADE = 0.75f;
    static constexpr float MUSIC_FADE = 1.5f;
    static constexpr float SCENE_SETTLE = 0.25f;
    static constexpr float FAKE_LOAD_HOLD = 2.0f;
    static constexpr float FAKE_LOAD_CALLBACK_DELAY = 3.0f;

    static constexpr std::string_view LOADING_SCENE = "Loading";
    static constexpr std::string_view GAME_SCENE = "Game";
    static constexpr std::string_view TUTORIAL_SCENE = "Tutorial";
    static constexpr std::string_view MENU_SCENE = "MenuMobile";

    using Callback = std::function<void()>;

    // Registers the "Loading" scene: one node holding the loader, to which `present` (when set)
    // adds the pictures of the transition.
    static void RegisterScene(Engine::SceneManager& scenes,
                              std::function<void(LoadingScript&)> present = {});

    // Each returns false, with an error logged, when the request is dropped: a load is running,
    // there is no app, or the scene is not registered.
    static bool LoadScene(std::string scene, bool isRetry);
    static bool LoadSceneLevel(std::shared_ptr<const MatchLevel> level, bool fast);
    // The transition alone, loading nothing; the callback runs 3 s into it.
    static bool FakeLoad(std::shared_ptr<const MatchLevel> level, Callback callback);

    static bool IsActive() { return isActive_; }
    static bool IsGameSceneLoaded() { return isGameSceneLoaded_; }
    // World of the last level the level transition showed; empty when none.
    static const std::string& PreviousWorld() { return previousWorld_; }

    // What the default transition fades: 0 clear, 1 covering the screen.
    float overlayAlpha = 0.0f;

private:
    static bool Refuse();
    static LoadingHooks& Hooks();
    static LoadingTransition& Transition();
    static TransitionContext ChooseTransition(const std::string& scene, const MatchLevel* level,
                                              bool isRetry);
    static Engine::Routine LoadRoutine(std::string scene, std::shared_ptr<const MatchLevel> level,
                                       bool isRetry, Callback callback);
    static Engine::Routine CallLater(float seconds, Callback callback);

    inline static bool isActive_ = false;
    inline static bool isGameSceneLoaded_ = false;
    inline static std::string previousWorld_;
};

}  // namespace Kel
