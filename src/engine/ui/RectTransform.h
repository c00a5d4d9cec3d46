// Places a node in its parent's rectangle: anchors (fractions of the parent's rectangle) for its
// corners, a pivot, a position of the pivot relative to the anchors and a size added to the
// anchors' span. The node's own position, rotation and scale then apply about the pivot, so tweens
// that move, turn or punch a node work on interface elements too.
// A node without one keeps its parent's rectangle. Rectangles are in canvas units, y up.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Transform2D.h"
#include "engine/render/Pixels.h"
#include "engine/render/Screen.h"
#include "support/Math.h"

namespace Kel::Engine {

class Node;

class RectTransform : public Behaviour {
public:
    // Equal anchors pin a point of the parent; different anchors stretch with it.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    // Fractions of the node's own rectangle from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    // Where the pivot sits, from the point of the anchors' span that lies under the pivot.
    Vec2 anchoredPosition;
    // The rectangle's size minus the anchors' span; with equal anchors, simply its size.
    Vec2 sizeDelta{100.0f, 100.0f};

    // Both anchors at one point, a rectangle of that size around it.
    void Pin(Vec2 anchor, Vec2 size, Vec2 position = {});
    // Anchored to the parent's whole rectangle, inset by these margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    struct Placement {
        // The node's rectangle in its own space: the pivot is at the origin.
        Rect rect;
        // The node's space to its parent's.
        Transform2D toParent;
    };
    // Where a node sits inside its parent's rectangle (given in the parent's space).
    static Placement Place(const Node& node, const Rect& parentRect);
    // The same through the parent chain up to the node's canvas: toParent then maps to canvas
    // units. Without a canvas above, the screen at one unit per pixel stands in for it.
    static Placement PlaceInCanvas(const Node& node, PixelSize screen = Screen::Size());

    // The rectangle in the node's own space.
    Rect GetRect(PixelSize screen = Screen::Size()) const;
    // Bounds of the rectangle as placed, in canvas units.
    Rect GetWorldRect(PixelSize screen = Screen::Size()) const;
    // Bounds of the rectangle on screen, in pixels from the bottom-left corner, y up.
    Rect GetScreenRect(PixelSize screen = Screen::Size()) const;
    // The node's space to screen pixels (y up).
    Transform2D LocalToScreen(PixelSize screen = Screen::Size()) const;
};

// Screen pixels (y up) from a pointer's window pixels (top-left origin, y down).
constexpr Vec2 WindowToScreenPoint(Vec2 window, PixelSize screen) {
    return {window.x, static_cast<float>(screen.height) - window.y};
}
// Bounds of a rectangle carried by a transform.
Rect TransformedBounds(const Transform2D& transform, const Rect& rect);

}  // namespace Kel::Engine
