// The screens shown while a scene loads: which one a load plays, how long its show and hide
// halves last (these durations pace the load), and the presentation that draws them. Until the
// transition art exists the default presentation is a plain fade of the loading overlay.
#pragma once

#include "engine/Tween.h"

namespace Kel {

class LoadingScript;

enum class TransitionKind {
    Base,
    Menu,
    Game,
    Versus,
    Level,
};

struct TransitionContext {
    TransitionKind kind = TransitionKind::Base;
    // The menu's short form (a retry): the logo moves twice as fast and does not hold.
    bool shortForm = false;
    // Versus: pictures sliding in, one per player.
    int playersCount = 2;
    // Level: the level's world is the one shown last, so the ship does not fly.
    bool sameWorld = false;
};

class LoadingTransition {
public:
    // Base: the overlay fades in over 0.15 s while the mask slides over 0.75 s.
    static constexpr float BASE_SHOW = 0.75f;
    // Base hide: the mask slides out over 0.75 s; the overlay fades out over 0.25 s after 0.5 s.
    static constexpr float BASE_HIDE = 0.75f;
    static constexpr float MENU_LOGO = 0.5f;
    static constexpr float MENU_LOGO_SHORT = 0.25f;
    static constexpr float MENU_HOLD = 1.0f;
    static constexpr float GAME_SHIP_IN = 0.75f;
    static constexpr float GAME_SHIP_OUT = 0.5f;
    static constexpr float VERSUS_PAUSE = 0.2f;
    static constexpr float VERSUS_SLIDE = 0.42f;
    static constexpr float VERSUS_STAGGER = 0.1f;
    static constexpr float VERSUS_HOLD = 1.21f;
    static constexpr float VERSUS_FADE = 0.3f;
    static constexpr float LEVEL_PLANET_FADE = 0.25f;
    static constexpr float LEVEL_PLANET_HOLD = 2.0f;
    static constexpr float LEVEL_PLANET_SLIDE = 0.9f;
    static constexpr float LEVEL_SHIP_OUT = 1.0f;
    static constexpr float LEVEL_PLANET_FADE_OUT_DELAY = 0.9f;

    static float ShowDuration(const TransitionContext& context);
    static float HideDuration(const TransitionContext& context);

    virtual ~LoadingTransition() = default;

    // One sequence each, on unscaled time; an invalid handle when there is nothing to play.
    virtual Engine::TweenHandle Show(LoadingScript& loading, const TransitionContext& context);
    virtual Engine::TweenHandle Hide(LoadingScript& loading, const TransitionContext& context);
    // Stops whatever Show and Hide left running.
    virtual void Stop(LoadingScript& loading);
};

}  // namespace Kel
