// Anchored layout through the parent chain.
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"

namespace Kel::Engine {
namespace {

// Multiplies component by component, so a fraction of a size or a span can differ on x and y.
Vec2 Scaled(Vec2 p, Vec2 q) {
    return {p.x * q.x, p.y * q.y};
}

}  // namespace

// The pivot is left as it is, so the position places that pivot: with a pivot of {0, 0} it is the
// bottom-left corner that lands there, not the centre.
void RectTransform::Pin(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-(left + right), -(bottom + top)};
    // The position depends on the pivot at the time of the call, so set the pivot first. With
    // pivot.x 0.5, left 10 and right 30, sizeDelta.x is -40 and the position is -10; in a parent
    // 200 wide the rectangle is 160 wide and runs from 10 to 170.
    anchoredPosition = {Lerp(left, -right, pivot.x), Lerp(bottom, -top, pivot.y)};
}

RectTransform::Placement RectTransform::Place(const Node& node, const Rect& parentRect) {
    const Transform2D own = node.LocalTransform();
    const RectTransform* layout = node.GetBehaviour<RectTransform>();
    if (layout == nullptr) {
        // Here the rectangle stays in the parent's coordinates, so its origin is not a pivot of
        // this node.
        return {parentRect, own};
    }
    const Vec2 origin{parentRect.x, parentRect.y};
    const Vec2 parentSize{parentRect.width, parentRect.height};
    const Vec2 cornerMin = origin + Scaled(layout->anchorMin, parentSize);
    const Vec2 cornerMax = origin + Scaled(layout->anchorMax, parentSize);
    const Vec2 span = cornerMax - cornerMin;
    // A negative size would turn the rectangle inside out; it shrinks to nothing instead.
    const Vec2 size{std::max(0.0f, span.x + layout->sizeDelta.x),
                    std::max(0.0f, span.y + layout->sizeDelta.y)};
    const Vec2 pivotAt = cornerMin + Scaled(span, layout->pivot) + layout->anchoredPosition;
    const Vec2 corner = -Scaled(layout->pivot, size);
    // The node's own transform applies first, while the pivot is at the origin, and only then is
    // the result moved to the pivot's place. Swapping the factors would make a rotation or scale
    // swing the rectangle about the parent's origin.
    return {{corner.x, corner.y, size.x, size.y}, Transform2D::Translation(pivotAt) * own};
}

RectTransform::Placement RectTransform::PlaceInCanvas(const Node& node, PixelSize screen) {
    // An enabled canvas ends the climb with its own rectangle; a disabled one is passed over and
    // the node is placed like any other.
    if (const auto* canvas = node.GetBehaviour<Canvas>(); canvas && canvas->IsEnabled()) {
        return {canvas->CanvasRect(screen), Transform2D::Identity()};
    }
    const Node* parent = node.Parent();
    if (parent == nullptr) {
        return {{0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)},
                Transform2D::Identity()};
    }
    const Placement above = PlaceInCanvas(*parent, screen);
    const Placement here = Place(node, above.rect);
    // Child to parent first, then parent to canvas: each level of the recursion adds its transform
    // on the left.
    return {here.rect, above.toParent * here.toParent};
}

Rect RectTransform::GetRect(PixelSize screen) const {
    return PlaceInCanvas(node(), screen).rect;
}

Rect RectTransform::GetWorldRect(PixelSize screen) const {
    const Placement placed = PlaceInCanvas(node(), screen);
    return TransformedBounds(placed.toParent, placed.rect);
}

Transform2D RectTransform::LocalToScreen(PixelSize screen) const {
    const Canvas* canvas = Canvas::Of(node());
    const Transform2D toScreen =
        canvas != nullptr ? canvas->CanvasToScreen(screen) : Transform2D::Identity();
    return toScreen * PlaceInCanvas(node(), screen).toParent;
}

Rect RectTransform::GetScreenRect(PixelSize screen) const {
    return TransformedBounds(LocalToScreen(screen), GetRect(screen));
}

Rect TransformedBounds(const Transform2D& transform, const Rect& rect) {
    // All four corners are needed, since a rotation can make any of them the extreme one: a 4 by 2
    // rectangle turned by 90 degrees has bounds of 2 by 4.
    const Vec2 corners[] = {
        transform.Apply({rect.x, rect.y}), transform.Apply({rect.XMax(), rect.y}),
        transform.Apply({rect.XMax(), rect.YMax()}), transform.Apply({rect.x, rect.YMax()})};
    Vec2 low = corners[0], high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace Kel::Engine
