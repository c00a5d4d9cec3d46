// The root of a user interface: a rectangle in canvas units laid over the whole screen, or over the
// viewport of the camera that draws it, scaled from a reference resolution so that a layout made
// for one screen size fits any other.
#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Lifetime.h"
#include "engine/Transform2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Pixels.h"
#include "engine/render/Screen.h"
#include "support/Math.h"

namespace Kel::Engine {

class Node;

class Canvas : public Behaviour {
public:
    enum class RenderMode {
        // Over everything, covering the screen.
        ScreenSpaceOverlay,
        // Right after its camera, covering that camera's viewport.
        ScreenSpaceCamera,
    };
    enum class ScaleMode {
        // One canvas unit is scaleFactor pixels, whatever the screen.
        ConstantPixelSize,
        // The reference resolution is fitted to the area, by its width, its height or a blend.
        ScaleWithScreenSize,
    };
    static constexpr Vec2 DEFAULT_REFERENCE_RESOLUTION{1920.0f, 1080.0f};

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    // 0 fits the width, 1 the height; between, a logarithmic blend (so doubling the width and
    // halving the height at 0.5 leaves the scale alone).
    float matchWidthOrHeight = 0.0f;
    // Pixels per canvas unit with ConstantPixelSize.
    float scaleFactor = 1.0f;
    // Among canvases of the same render mode, higher orders are drawn later and take the pointer
    // first; overlays are always above camera canvases.
    int sortingOrder = 0;

    // The camera of a ScreenSpaceCamera canvas. A camera canvas whose camera is missing or gone
    // covers nothing: it draws nothing and takes no pointer.
    void SetCamera(const Camera* camera);
    const Camera* GetCamera() const;

    // The area covered, in screen pixels from the bottom-left corner, y up.
    Rect ScreenArea(PixelSize screen = Screen::Size()) const;
    // Screen pixels per canvas unit.
    float ScaleFactor(PixelSize screen = Screen::Size()) const;
    // The canvas rectangle: from (0, 0) at the bottom-left of the area to its size in canvas units.
    Rect CanvasRect(PixelSize screen = Screen::Size()) const;
    // Canvas units to screen pixels (y up).
    Transform2D CanvasToScreen(PixelSize screen = Screen::Size()) const;

    // The enabled canvas on this node or the nearest ancestor; null when none.
    static const Canvas* Of(const Node& node);
    // The enabled canvases on active nodes of the current app, in drawing order.
    static std::vector<Canvas*> ActiveCanvases();
    // Camera canvases first, by their camera's depth, then overlays; each by sorting order;
    // ties keep their order.
    static void SortForDrawing(std::vector<Canvas*>& canvases);

private:
    const Camera* camera_ = nullptr;
    // The camera's node: a camera is freed only with it or before it at the end of a tick.
    LifetimeWatch cameraWatch_;
};

}  // namespace Kel::Engine
