// Bursts, motion and drawing of the particle pool.
#include "engine/render/ParticlePool.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Kel::Engine {
namespace {

// Keeps particles packed at the front of a vector sized in the constructor, with live_ marking
// where the free slots begin. Emit claims slots at that boundary and rolls each particle's motion,
// Advance ages and moves them and closes the gaps the spent ones leave, and Draw turns the rest
// into untextured triangles. Current size and colour are not stored: Draw derives them from age
// over life.
constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;
// A disc is a fan of this many triangles: round enough at a particle's size, and few, since a
// software renderer pays for every triangle.
constexpr int DISC_SEGMENTS = 6;

// The fan's corners on a unit circle, computed once.
const std::array<Vec2, DISC_SEGMENTS>& DiscCorners() {
    // std::cos and std::sin are not constexpr in C++20, so this table is built on the first call,
    // unlike the index table below.
    static const std::array<Vec2, DISC_SEGMENTS> corners = [] {
        std::array<Vec2, DISC_SEGMENTS> c{};
        for (int i = 0; i < DISC_SEGMENTS; ++i) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / DISC_SEGMENTS;
            c[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
        }
        return c;
    }();
    return corners;
}

constexpr std::array<int, DISC_SEGMENTS* 3> DISC_INDICES = [] {
    std::array<int, DISC_SEGMENTS * 3> indices{};
    for (int i = 0; i < DISC_SEGMENTS; ++i) {
        indices[static_cast<std::size_t>(i * 3)] = 0;
        indices[static_cast<std::size_t>(i * 3 + 1)] = i + 1;
        // Vertex 0 is the centre, so corner i sits at index i + 1. The remainder closes the fan:
        // for i = 5, (5 + 1) % 6 + 1 gives 1, the first corner.
        indices[static_cast<std::size_t>(i * 3 + 2)] = (i + 1) % DISC_SEGMENTS + 1;
    }
    return indices;
}();

}  // namespace

ParticlePool::ParticlePool(std::size_t capacity) : particles_(capacity) {}

int ParticlePool::Emit(const ParticleBurst& burst, Vec2 origin, Color tint, Random& random) {
    const int room = static_cast<int>(particles_.size() - live_);
    // A negative count becomes 0. With 100 slots and 95 live, a burst of 8 adds 5, and the 3 left
    // out draw nothing from the generator.
    const int count = std::clamp(burst.count, 0, room);
    for (int i = 0; i < count; ++i) {
        // The slot may still hold a spent particle, so every field has to be assigned below; a
        // field added to Particle needs its line here too.
        Particle& p = particles_[live_++];
        // Direction 90 with spread 60 gives angles between 60 and 120 degrees.
        const float angle =
            (burst.direction + random.Range(-burst.spread / 2, burst.spread / 2)) * DEGREES;
        const float speed = random.Range(burst.speedMin, burst.speedMax);
        p.position = origin + Vec2{random.Range(-burst.area.x, burst.area.x),
                                   random.Range(-burst.area.y, burst.area.y)};
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * speed;
        p.age = 0;
        // The floor keeps the division by life in Draw finite.
        p.life = std::max(random.Range(burst.lifeMin, burst.lifeMax), 1e-3f);
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = random.Range(-burst.spin, burst.spin);
        p.sizeStart = burst.sizeStart;
        p.sizeEnd = burst.sizeEnd;
        p.gravity = burst.gravity;
        p.drag = std::clamp(burst.drag, 0.0f, 1.0f);
        p.colorStart = burst.colorStart * tint;
        p.colorEnd = burst.colorEnd.WithAlpha(burst.colorEnd.a * tint.a);
        p.shape = burst.shape;
    }
    return count;
}

void ParticlePool::Advance(float seconds) {
    if (seconds <= 0) {
        return;
    }
    std::size_t i = 0;
    while (i < live_) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.life) {
            // i stays put, so the particle moved in gets its own step in this call rather than
            // missing it.
            p = particles_[--live_];  // the last live one takes its place
            continue;
        }
        // Drag 0.5 over 0.1 s keeps 0.95 of the velocity. The floor at 0 stops a step longer than
        // a second from reversing it.
        p.velocity = p.velocity * std::max(0.0f, 1.0f - p.drag * seconds);
        p.velocity.y -= p.gravity * seconds;
        p.position = p.position + p.velocity * seconds;
        p.rotation += p.spin * seconds;
        ++i;
    }
}

void ParticlePool::Draw(const DrawContext& context) const {
    const Transform2D& m = context.toPixels;
    for (std::size_t i = 0; i < live_; ++i) {
        const Particle& p = particles_[i];
        // Below 1, because Advance removes a particle once its age reaches its life.
        const float t = p.age / p.life;
        const float half = (p.sizeStart + (p.sizeEnd - p.sizeStart) * t) / 2;
        if (half <= 0) {
            continue;
        }
        const Color color = Color::Lerp(p.colorStart, p.colorEnd, t) * context.tint;
        if (p.shape == ParticleBurst::Shape::Disc) {
            std::array<Vertex, DISC_SEGMENTS + 1> fan;
            fan[0] = {m.Apply(p.position), color, {}};
            const std::array<Vec2, DISC_SEGMENTS>& corners = DiscCorners();
            for (std::size_t k = 0; k < corners.size(); ++k) {
                fan[k + 1] = {m.Apply(p.position + corners[k] * half), color, {}};
            }
            context.batch.Add({}, fan, DISC_INDICES);
            continue;
        }
        const float a = p.rotation * DEGREES;
        const Vec2 u = Vec2{std::cos(a), std::sin(a)} * half;
        // v is u turned a quarter, so the corners form a square of side 2 * half. At rotation 0
        // and half 0.1 they lie at (±0.1, ±0.1) around the position.
        const Vec2 v{-u.y, u.x};
        context.batch.AddQuad({}, {{
                                      {m.Apply(p.position - u + v), color, {}},
                                      {m.Apply(p.position + u + v), color, {}},
                                      {m.Apply(p.position + u - v), color, {}},
                                      {m.Apply(p.position - u - v), color, {}},
                                  }});
    }
}

}  // namespace Kel::Engine
