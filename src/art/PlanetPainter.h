// Draws the campaign's planets, one look per world, in the outlined style of the blocks: a lit
// sphere whose surface (patches, bands, cracks or swirls) is read from noise on the sphere, so it
// wraps without a seam, with its atmosphere's halo and, for some, a ring. Also draws the deep
// space behind a world's planet on the map. Shapes are signed distances evaluated per pixel, so
// edges are anti-aliased at any size.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Image.h"
#include "support/Math.h"

namespace Kel {

struct PlanetLook {
    enum class Surface : std::int32_t { Patches, Bands, Cracks, Swirls };

    Surface surface = Surface::Patches;
    // The ground, the pattern drawn over it and a third colour for details (flowers, coral,
    // polar caps, embers, the brightest gas).
    Color ground;
    Color pattern;
    Color detail;
    Color atmosphere;
    // The pattern glows instead of being lit (lava).
    bool glowingPattern = false;
    bool clouds = false;
    bool ring = false;
    // Where the noise is read: two looks with the same surface differ.
    float seed = 0.0f;
};

class PlanetPainter {
public:
    static constexpr int MIN_SIZE = 8;
    // The sphere's radius, in halves of the picture: room is left for the halo and the ring.
    static constexpr float RADIUS = 0.72f;

    explicit PlanetPainter(const PlanetLook& look) : look_(look) {}

    // The look of a world's theme ("meadow", "reef", "dunes", "glacier", "forge", "nebula");
    // a plain grey planet for any other.
    static PlanetLook LookOf(std::string_view theme);
    static bool IsKnownTheme(std::string_view theme);

    // A size by size picture with a transparent background; empty below MIN_SIZE.
    Engine::Image Paint(int size) const;
    // The space behind the planet: the dark of the menus tinted by the atmosphere towards the
    // middle, with faint stars; opaque, width by height.
    Engine::Image PaintSpace(int width, int height) const;

private:
    // p: -1 to 1 across the picture, y down; pixel: the width of one pixel in those units.
    Color At(Vec2 p, float pixel) const;
    // The surface's colour where the sphere's normal is n, before lighting; emission: how much
    // of it glows.
    Color SurfaceAt(float nx, float ny, float nz, float& emission) const;
    // The ring's colour at p, in front of the sphere or behind it; transparent off the ring.
    Color RingAt(Vec2 p, float pixel, bool front) const;

    PlanetLook look_;
};

}  // namespace Kel
