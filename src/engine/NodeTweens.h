// Tweens of a node's transform or of any float, each linked to the node's lifetime (it dies with
// the node) and targeted at it (TweenManager::KillTarget(&node) stops them all).
#pragma once

#include "engine/Node.h"
#include "engine/Tween.h"

namespace Kel::Engine::NodeTweens {

// The local position, z included.
Tween Move(Node& node, Vec3 end, float duration);
// The local position in x and y; z stays.
Tween MoveXY(Node& node, Vec2 end, float duration);
Tween Scale(Node& node, Vec2 end, float duration);
// Local rotation in degrees, by the numbers: 0 to 360 turns once.
Tween Rotate(Node& node, float endDegrees, float duration);
// Any float that belongs to the node (or to something that lives as long).
Tween Float(Node& node, Tween::Getter<float> getter, Tween::Setter<float> setter, float end,
            float duration);

}  // namespace Kel::Engine::NodeTweens
