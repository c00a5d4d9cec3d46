/*
 * Renders small scenes into a back end that only records, then checks the order, clipping and
 * geometry of what was asked of it. The fixture's helpers build cameras and sprites under one
 * scene root, and Render hands that root to the renderer. The video's log keeps the sequence of
 * calls, while draws keeps the geometry of each call. Sprites carry hand-picked texture ids, which
 * serve as their names when the drawing order is compared. Neither record is cleared between
 * frames, so each test renders once.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace Kel::Engine {
namespace {

// Records what the renderer asks of a back end.
class RecordingVideo final : public VideoOutput {
public:
    // The renderer passes spans, which own nothing, so vertices and indices are copied here to
    // stay readable after Render has returned.
    struct Draw {
        std::uint32_t texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };

    Texture CreateTexture(const Image& image) override {
        return {nextId++, image.Width(), image.Height()};
    }
    void DestroyTexture(Texture) override {}
    void BeginFrame() override { log.push_back("begin"); }
    PixelSize OutputSize() const override { return {800, 600}; }
    void ClearRect(const PixelRect& rect, Color) override {
        log.push_back("clear " + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
                      std::to_string(rect.width) + "x" + std::to_string(rect.height));
    }
    void SetClip(const std::optional<PixelRect>& rect) override {
        // Only the switching on and off is logged, not the rectangle, so a wrong clip area would
        // not show in the log.
        log.push_back(rect ? "clip" : "unclip");
    }
    void DrawTriangles(Texture texture, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        log.push_back("draw " + std::to_string(texture.id));
        draws.push_back(
            {texture.id, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    Image ReadPixels() override { return {}; }
    void Present() override {}
    Font& GetFont() override { return font; }
    WindowMode GetWindowMode() const override { return {}; }
    void SetWindowMode(const WindowMode&) override {}
    std::vector<PixelSize> Resolutions() const override { return {}; }

    std::vector<std::string> log;
    std::vector<Draw> draws;
    NullFont font;
    // Ids start at 1 because 0 is what an untextured shape is drawn with.
    std::uint32_t nextId = 1;
};

class SceneRendererTest : public ::testing::Test {
protected:
    Camera& AddCamera(std::string name, float depth) {
        Node& node = scene.Root().CreateChild(std::move(name));
        node.position = {0, 0, -10};
        Camera& camera = node.AddBehaviour<Camera>();
        camera.depth = depth;
        return camera;
    }
    // A 100 x 100 pixel sprite, one world unit at 100 pixels per unit.
    Node& AddSprite(Node& parent, std::string name, std::uint32_t textureId, int order = 0) {
        Node& node = parent.CreateChild(std::move(name));
        node.sortingOrder = order;
        // The texture is never created through the video. The renderer only passes the id along,
        // and the 100 x 100 size settles the quad's extent.
        node.SetDrawable(
            std::make_unique<SpriteRenderer>(Sprite::FromTexture({textureId, 100, 100})));
        return node;
    }
    std::vector<std::uint32_t> DrawnTextures() const {
        std::vector<std::uint32_t> ids;
        for (const auto& draw : video.draws) {
            // One id per quad, so batched quads still show their order.
            for (std::size_t i = 0; i < draw.vertices.size() / 4; ++i) {
                ids.push_back(draw.texture);
            }
        }
        return ids;
    }
    void Render() {
        const Node* roots[] = {&scene.Root()};
        renderer.Render(roots);
    }

    Scene scene{"Test"};
    RecordingVideo video;
    // Built from video, so it has to stay declared after it: members are constructed in order of
    // declaration and destroyed in reverse.
    SceneRenderer renderer{video};
};

TEST_F(SceneRendererTest, DrawsBySortingOrderThenFartherFirstThenTreeOrder) {
    AddCamera("Camera", 0);
    AddSprite(scene.Root(), "front", 1, 5);
    AddSprite(scene.Root(), "tree first", 2);
    AddSprite(scene.Root(), "tree second", 3);
    AddSprite(scene.Root(), "far", 4).position.z = 2;
    AddSprite(scene.Root(), "back", 5, -1);
    Render();
    // Order -1 puts 5 first and order 5 puts 1 last. Among the three at order 0, texture 4 lies
    // farther away at z 2 and goes first although it was added last; 2 and 3 tie and keep their
    // tree order.
    EXPECT_EQ(DrawnTextures(), (std::vector<std::uint32_t>{5, 4, 2, 3, 1}));
}

TEST_F(SceneRendererTest, CamerasDrawByDepthEachClearingItsViewportAndCullingLayers) {
    Camera& overlay = AddCamera("Overlay", 10);
    // Without a clear colour the overlay leaves the board's picture standing beneath it, so the
    // log holds a single clear.
    overlay.clearColor.reset();
    overlay.cullingMask = Camera::LayerBit(5);
    Camera& board = AddCamera("Board", -5);
    board.viewport = {0, 0, 0.5f, 1};
    board.cullingMask = Camera::ALL_LAYERS & ~Camera::LayerBit(5);
    AddSprite(scene.Root(), "block", 1);
    AddSprite(scene.Root(), "hud", 2).layer = 5;
    Render();
    // The board comes first by depth (-5 before 10) although it was added second, and half of 800
    // gives its 400-pixel clear. Each camera's quads must be sent before its unclip, or batching
    // would let them escape the clip.
    EXPECT_EQ(video.log, (std::vector<std::string>{"begin", "clear 0,0 400x600", "clip", "draw 1",
                                                   "unclip", "clip", "draw 2", "unclip"}));
}

TEST_F(SceneRendererTest, InactiveNodesAndDisabledCamerasDrawNothing) {
    AddCamera("Camera", 0);
    AddCamera("Off", 1).SetEnabled(false);
    Node& hidden = scene.Root().CreateChild("Hidden");
    AddSprite(hidden, "inside", 1);
    // Only the parent is switched off; the sprite below it has to vanish through its ancestor.
    hidden.SetActive(false);
    AddSprite(scene.Root(), "shown", 2);
    Render();
    // Had the disabled camera drawn as well, texture 2 would be listed twice.
    EXPECT_EQ(DrawnTextures(), (std::vector<std::uint32_t>{2}));
}

TEST_F(SceneRendererTest, GroupsMultiplyTheirAlphaIntoEverythingBelow) {
    AddCamera("Camera", 0);
    Node& outer = scene.Root().CreateChild("Outer");
    outer.AddBehaviour<AlphaGroup>(0.5f);
    Node& inner = outer.CreateChild("Inner");
    inner.AddBehaviour<AlphaGroup>(0.5f);
    Node& sprite = AddSprite(inner, "sprite", 1);
    static_cast<SpriteRenderer*>(sprite.GetDrawable())->color = {1, 0, 0, 0.8f};
    Render();
    ASSERT_EQ(video.draws.size(), 1u);
    // 0.8 * 0.5 * 0.5 = 0.2. Red stays at 1, so the colour is not premultiplied by the alpha.
    EXPECT_FLOAT_EQ(video.draws[0].vertices[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(video.draws[0].vertices[0].color.r, 1.0f);
}

TEST_F(SceneRendererTest, SpriteQuadSitsOnItsPivotWithFlippedCoordinates) {
    AddCamera("Camera", 0);  // 60 pixels per unit, centre (400, 300)
    Node& node = AddSprite(scene.Root(), "sprite", 1);
    node.position = {1, 0, 0};
    auto& sprite = *static_cast<SpriteRenderer*>(node.GetDrawable());
    sprite.sprite.pivot = {0, 0};
    sprite.flipX = true;
    Render();
    ASSERT_EQ(video.draws.size(), 1u);
    const std::vector<Vertex>& v = video.draws[0].vertices;
    // Top-left corner first: one unit up from the pivot, which sits at world (1, 0).
    EXPECT_FLOAT_EQ(v[0].position.x, 460);
    // Vertices count y down from the top: the pivot sits at 300 and the top edge one unit, 60 px,
    // above it at 240. Corner 2 is the opposite, bottom-right one.
    EXPECT_FLOAT_EQ(v[0].position.y, 240);
    EXPECT_FLOAT_EQ(v[2].position.x, 520);
    EXPECT_FLOAT_EQ(v[2].position.y, 300);
    // Flipping swaps the u coordinates and leaves the corners where they are, so the left edge
    // samples the texture's right side.
    EXPECT_FLOAT_EQ(v[0].uv.x, 1);
    EXPECT_FLOAT_EQ(v[2].uv.x, 0);
}

TEST_F(SceneRendererTest, ConsecutiveQuadsOfOneTextureShareADrawCall) {
    AddCamera("Camera", 0);
    AddSprite(scene.Root(), "a", 1);
    AddSprite(scene.Root(), "b", 1);
    AddSprite(scene.Root(), "c", 2);
    Node& shape = scene.Root().CreateChild("shape");
    shape.SetDrawable(
        std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Ellipse, Vec2{1, 1}, Color::White()));
    AddSprite(scene.Root(), "d", 1);
    Render();
    // The calls carry textures 1, 2, 0 and 1. Sprites a and b merge into two quads of six indices
    // each, but d cannot join them, since it must be drawn after c and the shape.
    ASSERT_EQ(video.draws.size(), 4u);
    EXPECT_EQ(video.draws[0].indices.size(), 12u);
    EXPECT_EQ(video.draws[2].texture, 0u);
}

}  // namespace
}  // namespace Kel::Engine
