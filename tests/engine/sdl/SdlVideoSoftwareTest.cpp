// The SDL back end on SDL's software renderer (the dummy driver's): its faster ways of drawing
// triangles leave the pixels SDL draws (within a step of its blending, and along the outlines of
// triangles whose corners SDL moves to whole pixels), and rectangles meet edge to edge.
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

// A fan of six around `centre`, as particles draw discs; its corners on whole pixels.
void AddDisc(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 centre, float radius,
             Color colour) {
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({centre, colour, {}});
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 3.14159265f / 3;
        const Vec2 corner = Vec2{std::cos(a), std::sin(a)} * radius;
        vertices.push_back({centre + Vec2{std::round(corner.x), std::round(corner.y)}, colour, {}});
        indices.insert(indices.end(), {base, base + 1 + k, base + 1 + (k + 1) % 6});
    }
}

// The scene of untextured triangles, its corners moved by `offset`: a turned square, opaque; a
// gradient triangle, opaque; a translucent gradient one over both; translucent ones of one
// colour, as particles are, and a disc; one fully transparent; one half outside the clip; one
// wholly outside it.
void AddScene(std::vector<Vertex>& vertices, std::vector<int>& indices, Vec2 offset) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    const auto quad = [&](std::array<Vec2, 4> corners, Color colour) {
        for (Vec2& corner : corners) {
            corner = corner + offset;
        }
        AddQuad(vertices, indices, corners, colour);
    };
    const auto triangle = [&](Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc) {
        AddTriangle(vertices, indices, a + offset, b + offset, c + offset, ca, cb, cc);
    };
    quad({{{40, 10}, {70, 40}, {40, 70}, {10, 40}}}, red);
    triangle({60, 20}, {120, 30}, {80, 90}, red, green, blue);
    triangle({20, 20}, {100, 60}, {30, 100}, green.WithAlpha(0.4f), blue.WithAlpha(0.6f),
             red.WithAlpha(0.5f));
    quad({{{90, 70}, {104, 76}, {98, 90}, {84, 84}}}, Color{1, 0.8f, 0.2f, 0.55f});
    triangle({5, 80}, {45, 95}, {15, 112}, blue.WithAlpha(0.3f), blue.WithAlpha(0.3f),
             blue.WithAlpha(0.3f));
    AddDisc(vertices, indices, Vec2{125, 85} + offset, 9, Color{0.6f, 0.2f, 1, 0.7f});
    triangle({0, 0}, {150, 0}, {0, 110}, red.WithAlpha(0), red.WithAlpha(0), red.WithAlpha(0));
    triangle({130, 5}, {200, 60}, {120, 110}, blue, blue, blue);
    triangle({300, 5}, {400, 60}, {320, 110}, blue, blue, blue);
}

// How far our blending may lie from SDL's, in steps of a channel: one per blend, two where a
// translucent triangle lies over another.
constexpr int BLENDING = 2;

int Difference(Rgba8 p, Rgba8 q) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
}

TEST_F(SdlVideoSoftwareTest, UntexturedTrianglesLeaveThePixelsSdlDraws) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    AddScene(vertices, indices, {0, 0});
    const PixelRect clip{5, 5, 145, 105};
    const Image ours = DrawnByVideo(vertices, indices, clip);
    const Image sdls = DrawnBySdl(vertices, indices, clip);
    ASSERT_EQ(ours.Width(), sdls.Width());
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            ASSERT_LE(Difference(At(ours, x, y), At(sdls, x, y)), BLENDING) << x << "," << y;
        }
    }
}

TEST_F(SdlVideoSoftwareTest, TrianglesOffWholePixelsDifferFromSdlOnlyAlongTheirOutlines) {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    AddScene(vertices, indices, {0.45f, 0.8f});
    const PixelRect clip{5, 5, 145, 105};
    const Image ours = DrawnByVideo(vertices, indices, clip);
    const Image sdls = DrawnBySdl(vertices, indices, clip);
    for (int y = 1; y + 1 < HEIGHT; ++y) {
        for (int x = 1; x + 1 < WIDTH; ++x) {
            if (Difference(At(ours, x, y), At(sdls, x, y)) <= BLENDING) {
                continue;
            }
            // SDL's picture changes around it: it is on the edge of something SDL drew.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    edge = edge || Difference(At(sdls, x + dx, y + dy), At(sdls, x, y)) > BLENDING;
                }
            }
            EXPECT_TRUE(edge) << x << "," << y;
        }
    }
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
