// One canvas laid out for one screen size: every node under it with its rectangle, its transform
// to screen pixels, its groups' alpha and pointer flag, its graphic and its selectable, in drawing
// order. Drawing and pointing both read this, so what is hit is exactly what is drawn.
#pragma once

#include <vector>

#include "engine/Transform2D.h"
#include "engine/render/Pixels.h"
#include "support/Math.h"

namespace Kel::Engine {

class Canvas;
class Graphic;
class Node;
class Selectable;

struct CanvasElement {
    const Node* node = nullptr;
    // In the node's own space.
    Rect rect;
    // The node's space to screen pixels, y up.
    Transform2D toScreen;
    float alpha = 1.0f;
    // No canvas group on the way down lets the pointer through.
    bool blocksPointer = true;
    // The first enabled one on this node, or null.
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    // What the pointer reaches through this element: its selectable or the nearest one above it.
    Selectable* pointerReceiver = nullptr;

    Rect ScreenBounds() const;
};

class CanvasLayout {
public:
    CanvasLayout(Canvas& canvas, PixelSize screen);

    Canvas& GetCanvas() const { return *canvas_; }
    // The canvas's area on screen, pixels y up.
    const Rect& Area() const { return area_; }
    const std::vector<CanvasElement>& Elements() const { return elements_; }

    // The topmost element whose graphic takes the pointer at that screen point; null when the
    // point misses them all.
    const CanvasElement* HitTest(Vec2 screenPoint) const;

private:
    void Add(const Node& node, const CanvasElement& parent);

    Canvas* canvas_;
    Rect area_;
    std::vector<CanvasElement> elements_;
};

}  // namespace Kel::Engine
