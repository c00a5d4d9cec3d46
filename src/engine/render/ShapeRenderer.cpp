// Filled shapes as untextured triangles.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace Kel::Engine {
namespace {

// An ellipse's outline gets about one segment per this many pixels, within these bounds.
constexpr float PIXELS_PER_SEGMENT = 4.0f;
constexpr int MIN_SEGMENTS = 12;
constexpr int MAX_SEGMENTS = 128;

constexpr int STAR_POINTS = 5;

}  // namespace

void ShapeRenderer::DrawStar(const DrawContext& context, Color tinted) const {
    // A fan around the centre through the points and the inner corners, the first point up.
    const Transform2D& m = context.toPixels;
    const Vec2 half = size / 2;
    std::array<Vertex, 2 * STAR_POINTS + 1> vertices;
    std::array<int, 2 * STAR_POINTS * 3> indices;
    vertices[0] = {m.Apply({0, 0}), tinted, {}};
    for (int i = 0; i < 2 * STAR_POINTS; ++i) {
        const float angle =
            std::numbers::pi_v<float> * (0.5f + static_cast<float>(i) / STAR_POINTS);
        const float r = i % 2 == 0 ? 1.0f : STAR_INNER_RADIUS;
        vertices[static_cast<std::size_t>(i) + 1] = {
            m.Apply({half.x * r * std::cos(angle), half.y * r * std::sin(angle)}), tinted, {}};
        const std::size_t at = static_cast<std::size_t>(i) * 3;
        indices[at] = 0;
        indices[at + 1] = i + 1;
        indices[at + 2] = (i + 1) % (2 * STAR_POINTS) + 1;
    }
    context.batch.Add({}, vertices, indices);
}

void ShapeRenderer::Draw(const DrawContext& context) const {
    const Color tinted = color * context.tint;
    if (tinted.a <= 0) {
        return;  // an invisible shape still costs its fill on a software renderer
    }
    const Transform2D& m = context.toPixels;
    const Vec2 half = size / 2;
    // The quad from (left, bottom) to (right, top), in local units.
    const auto quad = [&](float left, float bottom, float right, float top) {
        context.batch.AddQuad({}, {{
                                      {m.Apply({left, top}), tinted, {}},
                                      {m.Apply({right, top}), tinted, {}},
                                      {m.Apply({right, bottom}), tinted, {}},
                                      {m.Apply({left, bottom}), tinted, {}},
                                  }});
    };
    if (shape == Shape::Rectangle) {
        quad(-half.x, -half.y, half.x, half.y);
        return;
    }
    if (shape == Shape::Frame) {
        const Vec2 inner{std::clamp(hole.x, 0.0f, size.x) / 2,
                         std::clamp(hole.y, 0.0f, size.y) / 2};
        quad(-half.x, inner.y, half.x, half.y);
        quad(-half.x, -half.y, half.x, -inner.y);
        quad(-half.x, -inner.y, -inner.x, inner.y);
        quad(inner.x, -inner.y, half.x, inner.y);
        return;
    }
    if (shape == Shape::Star) {
        DrawStar(context, tinted);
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
