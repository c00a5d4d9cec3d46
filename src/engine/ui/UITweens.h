// Fades of the interface, dying with the faded object's node: a graphic's alpha, and a canvas
// group's.
#pragma once

#include "engine/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Kel::Engine::UITweens {

inline Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return NodeTweens::Float(
        graphic.node(), [g] { return g->color.a; }, [g](float v) { g->color.a = v; }, alpha,
        duration);
}

inline Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return NodeTweens::Float(
        group.node(), [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, alpha, duration);
}

}  // namespace Kel::Engine::UITweens
