// The interaction gate of nested canvas groups.
#include "engine/ui/CanvasGroup.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"

namespace Kel::Engine {

// Climbs from the node towards the root and answers false at the first live group that is not
// interactable. The node's groups are read before its canvas ends the climb, so a group beside the
// canvas still counts.
bool CanvasGroup::AllowsInteraction(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->Parent()) {
        for (const auto& behaviour : at->Behaviours()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(behaviour.get());
            if (group != nullptr && group->IsEnabled() && !group->IsDestroying() &&
                !group->interactable) {
                return false;
            }
        }
        if (at->GetBehaviour<Canvas>() != nullptr) {
            return true;
        }
    }
    return true;
}

}  // namespace Kel::Engine
