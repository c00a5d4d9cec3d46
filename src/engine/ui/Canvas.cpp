// Canvas areas, reference scaling and drawing order.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/App.h"
#include "engine/Node.h"

namespace Kel::Engine {

// Works out which part of the screen a canvas covers, how many pixels one of its units takes, and
// the order in which canvases are drawn. ScaleFactor builds on ScreenArea, and CanvasRect and
// CanvasToScreen combine the two, so their results fit together only for the same screen size. A
// camera canvas goes through GetCamera, which checks a lifetime watch on the camera's node before
// it touches the stored pointer.
void Canvas::SetCamera(const Camera* camera) {
    camera_ = camera;
    cameraWatch_ = camera != nullptr ? camera->node().Watch() : LifetimeWatch();
}

const Camera* Canvas::GetCamera() const {
    // The watch is asked before IsDestroying, which would otherwise read a camera already freed
    // with its node.
    if (camera_ == nullptr || cameraWatch_.Expired() || camera_->IsDestroying()) {
        return nullptr;
    }
    return camera_;
}

Rect Canvas::ScreenArea(PixelSize screen) const {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        return {0, 0, width, height};
    }
    const Camera* camera = GetCamera();
    if (camera == nullptr) {
        return {};
    }
    const Rect& v = camera->viewport;
    return {v.x * width, v.y * height, v.width * width, v.height * height};
}

float Canvas::ScaleFactor(PixelSize screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        // CanvasRect divides by this value, so zero or a negative factor falls back to 1.
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    const Rect area = ScreenArea(screen);
    if (area.width <= 0 || area.height <= 0 || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return 1.0f;
    }
    // A 3840 by 1080 area against 1920 by 1080 gives logarithms 1 and 0: a match of 0 scales by 2,
    // 1 by 1, and 0.5 by about 1.41.
    const float logWidth = std::log2(area.width / referenceResolution.x);
    const float logHeight = std::log2(area.height / referenceResolution.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

Rect Canvas::CanvasRect(PixelSize screen) const {
    const Rect area = ScreenArea(screen);
    const float scale = ScaleFactor(screen);
    return {0, 0, area.width / scale, area.height / scale};
}

Transform2D Canvas::CanvasToScreen(PixelSize screen) const {
    const Rect area = ScreenArea(screen);
    const float scale = ScaleFactor(screen);
    return Transform2D::Translation({area.x, area.y}) * Transform2D::Scale({scale, scale});
}

const Canvas* Canvas::Of(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->Parent()) {
        // A disabled canvas does not end the search, which goes on to the ancestors.
        if (const auto* canvas = at->GetBehaviour<Canvas>(); canvas && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> canvases = App::FindObjectsOfType<Canvas>();
    SortForDrawing(canvases);
    return canvases;
}

void Canvas::SortForDrawing(std::vector<Canvas*>& canvases) {
    auto rank = [](const Canvas* canvas) {
        const bool overlay = canvas->renderMode == RenderMode::ScreenSpaceOverlay;
        const Camera* camera = canvas->GetCamera();
        // A camera canvas without a camera ranks as depth 0; it covers nothing, so its place does
        // not show.
        return std::tuple(overlay ? 1 : 0, overlay || camera == nullptr ? 0.0f : camera->depth,
                          canvas->sortingOrder);
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&rank](const Canvas* p, const Canvas* q) { return rank(p) < rank(q); });
}

}  // namespace Kel::Engine
