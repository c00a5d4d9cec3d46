// Sorting and drawing the frame's items through a camera.
#include "engine/render/DrawList.h"

#include <algorithm>

namespace Kel::Engine {

// Collects a frame's drawables, orders them back to front and replays them through a camera. Sort
// has to run after the last Add and before Draw, which walks the list as it stands. Draw leaves
// the list unchanged, so several cameras can share one sorting.
void DrawList::Add(const DrawItem& item) {
    if (item.renderable != nullptr) {
        items_.push_back(item);
    }
}

void DrawList::Sort() {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& p, const DrawItem& q) {
        if (p.sortingOrder != q.sortingOrder) {
            return p.sortingOrder < q.sortingOrder;
        }
        return p.z > q.z;
    });
}

void DrawList::Draw(const Camera& camera, VideoOutput& video, GeometryBatch& batch,
                    TextCache& text) const {
    const PixelSize output = video.OutputSize();
    const PixelRect viewport = camera.PixelViewport(output);
    // An empty viewport returns before the clear and the clip, leaving the output untouched.
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    if (camera.clearColor) {
        video.ClearRect(viewport, *camera.clearColor);
    }
    video.SetClip(viewport);
    const Transform2D worldToPixels = camera.WorldToPixels(output);
    for (const DrawItem& item : items_) {
        if (camera.DrawsLayer(item.layer)) {
            item.renderable->Draw({worldToPixels * item.world, item.tint, batch, text});
        }
    }
    // Has to come before the clip is lifted, or triangles still gathered would be drawn outside
    // the viewport.
    batch.Flush();
    video.SetClip(std::nullopt);
}

}  // namespace Kel::Engine
