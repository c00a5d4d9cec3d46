// The SDL back end on SDL's software renderer (the dummy driver's): its faster ways of drawing
// triangles leave the pixels SDL draws, and rectangles meet edge to edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/sdl/SdlVideo.h"

namespace Kel::Engine {
namespace {

constexpr int WIDTH = 160, HEIGHT = 120;

Rgba8 At(const Image& image, int x, int y) {
    return image.GetPixel(x, y);
}

class SdlVideoSoftwareTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override {
        ASSERT_TRUE(video.IsOpen());
        SDL_RendererInfo info;
        ASSERT_EQ(SDL_GetRendererInfo(video.Renderer(), &info), 0);
        ASSERT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
    }

    // The same triangles straight through SDL_RenderGeometry, clipped the same way.
    Image DrawnBySdl(std::span<const Vertex> vertices, std::span<const int> indices,
                     const PixelRect& clip) {
        video.BeginFrame();
        std::vector<SDL_Vertex> converted;
        const auto byte = [](float v) {
            return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        for (const Vertex& v : vertices) {
            converted.push_back(
                {{v.position.x, v.position.y},
                 {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                 {v.uv.x, v.uv.y}});
        }
        const SDL_Rect area{clip.x, clip.y, clip.width, clip.height};
        SDL_RenderSetClipRect(video.Renderer(), &area);
        SDL_RenderGeometry(video.Renderer(), nullptr, converted.data(),
                           static_cast<int>(converted.size()), indices.data(),
                           static_cast<int>(indices.size()));
        return video.ReadPixels();
    }

    Image DrawnByVideo(std::span<const Vertex> vertices, std::span<const int> indices,
                       const PixelRect& clip) {
        video.BeginFrame();
        video.SetClip(clip);
        video.DrawTriangles({}, vertices, indices);
        return video.ReadPixels();
    }

    SdlVideo video{{"Tavrik", {false, false, WIDTH, HEIGHT}, {}, {}}};
};

// Quads as the batch makes them: (0, 1, 2) and (0, 2, 3) from the top-left, clockwise.
void AddQuad(std::vector<Vertex>& vertices, std::vector<int>& indices, std::array<Vec2, 4> corners,
             Color colour) {
    const int base = static_cast<int>(vertices.size());
    for (const Vec2 corner : corners) {
        vertices.push_back({corner, colour, {}});
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void AddTriangle(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 a, Vec2 b, Vec2 c,
                 Color ca, Color cb, Color cc) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {{a, ca, {}}, {b, cb, {}}, {c, cc, {}}});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

TEST_F(SdlVideoSoftwareTest, UntexturedTrianglesLeaveThePixelsSdlDraws) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // A turned square, opaque; a gradient triangle, opaque; a translucent one over both; one
    // fully transparent; one half outside the clip; one wholly outside it.
    AddQuad(vertices, indices, {{{40, 10}, {70, 40}, {40, 70}, {10, 40}}}, red);
    AddTriangle(vertices, indices, {60, 20}, {120, 30}, {80, 90}, red, green, blue);
    AddTriangle(vertices, indices, {20, 20}, {100, 60}, {30, 100}, green.WithAlpha(0.4f),
                blue.WithAlpha(0.6f), red.WithAlpha(0.5f));
    AddTriangle(vertices, indices, {0, 0}, {150, 0}, {0, 110}, red.WithAlpha(0), red.WithAlpha(0),
                red.WithAlpha(0));
    AddTriangle(vertices, indices, {130, 5}, {200, 60}, {120, 110}, blue, blue, blue);
    AddTriangle(vertices, indices, {300, 5}, {400, 60}, {320, 110}, blue, blue, blue);
    const PixelRect clip{5, 5, 145, 105};
    const Image ours = DrawnByVideo(vertices, indices, clip);
    const Image sdls = DrawnBySdl(vertices, indices, clip);
    ASSERT_EQ(ours.Width(), sdls.Width());
    EXPECT_TRUE(std::equal(ours.Data(), ours.Data() + ours.Stride() * ours.Height(), sdls.Data()));
}

TEST_F(SdlVideoSoftwareTest, RectanglesMeetEdgeToEdgeAndTranslucentOnesBlend) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Fractional edges: 10.4 | 20.6 | 30.2, on the nearest pixel edges 10, 21 and 30.
    AddQuad(vertices, indices, {{{10.4f, 5}, {20.6f, 5}, {20.6f, 15}, {10.4f, 15}}}, {1, 0, 0, 1});
    AddQuad(vertices, indices, {{{20.6f, 5}, {30.2f, 5}, {30.2f, 15}, {20.6f, 15}}}, {0, 1, 0, 1});
    AddQuad(vertices, indices, {{{0, 10}, {40, 10}, {40, 12}, {0, 12}}}, {0, 0, 1, 0.5f});
    // Invisible: nothing of it is drawn over the rest.
    AddQuad(vertices, indices, {{{0, 0}, {40, 0}, {40, 40}, {0, 40}}}, {1, 1, 1, 0});
    const Image frame = DrawnByVideo(vertices, indices, {0, 0, WIDTH, HEIGHT});
    EXPECT_EQ(At(frame, 9, 7), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(At(frame, 10, 7), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 20, 7), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 21, 7), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 29, 7), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 30, 7), (Rgba8{0, 0, 0, 255}));
    const Rgba8 blended = At(frame, 15, 11);
    EXPECT_NEAR(blended.r, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
    EXPECT_NEAR(At(frame, 35, 11).b, 128, 2);
    EXPECT_EQ(At(frame, 35, 20), (Rgba8{0, 0, 0, 255}));
}

TEST_F(SdlVideoSoftwareTest, AFrameShapeFillsItsEdgesAndLeavesItsHole) {
    Scene scene("Frame");
    Node& cameraNode = scene.Root().CreateChild("Camera");
    cameraNode.AddBehaviour<Camera>().orthographicSize = 2;  // 30 pixels per unit
    Node& frameNode = scene.Root().CreateChild("Frame");
    auto frame =
        std::make_unique<ShapeRenderer>(ShapeRenderer::Shape::Frame, Vec2{3, 2}, Color{1, 1, 1, 1});
    frame->hole = {1, 1};
    frameNode.SetDrawable(std::move(frame));
    SceneRenderer renderer(video);
    const Node* roots[] = {&scene.Root()};
    renderer.Render(roots);
    const Image image = video.ReadPixels();
    // The frame spans 35 ... 125 by 30 ... 90 around the centre (80, 60); its hole 65 ... 95 by
    // 45 ... 75.
    const Rgba8 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (const auto& [x, y] : {std::pair{36, 60}, {124, 60}, {80, 31}, {80, 89}, {64, 44}}) {
        EXPECT_EQ(At(image, x, y), white) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{80, 60}, {66, 46}, {94, 74}, {34, 60}, {80, 91}}) {
        EXPECT_EQ(At(image, x, y), black) << x << "," << y;
    }
}

}  // namespace
}  // namespace Kel::Engine
