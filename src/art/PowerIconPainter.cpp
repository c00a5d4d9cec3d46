// Drawing the powers' icons from signed distances, as the blocks are drawn.
#include "art/PowerIconPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace Kel {

namespace {

// Paints a power's icon pixel by pixel, from shapes given as signed distances in a square running
// from -1 to 1. Paint turns down small sizes and powers without an icon, then lays an ink disc,
// the shaded badge, a highlight, the emblem's shadow and the emblem over a clear pixel, back to
// front. Emblem picks the shape function for the power, and Fill turns its distance into coverage
// and blends the layer. BadgeColor also decides whether a power has an icon, so its table and the
// switch in Emblem must be extended together.
constexpr float BADGE_RADIUS = 0.92f;
constexpr float OUTLINE = 0.07f;
constexpr Color INK = Color::FromRgb(0x10141F);
constexpr Color EMBLEM = Color::FromRgb(0xFFFFFF);
constexpr Color SHADOW = Color::FromRgb(0x000000, 0.3f);
constexpr Vec2 SHADOW_OFFSET{0.035f, 0.05f};
// Doubles as the mark of a power without an icon: HasIcon compares against it, so a power given
// exactly this badge colour would get an empty picture.
constexpr Color GREY = Color::FromRgb(0x6B7385);

// Lays `layer` over `color` where the shape at `distance` covers the pixel.
void Fill(Color& color, Color layer, float distance, float pixel) {
    const float alpha = layer.a * Sdf::Coverage(distance, pixel);
    if (alpha <= 0.0f) {
        return;
    }
    // Alpha is straight, not premultiplied, so the mix is weighted by the layer's share of the
    // total. Over a clear pixel that share is 1 and the layer's colour comes through pure; a 0.3
    // shadow over an opaque pixel leaves 0.7 under it, a total of 1 and a share of 0.3. The early
    // return above keeps the total from being zero.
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
    const float body = Sdf::Circle(p - Vec2{-0.08f, 0.14f}, 0.4f);
    // Turning the point by about 45 degrees tilts the box towards the fuse. Its centre lies {0.25,
    // -0.31} from the body's, a length of about 0.4, so it sits on the rim.
    const float cap = Sdf::RoundedBox(Sdf::Rotate(p - Vec2{0.17f, -0.17f}, Sdf::Turn(0.785f)),
                                      {0.09f, 0.12f}, 0.03f);
    const float fuse = Sdf::Segment(p, {0.2f, -0.24f}, {0.3f, -0.4f}) - 0.045f;
    const float spark = Sdf::Star(p - Vec2{0.34f, -0.5f}, 0.2f, 8, 3.0f);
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
    const float stick = Sdf::Segment(p, {-0.46f, 0.46f}, {0.02f, -0.02f}) - 0.075f;
    // The stick ends 0.23 from this star's centre, but its round end reaches 0.075 further, past
    // the notch between two points at about 0.19, so the two join without a gap.
    const float star = Sdf::Star(p - Vec2{0.18f, -0.18f}, 0.36f, 4, 2.4f);
    const float sparkle = Sdf::Star(p - Vec2{-0.3f, -0.34f}, 0.17f, 4, 2.4f);
    const float glint = Sdf::Star(p - Vec2{0.42f, 0.28f}, 0.13f, 4, 2.4f);
    return Union(Union(stick, star), Union(sparkle, glint));
}

// A hammer raised to the upper right, its head across the handle.
float Hammer(Vec2 p) {
    const Vec2 headCentre{0.2f, -0.2f};
    const Vec2 across{0.27f, 0.27f};
    const float head = Sdf::Segment(p, headCentre - across, headCentre + across) - 0.17f;
    const float handle = Sdf::Segment(p, headCentre, {-0.46f, 0.46f}) - 0.08f;
    return Union(head, handle);
}

// An eye, outlined, struck out with a gap either side of the stroke.
float Eye(Vec2 p) {
    // The larger of two circle distances is their overlap, a lens 0.6 high; the fabs below turns
    // it into an outline 0.11 wide.
    const float lens =
        std::max(Sdf::Circle(p - Vec2{0, 0.4f}, 0.7f), Sdf::Circle(p - Vec2{0, -0.4f}, 0.7f));
    const float eye = Union(std::fabs(lens) - 0.055f, Sdf::Circle(p, 0.17f));
    const float stroke = Sdf::Segment(p, {-0.52f, -0.52f}, {0.52f, 0.52f});
    // Cuts away what lies within 0.14 of the stroke's centre line, then adds the stroke with a
    // half-width of 0.065, which leaves a band of 0.075 on both sides.
    return Union(std::max(eye, 0.14f - stroke), stroke - 0.065f);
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

float Emblem(PowerType power, Vec2 p) {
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
            return Eye(p);
        case PowerType::RareBlockSpawner:
            return FallingBlocks(p);
        case PowerType::None:
        case PowerType::UNUSED:
            break;
    }
    // Far enough out to paint nothing: even at size 8, where a pixel is 0.25 wide, the coverage
    // clamps to 0.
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
            // Sampled at pixel centres, so size 8 runs from -0.875 to 0.875, even about the
            // middle.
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
            // The emblems and their shadows fit inside the disc, so the corners can skip both
            // evaluations.
            if (disc < pixel) {
                Fill(color, SHADOW, Emblem(power, p - SHADOW_OFFSET), pixel);
                Fill(color, EMBLEM, Emblem(power, p), pixel);
            }
            image.SetPixel(x, y, Engine::Rgba8::From(color));
        }
    }
    return image;
}

}  // namespace Kel
