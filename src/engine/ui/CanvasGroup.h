// A group of interface elements faded and gated as one: its alpha multiplies down the tree like any
// alpha group's, and it can make the selectables under it not interactable or let the pointer pass
// through everything under it.
#pragma once

#include "engine/render/AlphaGroup.h"

namespace Kel::Engine {

class Node;

class CanvasGroup : public AlphaGroup {
public:
    CanvasGroup() = default;
    explicit CanvasGroup(float alpha_) : AlphaGroup(alpha_) {}

    // False: the selectables under it are disabled (drawn with their disabled tint).
    bool interactable = true;
    // False: the graphics under it are invisible to the pointer, which reaches what lies below.
    bool blocksPointer = true;

    // Whether no enabled group on this node or above it, up to its canvas, forbids interaction.
    static bool AllowsInteraction(const Node& node);
};

}  // namespace Kel::Engine
