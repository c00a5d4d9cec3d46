// Planets: back to front, the atmosphere's halo, the far half of the ring, the outlined sphere
// with its surface, its lighting and the rim of its atmosphere, then the near half of the ring.
#include "art/PlanetPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "art/PaintLayers.h"
#include "art/Sdf.h"

namespace Kel {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float OUTLINE = 0.03f;
constexpr float HALO = 0.2f;
// The light comes from the upper left, towards the viewer.
constexpr std::array<float, 3> LIGHT{-0.48f, -0.56f, 0.67f};
// The ring: its radii on the sphere's plane, how flat it looks and its tilt.
constexpr float RING_INNER = 1.16f;
constexpr float RING_OUTER = 1.36f;
constexpr float RING_FLATTEN = 0.26f;
constexpr float RING_TILT = -0.3f;
// Stars: one lattice cell in this many along half the picture's shorter side, a share lit.
constexpr float STAR_CELLS = 14.0f;
constexpr float STAR_SHARE = 0.2f;

const Color INK = Color::FromRgb(0x1B1B2F);
const Color NIGHT = Color::FromRgb(0x141B3A);
const Color SPACE = Color::FromRgb(0x0A0E1A);
const Color WHITE = Color::FromRgb(0xFFFFFF);

struct ThemeLook {
    std::string_view theme;
    PlanetLook look;
};

const std::array<ThemeLook, 6> LOOKS = {{
    {"meadow",
     {PlanetLook::Surface::Patches, Color::FromRgb(0x4E9A4C), Color::FromRgb(0x8FD16A),
      Color::FromRgb(0xFFE07A), Color::FromRgb(0xA8F0C0), false, true, false, 0.0f}},
    {"reef",
     {PlanetLook::Surface::Patches, Color::FromRgb(0x1F6F9A), Color::FromRgb(0x46C2C8),
      Color::FromRgb(0xFF8A7A), Color::FromRgb(0x8FE6FF), false, true, false, 7.3f}},
    {"dunes",
     {PlanetLook::Surface::Bands, Color::FromRgb(0xD08F45), Color::FromRgb(0xF2C77C),
      Color::FromRgb(0x9E6232), Color::FromRgb(0xFFD39A), false, false, false, 3.1f}},
    {"glacier",
     {PlanetLook::Surface::Cracks, Color::FromRgb(0xBFE6F7), Color::FromRgb(0x4F97D0),
      Color::FromRgb(0xFFFFFF), Color::FromRgb(0xD8F4FF), false, false, false, 11.7f}},
    {"forge",
     {PlanetLook::Surface::Cracks, Color::FromRgb(0x4A2B2E), Color::FromRgb(0xFF7A22),
      Color::FromRgb(0xFFD866), Color::FromRgb(0xFF6A3A), true, false, false, 5.9f}},
    {"nebula",
     {PlanetLook::Surface::Swirls, Color::FromRgb(0x4B3280), Color::FromRgb(0x9A72D6),
      Color::FromRgb(0xE6C8FF), Color::FromRgb(0xC49BFF), false, false, true, 2.2f}},
}};

const PlanetLook PLAIN{PlanetLook::Surface::Patches,
                       Color::FromRgb(0x7A8296),
                       Color::FromRgb(0x9EA6BA),
                       Color::FromRgb(0xC8CEDD),
                       Color::FromRgb(0xB8C4E0),
                       false,
                       false,
                       false,
                       1.0f};

float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::int32_t z) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^
                      static_cast<std::uint32_t>(z) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    return h ^ (h >> 15);
}

float Random01(std::int32_t x, std::int32_t y, std::int32_t z) {
    return static_cast<float>(Hash(x, y, z) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Value noise in 3D, 0 to 1, smooth between the lattice points.
float Noise(float x, float y, float z) {
    const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
    const auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy),
               iz = static_cast<std::int32_t>(fz);
    const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy), tz = Smooth(0, 1, z - fz);
    auto corner = [&](int dx, int dy, int dz) { return Random01(ix + dx, iy + dy, iz + dz); };
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(corner(0, 0, 0), corner(1, 0, 0), tx);
    const float x10 = lerp(corner(0, 1, 0), corner(1, 1, 0), tx);
    const float x01 = lerp(corner(0, 0, 1), corner(1, 0, 1), tx);
    const float x11 = lerp(corner(0, 1, 1), corner(1, 1, 1), tx);
    return lerp(lerp(x00, x10, ty), lerp(x01, x11, ty), tz);
}

// Octaves of noise, each twice as fine and half as strong, 0 to 1.
float Fbm(float x, float y, float z, int octaves = 4) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * Noise(x, y, z);
        total += amplitude;
        x = x * 2.03f + 1.7f;
        y = y * 2.03f - 0.9f;
        z = z * 2.03f + 3.1f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

using PaintLayers::Fill;

Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

template <typename ColourAt>
Engine::Image PaintPixels(int width, int height, ColourAt colourAt) {
    if (width < PlanetPainter::MIN_SIZE || height < PlanetPainter::MIN_SIZE) {
        return {};
    }
    Engine::Image image(width, height);
    // -1 to 1 along the shorter side.
    const float pixel = 2.0f / static_cast<float>(std::min(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p{
                (static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(width)) * pixel,
                (static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(height)) * pixel};
            image.SetPixel(x, y, Engine::Rgba8::From(colourAt(p, pixel)));
        }
    }
    return image;
}

}  // namespace

PlanetLook PlanetPainter::LookOf(std::string_view theme) {
    const auto found =
        std::ranges::find_if(LOOKS, [theme](const ThemeLook& t) { return t.theme == theme; });
    return found != LOOKS.end() ? found->look : PLAIN;
}

bool PlanetPainter::IsKnownTheme(std::string_view theme) {
    return std::ranges::any_of(LOOKS, [theme](const ThemeLook& t) { return t.theme == theme; });
}

Engine::Image PlanetPainter::Paint(int size) const {
    return PaintPixels(size, size, [this](Vec2 p, float pixel) { return At(p, pixel); });
}

Color PlanetPainter::SurfaceAt(float nx, float ny, float nz, float& emission) const {
    emission = 0.0f;
    const float s = look_.seed;
    switch (look_.surface) {
        case PlanetLook::Surface::Patches: {
            // Land and sea: the pattern where the noise is high, details sprinkled on it.
            const float land = Fbm(nx * 2.2f + s, ny * 2.2f, nz * 2.2f);
            Color c = Mix(look_.ground, look_.pattern, Smooth(0.5f, 0.53f, land));
            const float dots = Noise(nx * 16 + s, ny * 16, nz * 16);
            c = Mix(c, look_.detail, Smooth(0.83f, 0.86f, dots) * Smooth(0.52f, 0.6f, land));
            return c;
        }
        case PlanetLook::Surface::Bands: {
            // Dunes: latitude bands that the noise bends, with darker troughs.
            const float bend = Fbm(nx * 2.5f + s, ny * 2.5f, nz * 2.5f);
            const float wave = std::sin((ny * 7.5f + bend * 3.2f) * PI);
            Color c = Mix(look_.ground, look_.pattern, Smooth(-0.1f, 0.5f, wave));
            return Mix(c, look_.detail, Smooth(-0.75f, -0.95f, wave) * 0.8f);
        }
        case PlanetLook::Surface::Cracks: {
            // Ice or rock split by thin ridges of the noise; the poles are capped.
            const float n = Fbm(nx * 2.8f + s, ny * 2.8f, nz * 2.8f);
            const float ridge = std::fabs(n - 0.5f);
            const float crack = Smooth(0.035f, 0.012f, ridge);
            Color c = Mix(look_.ground, Color::Lerp(look_.ground, look_.pattern, 0.25f),
                          Smooth(0.3f, 0.7f, n));
            c = Mix(c, look_.pattern, crack);
            if (look_.glowingPattern) {
                emission = crack;
                c = Mix(c, look_.detail, Smooth(0.012f, 0.0f, ridge));
            } else {
                c = Mix(c, look_.detail, Smooth(0.8f, 0.84f, std::fabs(ny) + 0.3f * (n - 0.5f)));
            }
            return c;
        }
        case PlanetLook::Surface::Swirls: {
            // A gas giant: bands twisted by the noise, a bright storm in the south.
            const float twist = Fbm(nx * 1.8f + s, ny * 3.0f, nz * 1.8f);
            const float band = std::sin((ny * 5.0f + twist * 2.4f) * PI);
            Color c = Mix(look_.ground, look_.pattern, Smooth(-0.3f, 0.6f, band));
            const float storm = Sdf::Ellipse(Vec2{nx + 0.28f, ny - 0.38f}, {0.2f, 0.1f});
            c = Mix(c, look_.detail, Smooth(0.02f, -0.04f, storm + 0.06f * twist));
            return Mix(c, look_.detail, Smooth(0.85f, 1.0f, band) * 0.5f);
        }
    }
    return look_.ground;
}

Color PlanetPainter::RingAt(Vec2 p, float pixel, bool front) const {
    if (!look_.ring) {
        return Color::Clear();
    }
    const Vec2 q = Sdf::Rotate(p, RING_TILT) / RADIUS;
    // Unflattened, the ring is a band between two circles; its near half is below the middle.
    const Vec2 flat{q.x, q.y / RING_FLATTEN};
    if ((flat.y > 0) != front) {
        return Color::Clear();
    }
    const float r = flat.Length();
    // Measured across the flattened band, which is where it is thinnest on screen.
    const float band = std::max(RING_INNER - r, r - RING_OUTER) * RING_FLATTEN * RADIUS;
    Color color = Color::Clear();
    Fill(color, INK, band - OUTLINE * 0.6f, pixel);
    const float stripes = 0.5f + 0.5f * std::sin(r * 38.0f);
    Fill(color, Mix(look_.pattern, look_.detail, 0.35f + 0.4f * stripes), band, pixel);
    return color;
}

Color PlanetPainter::At(Vec2 p, float pixel) const {
    Color color = Color::Clear();
    const float d = p.Length() - RADIUS;
    // The halo fades out from the atmosphere's rim.
    const float halo = 1.0f - Smooth(0.0f, HALO, d);
    color = look_.atmosphere.WithAlpha(0.45f * halo * halo);
    const Color back = RingAt(p, pixel, false);
    if (back.a > 0) {
        Fill(color, back, -1.0f, pixel);
    }
    Fill(color, INK, d - OUTLINE, pixel);
    if (d < pixel) {
        const Vec2 q = p / RADIUS;
        const float r2 = std::min(q.x * q.x + q.y * q.y, 1.0f);
        const float nz = std::sqrt(1.0f - r2);
        const float nx = q.x, ny = q.y;
        float emission = 0.0f;
        const Color ground = SurfaceAt(nx, ny, nz, emission);
        const float diffuse = std::max(0.0f, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2]);
        // Night side in a deep blue, the day side in the surface's colour, banded softly like
        // the blocks' shade.
        Color lit = Mix(Color::Lerp(ground, NIGHT, 0.72f), ground, Smooth(0.0f, 0.55f, diffuse));
        lit = Mix(lit, Color::Lerp(ground, WHITE, 0.18f), Smooth(0.75f, 1.0f, diffuse));
        lit = Mix(lit, ground, emission);
        if (look_.clouds) {
            const float cloud = Fbm(nx * 3.1f + 40, ny * 5.2f, nz * 3.1f + look_.seed);
            lit = Mix(lit, Color::Lerp(WHITE, NIGHT, 0.6f * (1.0f - Smooth(0.0f, 0.6f, diffuse))),
                      Smooth(0.6f, 0.68f, cloud) * 0.85f);
        }
        // The atmosphere lights the limb.
        lit = Mix(lit, look_.atmosphere, std::pow(1.0f - nz, 3.0f) * 0.8f);
        Fill(color, lit, d, pixel);
        // A soft gloss at the upper left, as on the blocks and portraits.
        Fill(color, WHITE.WithAlpha(0.28f),
             Sdf::Ellipse(p - Vec2{-0.3f, -0.38f} * RADIUS, Vec2{0.22f, 0.12f} * RADIUS), pixel);
    }
    const Color front = RingAt(p, pixel, true);
    if (front.a > 0) {
        Fill(color, front, -1.0f, pixel);
    }
    return color;
}

Engine::Image PlanetPainter::PaintSpace(int width, int height) const {
    return PaintPixels(width, height, [this](Vec2 p, float pixel) {
        // The atmosphere's colour lights the middle, where the planet stands, through clouds.
        const float glow = 1.0f - Smooth(0.0f, 1.5f, Vec2{p.x * 0.6f, p.y}.Length());
        // Soft and faint: two octaves are enough, and the picture is large.
        const float cloud = Fbm(p.x * 1.6f + look_.seed, p.y * 1.6f, look_.seed, 2);
        Color c = Mix(SPACE, Color::Lerp(SPACE, look_.atmosphere, 0.32f),
                      glow * glow * (0.55f + 0.45f * cloud));
        // Each star sits at a random point of its lattice cell.
        const float gx = std::floor(p.x * STAR_CELLS), gy = std::floor(p.y * STAR_CELLS);
        const auto ix = static_cast<std::int32_t>(gx), iy = static_cast<std::int32_t>(gy);
        if (Random01(ix, iy, 17) < STAR_SHARE) {
            const Vec2 star{(gx + 0.2f + 0.6f * Random01(ix, iy, 3)) / STAR_CELLS,
                            (gy + 0.2f + 0.6f * Random01(ix, iy, 5)) / STAR_CELLS};
            const float radius = (0.35f + Random01(ix, iy, 7)) * std::max(pixel, 0.0025f);
            const float shine = Sdf::Coverage((p - star).Length() - radius, pixel);
            const float brightness = 0.25f + 0.75f * Random01(ix, iy, 11) * Random01(ix, iy, 13);
            c = Mix(c, Color::Lerp(WHITE, look_.atmosphere, 0.3f), shine * brightness);
        }
        return c;
    });
}

}  // namespace Kel
