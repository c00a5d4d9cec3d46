// Node tweens: a getter and a setter on the node, its lifetime as the link.
#include "engine/NodeTweens.h"

namespace Kel::Engine::NodeTweens {

// Every tween here is built through this: the link watches the node's lifetime, and the node's
// address is the target KillTarget matches.
template <TweenValue T>
static Tween Linked(Node& node, Tween::Getter<T> getter, Tween::Setter<T> setter, T end,
                    float duration) {
    Tween tween = Tween::To<T>(std::move(getter), std::move(setter), end, duration);
    tween.SetLink(node.Watch()).SetTarget(&node);
    return tween;
}

Tween Move(Node& node, Vec3 end, float duration) {
    Node* n = &node;  // the link stops the tween before the node is freed
    return Linked<Vec3>(
        node, [n] { return n->position; }, [n](Vec3 p) { n->position = p; }, end, duration);
}

Tween MoveXY(Node& node, Vec2 end, float duration) {
    Node* n = &node;
    return Linked<Vec2>(
        node, [n] { return n->position.XY(); },
        [n](Vec2 p) {
            // Reads z afresh on every step, so a z changed while the tween runs is kept: with z at
            // 5, a step to {1, 2} stores {1, 2, 5}.
            n->position = {p.x, p.y, n->position.z};
        },
        end, duration);
}

Tween Scale(Node& node, Vec2 end, float duration) {
    Node* n = &node;
    return Linked<Vec2>(
        node, [n] { return n->scale; }, [n](Vec2 s) { n->scale = s; }, end, duration);
}

Tween Rotate(Node& node, float endDegrees, float duration) {
    Node* n = &node;
    // Plain floats, no wrapping at 360: from 350 to 10 the node turns back through 340 degrees,
    // not forward through 20.
    return Linked<float>(
        node, [n] { return n->rotation; }, [n](float r) { n->rotation = r; }, endDegrees, duration);
}

Tween Float(Node& node, Tween::Getter<float> getter, Tween::Setter<float> setter, float end,
            float duration) {
    // The node serves only as link and target; the value is reached through the caller's two
    // functions.
    return Linked<float>(node, std::move(getter), std::move(setter), end, duration);
}

}  // namespace Kel::Engine::NodeTweens
