// Fireworks over the interface (a won result, a cheat that pays off): the effects bank's
// "fireworks" burst at random points of the screen, one after another, each with its sound, the
// boards shaking a little at each. Drawn above what they cover; their randomness is their own.
#pragma once

#include <cstdint>

#include "engine/Routine.h"
#include "engine/render/ParticlePool.h"
#include "engine/ui/Graphic.h"
#include "support/Random.h"

namespace Kel {

class ScreenFireworks : public Engine::Graphic {
public:
    static constexpr float INTERVAL = 0.1f;
    static constexpr float PAUSE_MIN = 0.015f;
    static constexpr float PAUSE_MAX = 0.05f;
    static constexpr float SHAKE_STRENGTH = 0.1f;
    static constexpr float SHAKE_SECONDS = 0.2f;
    // Canvas units per unit of the burst (a board's cell on a full-height board).
    static constexpr float BURST_SCALE = 120.0f;

    // Stretched over the parent's rectangle; the last child drawn, so it stays on top.
    static ScreenFireworks& Create(Engine::Node& parent, std::uint64_t seed);

    explicit ScreenFireworks(std::uint64_t seed) : random_(seed) {}

    // Plays the winning jingle, then launches `count` fireworks in a row (real time: a paused or
    // slowed match does not hold them back).
    void Shoot(int count);
    // Fireworks launched since the panel was made.
    int Launched() const { return launched_; }
    const Engine::ParticlePool& Particles() const { return pool_; }

    void DrawInRect(const Engine::DrawContext& context, const Rect& rect) const override;

protected:
    void LateUpdate() override;

private:
    static constexpr std::size_t CAPACITY = 1024;

    Engine::Routine Launch(int count);
    void LaunchOne();

    Engine::ParticlePool pool_{CAPACITY};
    Random random_;
    int launched_ = 0;
};

}  // namespace Kel
