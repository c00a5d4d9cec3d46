// What a frame shows: the drawables of the scenes with their world transform, layer, order and
// tint, sorted once and then drawn by each camera that sees their layer.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Transform2D.h"
#include "engine/render/Camera.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextCache.h"
#include "support/Math.h"

namespace Kel::Engine {

struct DrawItem {
    Transform2D world;
    // Among equal sorting orders, farther items (larger z, away from a camera looking down +z)
    // are drawn first.
    float z = 0.0f;
    const Renderable* renderable = nullptr;
    int layer = 0;
    int sortingOrder = 0;
    Color tint = Color::White();
};

class DrawList {
public:
    void Clear() { items_.clear(); }
    // Items without a drawable are ignored.
    void Add(const DrawItem& item);
    // By sorting order, then farther z first, then the order they were added in.
    void Sort();
    const std::vector<DrawItem>& Items() const { return items_; }

    // Clears the camera's viewport if it asks, then draws the items of its layers into it.
    void Draw(const Camera& camera, VideoOutput& video, GeometryBatch& batch,
              TextCache& text) const;

private:
    std::vector<DrawItem> items_;
};

}  // namespace Kel::Engine
