// Short-lived particles drawn in code: a pool of fixed capacity, filled by bursts and advanced by
// its owner, drawn as one batch of flat quads and discs. Nothing is allocated once it is built:
// a burst that finds the pool full keeps only the particles that fit.
//
// A burst draws its spread from the generator it is handed, so effects keep to a generator of
// their own and never change a match.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/Renderable.h"
#include "support/Math.h"
#include "support/Random.h"

namespace Kel::Engine {

// How one burst of particles looks and moves, in the drawing node's local units (y up).
struct ParticleBurst {
    enum class Shape { Square, Disc };

    int count = 8;
    Shape shape = Shape::Square;
    // Degrees of the burst's mid direction (0 along +x, 90 up) and of the cone around it.
    float direction = 90.0f;
    float spread = 360.0f;
    float speedMin = 1.0f;
    float speedMax = 2.0f;
    float lifeMin = 0.4f;
    float lifeMax = 0.7f;
    float sizeStart = 0.2f;
    float sizeEnd = 0.0f;
    // The start colour is multiplied by the tint a burst is given; the end colour by its alpha.
    Color colorStart = Color::White();
    Color colorEnd = Color::White().WithAlpha(0.0f);
    // Units per second squared, pulling down (negative lifts).
    float gravity = 0.0f;
    // The share of speed lost per second, 0 to 1.
    float drag = 0.0f;
    // Degrees per second at most, either way.
    float spin = 0.0f;
    // Half the sides of the box the particles start in, around the burst's origin.
    Vec2 area{0.0f, 0.0f};
};

class ParticlePool final : public Renderable {
public:
    explicit ParticlePool(std::size_t capacity);

    // Adds the burst's particles at `origin`, their start colour tinted. Returns how many fit.
    int Emit(const ParticleBurst& burst, Vec2 origin, Color tint, Random& random);
    // Moves every particle on and lets the spent ones go.
    void Advance(float seconds);
    void Clear() { live_ = 0; }

    std::size_t LiveCount() const { return live_; }
    std::size_t Capacity() const { return particles_.size(); }

    void Draw(const DrawContext& context) const override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float life = 1;
        float rotation = 0;
        float spin = 0;
        float sizeStart = 0;
        float sizeEnd = 0;
        float gravity = 0;
        float drag = 0;
        Color colorStart;
        Color colorEnd;
        ParticleBurst::Shape shape = ParticleBurst::Shape::Square;
    };

    // The live particles are the first live_ of the pool, in no particular order.
    std::vector<Particle> particles_;
    std::size_t live_ = 0;
};

}  // namespace Kel::Engine
