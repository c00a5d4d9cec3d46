// The ship: back to front, the engines' flames, the wings, the hull with its stripe, the dome and
// the nozzles. The markers: plain shapes with the ink outline of the blocks.
#include "art/CampaignMapArt.h"

#include <algorithm>
#include <cmath>

#include "art/PaintLayers.h"
#include "art/Sdf.h"

namespace Kel {

namespace {

constexpr float OUTLINE = 0.045f;

const Color INK = Color::FromRgb(0x1B1B2F);
const Color HULL = Color::FromRgb(0xE9EDF7);
const Color HULL_SHADE = Color::FromRgb(0xA9B4CF);
// The gold of the menus' headings.
const Color STRIPE = Color::FromRgb(0xFFE07A);
const Color WING = Color::FromRgb(0x4F7BD9);
const Color GLASS = Color::FromRgb(0x7FD4FF);
const Color NOZZLE = Color::FromRgb(0x3A4260);
const Color FLAME = Color::FromRgb(0xFF8A2A);
const Color FLAME_CORE = Color::FromRgb(0xFFF1A8);
const Color WHITE = Color::FromRgb(0xFFFFFF);

using PaintLayers::Fill;

// An outlined shape: the ink a little wider, then the colour.
void Outlined(Color& color, Color layer, float distance, float pixel) {
    Fill(color, INK, distance - OUTLINE, pixel);
    Fill(color, layer, distance, pixel);
}

// Nothing below the smallest size the map draws.
template <typename ColourAt>
Engine::Image PaintPixels(int size, ColourAt colourAt) {
    return size < CampaignMapArt::MIN_SIZE ? Engine::Image{}
                                           : PaintLayers::PaintPixels(size, colourAt);
}

// A wing: a slanted plate from the hull out to its tip, mirrored for x < 0.
float Wing(Vec2 p) {
    const Vec2 q{std::fabs(p.x), p.y};
    const float plate =
        Sdf::RoundedBox(Sdf::Rotate(q - Vec2{0.5f, 0.3f}, -0.32f), {0.36f, 0.1f}, 0.08f);
    const float fin = Sdf::RoundedBox(q - Vec2{0.82f, 0.12f}, {0.05f, 0.2f}, 0.05f);
    return std::min(plate, fin);
}

Color ShipAt(Vec2 p, float pixel) {
    Color color = Color::Clear();
    // Two flames below the nozzles, hot in the middle.
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 f = p - Vec2{0.17f * side, 0.74f};
        const float flame = Sdf::Ellipse(f, {0.11f, 0.22f});
        Fill(color, FLAME.WithAlpha(0.9f), flame, pixel);
        Fill(color, FLAME_CORE, Sdf::Ellipse(f - Vec2{0, -0.05f}, {0.05f, 0.12f}), pixel);
    }
    Outlined(color, WING, Wing(p), pixel);
    // The hull: an upright egg, shaded on its right, a gold stripe down its back.
    const Vec2 h = p - Vec2{0.0f, 0.08f};
    const float hull = Sdf::Ellipse(h, {0.3f, 0.52f});
    Outlined(color, Color::Lerp(HULL, HULL_SHADE, std::clamp(h.x * 2.2f + 0.3f, 0.0f, 1.0f)), hull,
             pixel);
    if (hull < 0.0f) {
        Fill(color, STRIPE, std::max(std::fabs(h.x) - 0.06f, h.y - 0.36f), pixel);
        Fill(color, WHITE.WithAlpha(0.5f), Sdf::Ellipse(h - Vec2{-0.13f, -0.16f}, {0.05f, 0.16f}),
             pixel);
    }
    // The dome, seen over the top of the hull.
    const Vec2 d = p - Vec2{0.0f, -0.36f};
    Outlined(color, GLASS, Sdf::Ellipse(d, {0.17f, 0.13f}), pixel);
    Fill(color, WHITE.WithAlpha(0.7f), Sdf::Ellipse(d - Vec2{-0.06f, -0.04f}, {0.05f, 0.03f}),
         pixel);
    // The nozzles at the base of the hull.
    for (const float side : {-1.0f, 1.0f}) {
        Outlined(color, NOZZLE,
                 Sdf::RoundedBox(p - Vec2{0.17f * side, 0.56f}, {0.09f, 0.06f}, 0.03f), pixel);
    }
    return color;
}

}  // namespace

Engine::Image CampaignMapArt::PaintShip(int size) {
    return PaintPixels(size, ShipAt);
}

Engine::Image CampaignMapArt::PaintMarker(Marker marker, int size) {
    return PaintPixels(size, [marker](Vec2 p, float pixel) {
        Color color = Color::Clear();
        switch (marker) {
            case Marker::Disc:
                // Lit from the upper left, as the blocks are.
                Outlined(color,
                         Color::Lerp(WHITE, HULL_SHADE,
                                     std::clamp(0.5f + 0.5f * (p.x + p.y), 0.0f, 1.0f)),
                         Sdf::Circle(p, 0.72f), pixel);
                break;
            case Marker::Ring:
                Fill(color, WHITE, std::fabs(Sdf::Circle(p, 0.82f)) - 0.1f, pixel);
                break;
            case Marker::Star:
                Outlined(color, WHITE, Sdf::Star(p, 0.62f, 5, 2.6f) - 0.06f, pixel);
                break;
        }
        return color;
    });
}

}  // namespace Kel
