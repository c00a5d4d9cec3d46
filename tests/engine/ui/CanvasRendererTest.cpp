// What a canvas hands the video output: positions in output pixels, colours with the groups' alpha.
#include "engine/ui/CanvasRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/GeometryBatch.h"
#include "engine/render/TextCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestSupport.h"

namespace Kel::Engine {
namespace {

using Testing::AddElement;
using Testing::CanvasScene;
using Testing::RecordingVideo;

// Each test builds a canvas, draws it through DrawAt into a recording video and checks the
// vertices and clips that come out. An image gives four vertices and images follow one another in
// drawing order, so vertex 4 is the first corner of the second image. Layout is in canvas units
// with y up, while the recorded positions are output pixels with y down. Draws share only the
// scene: a test changes it and draws again to see the difference.
struct Drawn {
    std::vector<Vertex> vertices;
    std::vector<std::optional<PixelRect>> clips;
};

// Video, batch and text cache are new on each call, so the counts belong to this draw alone. The
// batch is not flushed here: the result is read while it is still alive, so Draw must have handed
// over its vertices before returning.
Drawn DrawAt(Canvas& canvas, PixelSize output) {
    RecordingVideo video(output);
    GeometryBatch batch(video);
    TextCache text(video);
    CanvasRenderer::Draw(canvas, video, batch, text);
    return {video.vertices, video.clips};
}

TEST(CanvasRenderer, GroupsMultiplyTheirAlphaIntoTheImagesUnderThem) {
    CanvasScene ui;
    Node& outer = ui.root.CreateChild("Outer");
    outer.AddBehaviour<CanvasGroup>(0.5f);
    Node& inner = outer.CreateChild("Inner");
    auto& innerGroup = inner.AddBehaviour<CanvasGroup>(0.5f);
    AddElement(inner, "Faded", {0, 0, 10, 10}).AddBehaviour<UIImage>(Color{1, 0, 0, 0.8f});
    AddElement(ui.root, "Plain", {0, 0, 10, 10}).AddBehaviour<UIImage>(Color{0, 1, 0, 1});

    Drawn drawn = DrawAt(ui.canvas, {1920, 1080});
    ASSERT_EQ(drawn.vertices.size(), 8u);
    // Both groups count: 0.5 * 0.5 = 0.25, and the image's own 0.8 makes that 0.2. The colour
    // channels are left as they were.
    EXPECT_FLOAT_EQ(drawn.vertices[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(drawn.vertices[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(drawn.vertices[4].color.a, 1.0f) << "a sibling outside the groups";

    innerGroup.SetEnabled(false);
    drawn = DrawAt(ui.canvas, {1920, 1080});
    ASSERT_EQ(drawn.vertices.size(), 8u);
    EXPECT_FLOAT_EQ(drawn.vertices[0].color.a, 0.8f * 0.5f) << "a disabled group fades nothing";
}

TEST(CanvasRenderer, ImagesLandInOutputPixelsAndFillFromTheirOrigin) {
    CanvasScene ui;
    // At half the reference size, a 200 x 100 bar at (100, 50) covers (50, 25)-(150, 75) of the
    // screen, whose rows run down: y 465 to 515 of 540.
    auto& bar = AddElement(ui.root, "Bar", {100, 50, 200, 100}).AddBehaviour<UIImage>();
    bar.fillMethod = UIImage::FillMethod::Horizontal;

    const struct {
        UIImage::FillOrigin origin;
        float amount;
        float left, right;
    } cases[] = {
        {UIImage::FillOrigin::Left, 1.0f, 50, 150},
        {UIImage::FillOrigin::Left, 0.25f, 50, 75},
        {UIImage::FillOrigin::Right, 0.25f, 125, 150},
        {UIImage::FillOrigin::Left, 3.0f, 50, 150},  // clamped
    };
    for (const auto& c : cases) {
        bar.fillOrigin = c.origin;
        // The bar is 100 pixels wide on this output, so 0.25 keeps 25 of them: 50 to 75 from the
        // left, 125 to 150 from the right.
        bar.fillAmount = c.amount;
        const Drawn drawn = DrawAt(ui.canvas, {960, 540});
        ASSERT_EQ(drawn.vertices.size(), 4u) << c.amount;
        // Corners: top-left, top-right, bottom-right, bottom-left.
        EXPECT_FLOAT_EQ(drawn.vertices[0].position.x, c.left) << c.amount;
        EXPECT_FLOAT_EQ(drawn.vertices[1].position.x, c.right) << c.amount;
        EXPECT_FLOAT_EQ(drawn.vertices[0].position.y, 465) << c.amount;
        EXPECT_FLOAT_EQ(drawn.vertices[2].position.y, 515) << c.amount;
    }
    bar.fillAmount = 0;
    EXPECT_TRUE(DrawAt(ui.canvas, {960, 540}).vertices.empty()) << "an empty bar draws nothing";
}

TEST(CanvasRenderer, CameraCanvasIsClippedToItsViewportAndHiddenWithoutItsCamera) {
    CanvasScene ui;
    Node& cameraNode = ui.scene.Root().CreateChild("Camera");
    auto& camera = cameraNode.AddBehaviour<Camera>();
    // The viewport is measured from the bottom, so this is the upper half of the screen: output
    // rows 0 to 50 of 100.
    camera.viewport = {0, 0.5f, 1, 0.5f};
    ui.canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
    ui.canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    ui.canvas.SetCamera(&camera);
    AddElement(ui.root, "Box", {0, 0, 10, 10}).AddBehaviour<UIImage>();

    Drawn drawn = DrawAt(ui.canvas, {100, 100});
    ASSERT_EQ(drawn.vertices.size(), 4u);
    // The canvas's bottom-left corner is the viewport's: the middle of the screen.
    EXPECT_FLOAT_EQ(drawn.vertices[3].position.x, 0);
    EXPECT_FLOAT_EQ(drawn.vertices[3].position.y, 50);
    // The clip is set to the viewport and then lifted again, so that whatever is drawn after this
    // canvas is not confined to it.
    ASSERT_EQ(drawn.clips.size(), 2u);
    EXPECT_EQ(drawn.clips[0], (PixelRect{0, 0, 100, 50}));
    EXPECT_EQ(drawn.clips[1], std::nullopt);

    ui.canvas.SetCamera(nullptr);
    EXPECT_TRUE(DrawAt(ui.canvas, {100, 100}).vertices.empty());
}

}  // namespace
}  // namespace Kel::Engine
