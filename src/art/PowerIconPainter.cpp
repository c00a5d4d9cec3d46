// Drawing the powers' icons from signed distances, as the blocks are drawn.
#include "art/PowerIconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace Kel {

namespace {

constexpr float BADGE_RADIUS = 0.92f;
constexpr float OUTLINE = 0.07f;
constexpr Color INK = Color::FromRgb(0x10141F);
constexpr Color EMBLEM = Color::FromRgb(0xFFFFFF);
constexpr Color SHADOW = Color::FromRgb(0x000000, 0.3f);
constexpr Vec2 SHADOW_OFFSET{0.035f, 0.05f};
constexpr Color GREY = Color::FromRgb(0x6B7385);

// Lays `layer` over `color` where the shape at `distance` covers the pixel.
void Fill(Color& color, Color layer, float distance, float pixel) {
    const float alpha = layer.a * Sdf::Coverage(distance, pixel);
    if (alpha <= 0.0f) {
        return;
    }
    const float under = color.a * (1.0f - alpha);
    const float total = alpha + under;
    color =
        Color::Lerp(color.WithAlpha(1.0f), layer.WithAlpha(1.0f), alpha / total).WithAlpha(total);
}

float Union(float a, float b) {
    return std::min(a, b);
}

// Degrees clockwise from straight up, as a unit vector in image space (y down).
Vec2 Direction(float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::sin(a), -std::cos(a)};
}

float Bomb(Vec2 p) {
    const float body = Sdf::Circle(p - Vec2{-0.06f, 0.12f}, 0.42f);
    const float cap = Sdf::RoundedBox(Sdf::Rotate(p - Vec2{0.2f, -0.2f}, Sdf::Turn(0.785f)),
                                      {0.09f, 0.13f}, 0.03f);
    const float fuse = Sdf::Segment(p, {0.24f, -0.26f}, {0.38f, -0.46f}) - 0.05f;
    const float spark = Sdf::Star(p - Vec2{0.46f, -0.56f}, 0.2f, 8, 0.55f);
    return Union(Union(body, cap), Union(fuse, spark));
}

float Snowflake(Vec2 p) {
    float d = Sdf::Circle(p, 0.1f);
    for (int arm = 0; arm < 6; ++arm) {
        const float angle = static_cast<float>(arm) * 60.0f;
        const Vec2 dir = Direction(angle);
        d = Union(d, Sdf::Segment(p, {0, 0}, dir * 0.62f) - 0.06f);
        const Vec2 base = dir * 0.34f;
        for (const float side : {-45.0f, 45.0f}) {
            d = Union(d, Sdf::Segment(p, base, base + Direction(angle + side) * 0.2f) - 0.05f);
        }
    }
    return d;
}

float Wand(Vec2 p) {
    const float stick = Sdf::Segment(p, {-0.48f, 0.48f}, {0.06f, -0.06f}) - 0.08f;
    const float star = Sdf::Star(p - Vec2{0.2f, -0.2f}, 0.4f, 4, 0.6f);
    const float sparkle = Sdf::Star(p - Vec2{-0.3f, -0.36f}, 0.16f, 4, 0.6f);
    return Union(Union(stick, star), sparkle);
}

float Hammer(Vec2 p) {
    const Vec2 turn = Sdf::Turn(-0.785f);
    const float head =
        Sdf::RoundedBox(Sdf::Rotate(p - Vec2{0.16f, -0.16f}, turn), {0.2f, 0.38f}, 0.05f);
    const float handle = Sdf::Segment(p, {0.1f, -0.1f}, {-0.46f, 0.46f}) - 0.08f;
    return Union(head, handle);
}

// The eye drawn is struck out: returns the white parts; `hole` receives the parts cut back out
// (the pupil and the gap around the stroke).
float Eye(Vec2 p, float& hole) {
    const float lens =
        std::max(Sdf::Circle(p - Vec2{0, 0.44f}, 0.72f), Sdf::Circle(p - Vec2{0, -0.44f}, 0.72f));
    const float stroke = Sdf::Segment(p, {-0.5f, -0.5f}, {0.5f, 0.5f});
    hole = Union(Sdf::Circle(p, 0.17f), stroke - 0.14f);
    return Union(lens, stroke - 0.07f);
}

float FallingBlocks(Vec2 p) {
    float d = Sdf::Segment(p, {-0.22f, -0.66f}, {0, -0.48f}) - 0.06f;
    d = Union(d, Sdf::Segment(p, {0, -0.48f}, {0.22f, -0.66f}) - 0.06f);
    for (const float x : {-0.19f, 0.19f}) {
        for (const float y : {-0.06f, 0.32f}) {
            d = Union(d, Sdf::RoundedBox(p - Vec2{x, y}, {0.15f, 0.15f}, 0.05f));
        }
    }
    return d;
}

// The emblem's distance, and the parts cut back out of it in the badge's colour.
float Emblem(PowerType power, Vec2 p, float& hole) {
    hole = 1.0f;
    switch (power) {
        case PowerType::Bomb:
            return Bomb(p);
        case PowerType::TimeFreeze:
            return Snowflake(p);
        case PowerType::Simplificator:
            return Wand(p);
        case PowerType::GarbageBreaker:
            return Hammer(p);
        case PowerType::LineHider:
            return Eye(p, hole);
        case PowerType::RareBlockSpawner:
            return FallingBlocks(p);
        case PowerType::None:
        case PowerType::UNUSED:
            break;
    }
    return 1.0f;
}

bool HasIcon(PowerType power) {
    return PowerIconPainter::BadgeColor(power) != GREY;
}

}  // namespace

Color PowerIconPainter::BadgeColor(PowerType power) {
    switch (power) {
        case PowerType::Bomb:
            return Color::FromRgb(0xE0563B);
        case PowerType::TimeFreeze:
            return Color::FromRgb(0x3BA7E0);
        case PowerType::Simplificator:
            return Color::FromRgb(0x3DBE6A);
        case PowerType::GarbageBreaker:
            return Color::FromRgb(0xB7813A);
        case PowerType::LineHider:
            return Color::FromRgb(0x8A5BD6);
        case PowerType::RareBlockSpawner:
            return Color::FromRgb(0xE0569B);
        case PowerType::None:
        case PowerType::UNUSED:
            break;
    }
    return GREY;
}

Engine::Image PowerIconPainter::Paint(PowerType power, int size) {
    if (size < MIN_SIZE || !HasIcon(power)) {
        return {};
    }
    const Color badge = BadgeColor(power);
    Engine::Image image(size, size);
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                         (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
            Color color = Color::Clear();
            const float disc = Sdf::Circle(p, BADGE_RADIUS);
            Fill(color, INK, disc - OUTLINE, pixel);
            // Lit from the top, a little darker at the foot.
            const float shade = std::clamp(0.5f + p.y * 0.5f, 0.0f, 1.0f) * 0.3f;
            Fill(color, Color::Lerp(badge, INK, shade), disc, pixel);
            Fill(color, Color::FromRgb(0xFFFFFF, 0.18f),
                 Sdf::Ellipse(p - Vec2{-0.3f, -0.5f}, {0.36f, 0.18f}), pixel);
            if (disc < pixel) {
                float hole = 1.0f;
                float shadowHole = 1.0f;
                const float shadow = Emblem(power, p - SHADOW_OFFSET, shadowHole);
                Fill(color, SHADOW, std::max(shadow, -shadowHole), pixel);
                const float emblem = Emblem(power, p, hole);
                Fill(color, EMBLEM, std::max(emblem, -hole), pixel);
            }
            image.SetPixel(x, y, Engine::Rgba8::From(color));
        }
    }
    return image;
}

}  // namespace Kel
