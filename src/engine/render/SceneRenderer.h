// Draws scenes: collects the drawables and cameras of active nodes, then lets each camera draw,
// from the lowest depth up. It begins the frame but does not present it, so the caller may read
// the pixels back first.
#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "engine/render/VideoOutput.h"

namespace Kel::Engine {

class App;

class SceneRenderer {
public:
    explicit SceneRenderer(VideoOutput& video) : video_(video), batch_(video), text_(video) {}
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The app's loaded scenes in load order, then its persistent scene.
    void Render(const App& app);
    // The trees under these roots, in this order.
    void Render(std::span<const Node* const> roots);

    TextCache& Text() { return text_; }

    // Drawn after every camera, in the same frame (the UI canvases hook in here, since the
    // drawing model knows nothing of them).
    using OverlayPass = std::function<void(VideoOutput&, GeometryBatch&, TextCache&)>;
    void SetOverlay(OverlayPass overlay) { overlay_ = std::move(overlay); }

private:
    // The parent's world transform is passed down rather than recomputed up the tree per node.
    void Collect(const Node& node, const Transform2D& parentWorld, float parentZ,
                 float parentAlpha);

    VideoOutput& video_;
    GeometryBatch batch_;
    TextCache text_;
    DrawList list_;
    std::vector<const Camera*> cameras_;
    OverlayPass overlay_;
};

}  // namespace Kel::Engine
