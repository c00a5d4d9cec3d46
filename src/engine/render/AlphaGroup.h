// Fades a node and everything under it as one: the renderer multiplies the alpha of every group
// above a drawable into its colour.
#pragma once

#include "engine/Behaviour.h"

namespace Kel::Engine {

class AlphaGroup : public Behaviour {
public:
    AlphaGroup() = default;
    explicit AlphaGroup(float alpha_) : alpha(alpha_) {}

    float alpha = 1.0f;
};

}  // namespace Kel::Engine
