// Transition durations, and the plain fade that stands in for the transition art.
#include "orchestration/LoadingTransition.h"

#include <algorithm>

#include "engine/TweenManager.h"
#include "orchestration/LoadingScript.h"

namespace Kel {

float LoadingTransition::ShowDuration(const TransitionContext& context) {
    switch (context.kind) {
        case TransitionKind::Base:
            return BASE_SHOW;
        case TransitionKind::Menu:
            // The logo plays alongside the base show, so the longer of the two counts, and the
            // hold follows: 0.75 + 1 = 1.75 s in full, 0.75 s in the short form.
            return std::max(BASE_SHOW, context.shortForm ? MENU_LOGO_SHORT : MENU_LOGO) +
                   (context.shortForm ? 0.0f : MENU_HOLD);
        case TransitionKind::Game:
            return std::max(BASE_SHOW, GAME_SHIP_IN);
        case TransitionKind::Versus: {
            // Each next picture starts 0.1 s after the one before it.
            const int later = std::max(0, context.playersCount - 1);
            // Two players give 0.75 + 0.2 + 0.1 + 0.42 + 1.21 = 2.68 s, and each further player
            // adds 0.1 s. The clamp above keeps a count of zero from shortening it.
            return BASE_SHOW + VERSUS_PAUSE + VERSUS_STAGGER * static_cast<float>(later) +
                   VERSUS_SLIDE + VERSUS_HOLD;
        }
        case TransitionKind::Level:
            // The same world takes 0.25 + 2 = 2.25 s, a new one 0.9 s.
            return std::max(BASE_SHOW, context.sameWorld ? LEVEL_PLANET_FADE + LEVEL_PLANET_HOLD
                                                         : LEVEL_PLANET_SLIDE);
    }
    return BASE_SHOW;
}

float LoadingTransition::HideDuration(const TransitionContext& context) {
    switch (context.kind) {
        case TransitionKind::Base:
            return BASE_HIDE;
        case TransitionKind::Menu:
            // The logo leaves before the base hide starts, so the times add up: 1.25 s, or 1 s in
            // the short form.
            return (context.shortForm ? MENU_LOGO_SHORT : MENU_LOGO) + BASE_HIDE;
        case TransitionKind::Game:
            return std::max(BASE_HIDE, GAME_SHIP_OUT);
        case TransitionKind::Versus:
            return std::max(BASE_HIDE, VERSUS_FADE);
        case TransitionKind::Level:
            // The ship and the delayed planet fade overlap, and the base hide follows the later
            // one: max(1, 1.15) + 0.75 = 1.9 s.
            return std::max(LEVEL_SHIP_OUT, LEVEL_PLANET_FADE_OUT_DELAY + LEVEL_PLANET_FADE) +
                   BASE_HIDE;
    }
    return BASE_HIDE;
}

// The fade starts from the current overlayAlpha. Its lambdas hold a plain pointer to the script,
// hence the link to the script's node. SetUpdate(true) keeps it on unscaled time, so a paused
// match cannot stall the load that awaits it.
static Engine::TweenHandle Fade(LoadingScript& loading, float to, float duration) {
    LoadingScript* target = &loading;
    return Engine::Tween::To<float>([target] { return target->overlayAlpha; },
                                    [target](float a) { target->overlayAlpha = a; }, to, duration)
        .SetTarget(target)
        .SetLink(loading.node().Watch())
        .SetUpdate(true);
}

Engine::TweenHandle LoadingTransition::Show(LoadingScript& loading,
                                            const TransitionContext& context) {
    return Fade(loading, 1.0f, ShowDuration(context));
}

Engine::TweenHandle LoadingTransition::Hide(LoadingScript& loading,
                                            const TransitionContext& context) {
    return Fade(loading, 0.0f, HideDuration(context));
}

void LoadingTransition::Stop(LoadingScript& loading) {
    // Finds the fades by the address Fade gave to SetTarget; the two must stay the same.
    Engine::TweenManager::Instance().KillTarget(&loading);
}

}  // namespace Kel
