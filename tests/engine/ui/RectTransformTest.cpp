// Anchored rectangles through nested parents, and the canvas's reference scaling.
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UITestSupport.h"

namespace Kel::Engine {
namespace {

using Testing::AddElement;
using Testing::CanvasScene;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(RectTransform, CornerPanelAndStretchedChildFollowTheReferenceScaling) {
    CanvasScene ui;
    // A 400 x 200 panel in the top-right corner, 20 units from both edges, and a child filling it
    // with a 10-unit margin.
    Node& panel = ui.root.CreateChild("Panel");
    auto& panelLayout = panel.AddBehaviour<RectTransform>();
    panelLayout.Pin({1, 1}, {400, 200}, {-20, -20});
    panelLayout.pivot = {1, 1};
    Node& inner = panel.CreateChild("Inner");
    inner.AddBehaviour<RectTransform>().Stretch(10, 10, 10, 10);

    const struct {
        const char* name;
        PixelSize screen;
        float match;
        Rect panel;
        Rect inner;
    } cases[] = {
        {"reference size", {1920, 1080}, 0, {1500, 860, 400, 200}, {1510, 870, 380, 180}},
        {"half size", {960, 540}, 0, {750, 430, 200, 100}, {755, 435, 190, 90}},
        // Matching the height of a wider screen keeps one unit per pixel and widens the canvas.
        {"wide, height matched", {3840, 1080}, 1, {3420, 860, 400, 200}, {3430, 870, 380, 180}},
        // Twice as wide, half as high: the blend's scale is 1.
        {"blend", {3840, 540}, 0.5f, {3420, 320, 400, 200}, {3430, 330, 380, 180}},
    };
    for (const auto& c : cases) {
        ui.canvas.matchWidthOrHeight = c.match;
        ExpectRect(panelLayout.GetScreenRect(c.screen), c.panel, std::string(c.name) + ": panel");
        ExpectRect(inner.GetBehaviour<RectTransform>()->GetScreenRect(c.screen), c.inner,
                   std::string(c.name) + ": inner");
    }
    // In canvas units the layout does not depend on the screen when the width is matched.
    ui.canvas.matchWidthOrHeight = 0;
    ExpectRect(panelLayout.GetWorldRect({960, 540}), {1500, 860, 400, 200}, "canvas units");
}

TEST(RectTransform, TurnedGroupCarriesItsChildrenAboutItsPivot) {
    CanvasScene ui;
    Node& group = ui.root.CreateChild("Group");
    group.AddBehaviour<RectTransform>().Stretch();
    group.rotation = 180;
    Node& corner = AddElement(group, "Corner", {0, 0, 100, 50});

    // Half a turn about the centre of the screen puts the bottom-left corner at the top right.
    ExpectRect(corner.GetBehaviour<RectTransform>()->GetScreenRect({1920, 1080}),
               {1820, 1030, 100, 50}, "turned");
}

TEST(RectTransform, CameraCanvasCoversItsCameraViewport) {
    CanvasScene ui;
    Node& cameraNode = ui.scene.Root().CreateChild("Camera");
    auto& camera = cameraNode.AddBehaviour<Camera>();
    camera.viewport = {0.5f, 0, 0.5f, 1};
    ui.canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    ui.canvas.SetCamera(&camera);
    // A zone half the screen wide gets a reference twice as wide, as the match display does.
    ui.canvas.referenceResolution = {1920 / 0.5f, 1080};
    Node& box = AddElement(ui.root, "Box", {0, 0, 400, 400});

    const PixelSize screen{1920, 1080};
    ExpectRect(ui.canvas.ScreenArea(screen), {960, 0, 960, 1080}, "area");
    ExpectRect(box.GetBehaviour<RectTransform>()->GetScreenRect(screen), {960, 0, 100, 100},
               "box at a quarter scale");

    ui.canvas.SetCamera(nullptr);
    ExpectRect(ui.canvas.ScreenArea(screen), {}, "no camera, no area");
}

}  // namespace
}  // namespace Kel::Engine
