// Walking a canvas's tree.
#include "engine/ui/CanvasLayout.h"

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Kel::Engine {
namespace {

// Flattens a canvas's tree into a list with parents before their children, and finds what a point
// hits by reading that list backwards. Each element starts as a copy of its parent's, so alpha,
// pointer blocking and the pointer receiver pass down, while the rectangle, transform, graphic and
// selectable are set afresh. Elements hold plain pointers to nodes and behaviours, so a layout
// must be dropped before the tree changes.
bool IsLive(const Behaviour& behaviour) {
    return behaviour.IsEnabled() && !behaviour.IsDestroying();
}

// Groups, graphic and selectable of the node itself, over what it inherits.
void ReadBehaviours(const Node& node, CanvasElement& element) {
    // The element arrives as a copy of the parent's, so these two are cleared. The pointer
    // receiver is kept: a label without a selectable under a button still leads the pointer to the
    // button.
    element.graphic = nullptr;
    element.selectable = nullptr;
    for (const auto& behaviour : node.Behaviours()) {
        if (!IsLive(*behaviour)) {
            continue;
        }
        if (const auto* group = dynamic_cast<const AlphaGroup*>(behaviour.get())) {
            // Factors multiply on the way down: a group at 0.5 inside another at 0.5 leaves 0.25.
            // A CanvasGroup is an AlphaGroup too and passes both this test and the next.
            element.alpha *= Clamp01(group->alpha);
        }
        if (const auto* group = dynamic_cast<const CanvasGroup*>(behaviour.get())) {
            element.blocksPointer = element.blocksPointer && group->blocksPointer;
        }
        if (auto* graphic = dynamic_cast<Graphic*>(behaviour.get()); graphic && !element.graphic) {
            element.graphic = graphic;
        }
        if (auto* selectable = dynamic_cast<Selectable*>(behaviour.get());
            selectable && !element.selectable) {
            element.selectable = selectable;
        }
    }
    if (element.selectable != nullptr) {
        element.pointerReceiver = element.selectable;
    }
}

}  // namespace

Rect CanvasElement::ScreenBounds() const {
    return TransformedBounds(toScreen, rect);
}

CanvasLayout::CanvasLayout(Canvas& canvas, PixelSize screen)
    : canvas_(&canvas), area_(canvas.ScreenArea(screen)) {
    const Node& root = canvas.node();
    // The list stays empty for a canvas that covers nothing, which is how the renderer knows to
    // skip it.
    if (!canvas.IsActiveAndEnabled() || area_.width <= 0 || area_.height <= 0) {
        return;
    }
    // The canvas node's own transform is not used: the screen or the camera places the canvas.
    CanvasElement element;
    element.node = &root;
    element.rect = canvas.CanvasRect(screen);
    element.toScreen = canvas.CanvasToScreen(screen);
    ReadBehaviours(root, element);
    elements_.push_back(element);
    for (const auto& child : root.Children()) {
        Add(*child, element);
    }
}

void CanvasLayout::Add(const Node& node, const CanvasElement& parent) {
    if (!node.IsActiveInHierarchy() || node.IsDestroying()) {
        return;
    }
    // A canvas inside a canvas lays itself out and is drawn on its own.
    if (const auto* canvas = node.GetBehaviour<Canvas>(); canvas && canvas->IsEnabled()) {
        return;
    }
    const RectTransform::Placement placed = RectTransform::Place(node, parent.rect);
    CanvasElement element = parent;
    element.node = &node;
    element.rect = placed.rect;
    // The node's own placement applies first, then everything the parent has gathered up to the
    // screen.
    element.toScreen = parent.toScreen * placed.toParent;
    ReadBehaviours(node, element);
    // Added before its children, so they are drawn over it and are hit before it.
    elements_.push_back(element);
    for (const auto& child : node.Children()) {
        Add(*child, element);
    }
}

const CanvasElement* CanvasLayout::HitTest(Vec2 screenPoint) const {
    // Parts of an element that stick out of the canvas's area take no pointer, just as a camera
    // canvas is clipped there when drawn.
    if (!area_.Contains(screenPoint)) {
        return nullptr;
    }
    for (auto element = elements_.rbegin(); element != elements_.rend(); ++element) {
        if (element->graphic == nullptr || !element->graphic->pointerTarget ||
            !element->blocksPointer || element->toScreen.Determinant() == 0.0f) {
            continue;  // a graphic scaled to nothing covers no point
        }
        // The point is taken into the node's own space, so a rotated or scaled element is tested
        // against its plain rectangle. The determinant test above keeps transforms without an
        // inverse away from here.
        const Vec2 local = element->toScreen.Inverse().Apply(screenPoint);
        if (element->rect.Contains(local)) {
            return &*element;
        }
    }
    return nullptr;
}

}  // namespace Kel::Engine
