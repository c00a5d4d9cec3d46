// The loading overlay's canvas and fade.
#include "ui/LoadingOverlay.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Kel {

void LoadingOverlay::Start() {
    Engine::Node& root = node().CreateChild("Overlay");
    auto& canvas = root.AddBehaviour<Engine::Canvas>();
    canvas.renderMode = Engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = SORTING_ORDER;
    Engine::Node& cover = root.CreateChild("Cover");
    cover.AddBehaviour<Engine::RectTransform>().Stretch();
    image_ = &cover.AddBehaviour<Engine::UIImage>(Color::Black().WithAlpha(0));
    image_->pointerTarget = false;
    LateUpdate();
}

// Late, after the tick's tweens have moved the fade.
void LoadingOverlay::LateUpdate() {
    if (image_ != nullptr) {
        image_->color.a = std::clamp(loading_.overlayAlpha, 0.0f, 1.0f);
    }
}

}  // namespace Kel
