// What a node shows: a sprite, a sprite animation, a text or a filled shape. The kinds live in
// engine/render; a node owns at most one drawable and the renderer draws it with the node's world
// transform, layer and sorting order.
#pragma once

namespace Kel::Engine {

class Drawable {
public:
    virtual ~Drawable() = default;
};

}  // namespace Kel::Engine
