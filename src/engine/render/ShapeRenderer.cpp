// Filled shapes as untextured triangles.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Kel::Engine {
namespace {

// An ellipse's outline gets about one segment per this many pixels, within these bounds.
constexpr float PIXELS_PER_SEGMENT = 4.0f;
constexpr int MIN_SEGMENTS = 12;
constexpr int MAX_SEGMENTS = 128;

}  // namespace

void ShapeRenderer::Draw(const DrawContext& context) const {
    const Color tinted = color * context.tint;
    if (tinted.a <= 0) {
        return;  // an invisible shape still costs its fill on a software renderer
    }
    const Transform2D& m = context.toPixels;
    const Vec2 half = size / 2;
    if (shape == Shape::Rectangle) {
        context.batch.AddQuad({}, {{
                                      {m.Apply({-half.x, half.y}), tinted, {}},
                                      {m.Apply({half.x, half.y}), tinted, {}},
                                      {m.Apply({half.x, -half.y}), tinted, {}},
                                      {m.Apply({-half.x, -half.y}), tinted, {}},
                                  }});
        return;
    }
    // A fan around the centre, fine enough that the outline looks round at its size on screen.
    const float radiusPixels =
        std::max(m.ApplyVector({half.x, 0}).Length(), m.ApplyVector({0, half.y}).Length());
    const int segments = std::clamp(
        static_cast<int>(2 * std::numbers::pi_v<float> * radiusPixels / PIXELS_PER_SEGMENT),
        MIN_SEGMENTS, MAX_SEGMENTS);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(static_cast<std::size_t>(segments) + 1);
    indices.reserve(static_cast<std::size_t>(segments) * 3);
    vertices.push_back({m.Apply({0, 0}), tinted, {}});
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
        vertices.push_back(
            {m.Apply({half.x * std::cos(angle), half.y * std::sin(angle)}), tinted, {}});
        indices.insert(indices.end(), {0, i + 1, (i + 1) % segments + 1});
    }
    context.batch.Add({}, vertices, indices);
}

}  // namespace Kel::Engine
