// Fades of the interface, dying with the faded object's node: a graphic's alpha, and a canvas
// group's. They run on the match's scaled time unless asked for real time, as menus that go on
// whatever the time scale are.
#pragma once

#include "engine/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine::UITweens {

enum class Clock { Scaled, Real };

inline Tween Fade(Graphic& graphic, float alpha, float duration, Clock clock = Clock::Scaled) {
    Graphic* g = &graphic;
    Tween tween = NodeTweens::Float(
        graphic.node(), [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha,
        duration);
    tween.SetUpdate(clock == Clock::Real);
    return tween;
}

inline Tween Fade(CanvasGroup& group, float alpha, float duration, Clock clock = Clock::Scaled) {
    CanvasGroup* g = &group;
    Tween tween = NodeTweens::Float(
        group.node(), [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration);
    tween.SetUpdate(clock == Clock::Real);
    return tween;
}

}  // namespace Kel::Engine::UITweens
