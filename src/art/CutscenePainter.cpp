// Cutscene pictures: the card and its sky first, the shapes of each scene over it, then the
// crew's portraits and the blocks laid on top, and last the card's outline, which also trims what
// reaches past its edge.
#include "art/CutscenePainter.h"

#include <algorithm>
#include <cmath>

#include "art/BlockPainter.h"
#include "art/PaintLayers.h"
#include "art/PortraitPainter.h"
#include "art/Sdf.h"

namespace Kel {

namespace {

using PaintLayers::Fill;

constexpr Vec2 CARD_HALF{0.96f, 0.96f};
constexpr float CARD_RADIUS = 0.14f;
constexpr float OUTLINE = 0.03f;
constexpr float INK = 0.022f;

constexpr Color INK_COLOR = Color::FromRgb(0x1B1B2F);
constexpr Color WHITE = Color::FromRgb(0xFFFFFF);
constexpr Color GLASS = Color::FromRgb(0x8FD6FF);
constexpr Color HULL = Color::FromRgb(0xF2A541);
constexpr Color FIN = Color::FromRgb(0x3D5A80);
constexpr Color FLAME = Color::FromRgb(0xFF8C42);
constexpr Color FLAME_CORE = Color::FromRgb(0xFFE07A);
constexpr Color STEEL = Color::FromRgb(0x6C7280);
constexpr Color WOOD = Color::FromRgb(0x8B5A2B);
constexpr Color EMBER = Color::FromRgb(0xFF7B29);

// The worlds of the journey, in order, in the colours of their backgrounds.
constexpr std::array<Color, 5> WORLD_COLORS = {Color::FromRgb(0x5FA85A), Color::FromRgb(0x2E8FA6),
                                               Color::FromRgb(0xD9A04E), Color::FromRgb(0x8CC8E8),
                                               Color::FromRgb(0xB8432F)};

Color Shade(Color c, float amount) {
    return Color::Lerp(c, Color::FromRgb(0x000000, c.a), amount);
}

Color Light(Color c, float amount) {
    return Color::Lerp(c, Color::FromRgb(0xFFFFFF, c.a), amount);
}

// A shape filled with `fill` inside an outline of ink.
void Outlined(Color& color, Color fill, float distance, float pixel, float ink = INK) {
    Fill(color, INK_COLOR, distance - ink, pixel);
    Fill(color, fill, distance, pixel);
}

// A body lit from the upper left: lighter there, darker towards the lower right and its rim.
Color Lit(Color base, Vec2 q, float distance) {
    const float light = std::clamp(0.5f - 0.45f * (q.x + q.y), 0.0f, 1.0f);
    const Color c = Light(Shade(base, 0.28f * (1.0f - light)), 0.15f * light);
    return Shade(c, std::clamp((distance + 0.08f) * 2.5f, 0.0f, 0.2f));
}

Color Sky(Vec2 p, Color top, Color bottom) {
    return Color::Lerp(top, bottom, std::clamp((p.y + 1.0f) * 0.5f, 0.0f, 1.0f));
}

// The same scattering of stars on every picture that shows them, from a fixed sequence.
constexpr int STAR_COUNT = 26;
struct Star {
    Vec2 at;
    float radius;
};
constexpr std::array<Star, STAR_COUNT> MakeStars() {
    std::array<Star, STAR_COUNT> stars{};
    std::uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (Star& star : stars) {
        star.at = {next() * 1.8f - 0.9f, next() * 1.8f - 0.9f};
        star.radius = 0.006f + next() * 0.012f;
    }
    return stars;
}
constexpr std::array<Star, STAR_COUNT> STARS = MakeStars();

void Stars(Vec2 p, float pixel, Color& color, float brightness) {
    for (const Star& star : STARS) {
        const Vec2 d = p - star.at;
        if (std::fabs(d.x) > 0.05f || std::fabs(d.y) > 0.05f) {
            continue;
        }
        Fill(color, WHITE.WithAlpha(0.15f * brightness), Sdf::Circle(d, star.radius * 2.0f), pixel);
        Fill(color, WHITE.WithAlpha(brightness), Sdf::Circle(d, star.radius), pixel);
    }
}

// A four-pointed glint.
void Sparkle(Vec2 p, float pixel, Color& color, Vec2 at, float size, Color tint) {
    const Vec2 d = p - at;
    if (std::fabs(d.x) > size * 1.5f || std::fabs(d.y) > size * 1.5f) {
        return;
    }
    Fill(color, tint.WithAlpha(0.35f), Sdf::Circle(d, size * 0.45f), pixel);
    Fill(color, tint, Sdf::Star(d, size, 4, 0.7f), pixel);
}

// A soft round light fading out at `radius`.
void Glow(Vec2 p, Color& color, Vec2 at, float radius, Color tint) {
    const float t = std::clamp(1.0f - (p - at).Length() / radius, 0.0f, 1.0f);
    PaintLayers::Blend(color, tint, tint.a * t * t);
}

// The ship, about 1.4 wide, nose to the right; q in its own units, pixel in them too.
void Ship(Vec2 q, float pixel, Color& color) {
    if (std::fabs(q.x) > 0.95f || std::fabs(q.y) > 0.5f) {
        return;
    }
    Fill(color, FLAME, Sdf::Ellipse(q - Vec2{-0.62f, 0.0f}, {0.22f, 0.09f}), pixel);
    Fill(color, FLAME_CORE, Sdf::Ellipse(q - Vec2{-0.57f, 0.0f}, {0.13f, 0.05f}), pixel);
    for (const float side : {-1.0f, 1.0f}) {
        const float fin = Sdf::Segment(q, {-0.22f, side * 0.1f}, {-0.44f, side * 0.32f}) - 0.075f;
        Outlined(color, Lit(FIN, q, fin), fin, pixel);
    }
    const float hull = Sdf::Segment(q, {-0.38f, 0.0f}, {0.32f, 0.0f}) - 0.2f;
    Outlined(color, Lit(HULL, q * 2.0f, hull), hull, pixel);
    if (hull < 0.0f) {
        Fill(color, Shade(FIN, 0.1f), std::max(hull + 0.01f, std::fabs(q.x + 0.02f) - 0.035f),
             pixel);
        Fill(color, WHITE.WithAlpha(0.4f), Sdf::Ellipse(q - Vec2{-0.08f, -0.12f}, {0.26f, 0.035f}),
             pixel);
    }
    for (const float x : {-0.15f, -0.3f}) {
        const float porthole = Sdf::Circle(q - Vec2{x, 0.04f}, 0.045f);
        Outlined(color, GLASS, porthole, pixel);
    }
    const float cockpit = Sdf::Circle(q - Vec2{0.2f, -0.1f}, 0.13f);
    Outlined(color, Lit(GLASS, (q - Vec2{0.2f, -0.1f}) * 6.0f, cockpit), cockpit, pixel);
    Fill(color, WHITE.WithAlpha(0.7f), Sdf::Circle(q - Vec2{0.16f, -0.15f}, 0.035f), pixel);
}

// The ship at `at`, `scale` times its size, turned by `angle`, facing left when `left`.
void ShipAt(Vec2 p, float pixel, Color& color, Vec2 at, float scale, float angle, bool left) {
    Vec2 q = Sdf::Rotate(p - at, -angle) / scale;
    if (left) {
        q.x = -q.x;
    }
    Ship(q, pixel / scale, color);
}

// A round world in its colour with a band of lighter ground, and a smile when `face`.
void World(Vec2 p, float pixel, Color& color, Vec2 at, float radius, Color base, bool face) {
    const Vec2 q = p - at;
    if (std::fabs(q.x) > radius * 1.3f || std::fabs(q.y) > radius * 1.3f) {
        return;
    }
    const float body = Sdf::Circle(q, radius);
    Outlined(color, Lit(base, q / radius, body / radius), body, pixel, INK * 1.2f);
    if (body >= 0.0f) {
        return;
    }
    Fill(color, Light(base, 0.3f).WithAlpha(0.5f),
         std::max(body, std::fabs(q.y - radius * 0.35f + q.x * 0.2f) - radius * 0.12f), pixel);
    Fill(color, WHITE.WithAlpha(0.35f),
         Sdf::Ellipse(q + Vec2{0.4f, 0.45f} * radius, Vec2{0.22f, 0.11f} * radius), pixel);
    if (!face) {
        return;
    }
    // Happy closed eyes and an open smile, as the crew's faces have.
    const float ink = radius * 0.06f;
    for (const float side : {-1.0f, 1.0f}) {
        const Sdf::ArcShape lid(radius * 0.16f, 0.0f, 1.1f);
        Fill(color, INK_COLOR, Sdf::Arc(q - Vec2{side * 0.36f, -0.02f} * radius, lid) - ink, pixel);
    }
    const float mouth = std::max(Sdf::Circle(q - Vec2{0.0f, 0.22f} * radius, radius * 0.22f),
                                 -(q.y - radius * 0.22f));
    Outlined(color, Color::FromRgb(0x5A1A2A), mouth, pixel, ink);
}

// Everything of a picture that is drawn shape by shape.
Color Scene(CutscenePicture picture, Vec2 p, float pixel) {
    Color color = Color::Clear();
    switch (picture) {
        case CutscenePicture::Ship:
            color = Sky(p, Color::FromRgb(0x0B1630), Color::FromRgb(0x2B3A67));
            Stars(p, pixel, color, 0.9f);
            World(p, pixel, color, {0.74f, 0.78f}, 0.42f, WORLD_COLORS[1], false);
            ShipAt(p, pixel, color, {-0.08f, -0.08f}, 1.05f, -0.22f, false);
            break;
        case CutscenePicture::Blocks:
            color = Sky(p, Color::FromRgb(0x1E2A4F), Color::FromRgb(0x6B4A7A));
            Stars(p, pixel, color, 0.5f);
            World(p, pixel, color, {0.0f, 1.62f}, 1.05f, WORLD_COLORS[0], false);
            break;
        case CutscenePicture::Crew:
            color = Sky(p, Color::FromRgb(0x3D5A80), Color::FromRgb(0xF7B267));
            Glow(p, color, {0.0f, 0.1f}, 1.1f, Color::FromRgb(0xFFE07A, 0.8f));
            break;
        case CutscenePicture::Anvil: {
            color = Sky(p, Color::FromRgb(0x2A0F1E), Color::FromRgb(0x8A2E2A));
            Glow(p, color, {0.0f, 0.85f}, 1.0f, EMBER.WithAlpha(0.75f));
            // The banked fire: a low bed of embers.
            const float bed = Sdf::Ellipse(p - Vec2{0.0f, 0.74f}, {0.66f, 0.11f});
            Outlined(color, Color::FromRgb(0x5C1A14), bed, pixel);
            for (const float x : {-0.42f, -0.16f, 0.12f, 0.38f}) {
                Fill(color, EMBER, Sdf::Ellipse(p - Vec2{x, 0.72f}, {0.08f, 0.032f}), pixel);
            }
            const Vec2 a = p - Vec2{0.0f, 0.1f};
            const float top = Sdf::RoundedBox(a - Vec2{0.05f, -0.12f}, {0.42f, 0.09f}, 0.04f);
            const float horn = Sdf::Segment(a, {-0.36f, -0.14f}, {-0.66f, -0.17f}) - 0.05f;
            const float waist = Sdf::RoundedBox(a - Vec2{0.05f, 0.08f}, {0.18f, 0.14f}, 0.03f);
            const float foot = Sdf::RoundedBox(a - Vec2{0.05f, 0.27f}, {0.36f, 0.07f}, 0.04f);
            const float anvil = std::min({top, horn, waist, foot});
            Outlined(color, Lit(STEEL, a * 1.5f, anvil), anvil, pixel);
            Fill(color, WHITE.WithAlpha(0.35f),
                 Sdf::RoundedBox(a - Vec2{0.0f, -0.18f}, {0.34f, 0.015f}, 0.01f), pixel);
            // The hammer laid down across it.
            const float handle = Sdf::Segment(a, {0.3f, -0.24f}, {0.72f, -0.62f}) - 0.03f;
            Outlined(color, WOOD, handle, pixel);
            const float head =
                Sdf::RoundedBox(Sdf::Rotate(a - Vec2{0.22f, -0.28f}, 0.74f), {0.14f, 0.07f}, 0.03f);
            Outlined(color, Lit(STEEL, a, head), head, pixel);
            for (const Vec2 at : {Vec2{-0.5f, 0.45f}, Vec2{0.55f, 0.35f}, Vec2{-0.2f, 0.62f}}) {
                Sparkle(p, pixel, color, at, 0.035f, FLAME_CORE);
            }
            break;
        }
        case CutscenePicture::Worlds: {
            color = Sky(p, Color::FromRgb(0x1B2A4A), Color::FromRgb(0x4A6FA5));
            Stars(p, pixel, color, 0.8f);
            constexpr std::array<Vec2, 5> AT = {Vec2{-0.64f, 0.3f}, Vec2{-0.33f, -0.2f},
                                                Vec2{0.0f, 0.3f}, Vec2{0.33f, -0.2f},
                                                Vec2{0.64f, 0.3f}};
            // The route flown between them, dotted.
            for (std::size_t i = 0; i + 1 < AT.size(); ++i) {
                for (int dot = 1; dot < 5; ++dot) {
                    const Vec2 at = AT[i] + (AT[i + 1] - AT[i]) * (static_cast<float>(dot) / 5);
                    Fill(color, WHITE.WithAlpha(0.6f), Sdf::Circle(p - at, 0.014f), pixel);
                }
            }
            for (std::size_t i = 0; i < AT.size(); ++i) {
                World(p, pixel, color, AT[i], 0.19f, WORLD_COLORS[i], true);
            }
            break;
        }
        case CutscenePicture::Home:
            color = Sky(p, Color::FromRgb(0x0A0E1A), Color::FromRgb(0x1F1640));
            Stars(p, pixel, color, 0.8f);
            Glow(p, color, {0.5f, -0.45f}, 0.75f, Color::FromRgb(0x7B4FB8, 0.75f));
            Glow(p, color, {0.52f, -0.47f}, 0.3f, Color::FromRgb(0xE0AAFF, 0.8f));
            Sparkle(p, pixel, color, {0.52f, -0.47f}, 0.09f, WHITE);
            World(p, pixel, color, {-0.66f, 0.7f}, 0.36f, Color::FromRgb(0x43AA8B), false);
            ShipAt(p, pixel, color, {-0.05f, 0.18f}, 0.62f, 0.28f, true);
            break;
    }
    return color;
}

// The card: everything outside its rounded edge cut away, and the edge drawn in ink.
Color Card(Color color, Vec2 p, float pixel) {
    const float card = Sdf::RoundedBox(p, CARD_HALF, CARD_RADIUS);
    color.a *= Sdf::Coverage(card, pixel);
    Fill(color, INK_COLOR, std::fabs(card + OUTLINE * 0.5f) - OUTLINE * 0.5f, pixel);
    return color;
}

// A rail of the ship across the picture at `centreY`, over what is painted there already: the
// crew stand behind it, so the bottom of their pictures never shows.
void PaintRail(Engine::Image& image, float centreY, float halfHeight, Color base) {
    const int size = image.Width();
    const float pixel = 2.0f / static_cast<float>(size);
    const float margin = halfHeight + 2.0f * OUTLINE;
    const int first = std::max(0, static_cast<int>((centreY - margin + 1.0f) / pixel));
    const int last = std::min(size, static_cast<int>((centreY + margin + 1.0f) / pixel) + 1);
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                         (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
            const Vec2 q = p - Vec2{0.0f, centreY};
            const float rail = Sdf::RoundedBox(q, {1.2f, halfHeight}, 0.05f);
            Color color = PaintLayers::ColorOf(image.GetPixel(x, y));
            Outlined(color, Lit(base, q / halfHeight * 0.5f, rail), rail, pixel);
            Fill(color, WHITE.WithAlpha(0.3f),
                 Sdf::RoundedBox(q + Vec2{0.0f, halfHeight * 0.55f}, {1.2f, halfHeight * 0.12f},
                                 0.01f),
                 pixel);
            image.SetPixel(x, y, Engine::Rgba8::From(color));
        }
    }
}

// Picture units (-1 to 1 across) to the pixel of the top-left corner of a square of this size
// centred there.
int Corner(float at, float size, int picture) {
    return static_cast<int>(std::lround((at + 1.0f - size * 0.5f) * 0.5f * picture));
}

}  // namespace

std::optional<CutscenePicture> CutscenePainter::Parse(std::string_view name) {
    const auto found = std::ranges::find(NAMES, name);
    if (found == NAMES.end()) {
        return std::nullopt;
    }
    return static_cast<CutscenePicture>(found - NAMES.begin());
}

Engine::Image CutscenePainter::Paint(CutscenePicture picture, int size) const {
    if (size < MIN_SIZE) {
        return {};
    }
    Engine::Image image = PaintLayers::PaintPixels(
        size, [picture](Vec2 p, float pixel) { return Scene(picture, p, pixel); });
    if (picture == CutscenePicture::Blocks) {
        PaintBlocks(image);
    } else if (picture == CutscenePicture::Crew) {
        PaintCrew(image);
    }
    const float pixel = 2.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Color color = PaintLayers::ColorOf(image.GetPixel(x, y));
            const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
                         (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
            image.SetPixel(x, y, Engine::Rgba8::From(Card(color, p, pixel)));
        }
    }
    return image;
}

// Stacks of worried blocks on the world's curve, and more falling on them.
void CutscenePainter::PaintBlocks(Engine::Image& image) const {
    if (cast_.blocks.empty()) {
        return;
    }
    const int size = image.Width();
    constexpr float CELL = 0.24f;
    const int cell = std::max(1, static_cast<int>(std::lround(CELL * 0.5f * size)));
    constexpr std::array<int, 7> HEIGHTS = {1, 3, 4, 5, 4, 2, 1};
    BlockPose worried;
    worried.worried = true;
    worried.sweat = true;
    worried.mouth = BlockMouth::Small;
    BlockPose falling;
    falling.mouth = BlockMouth::Gasp;
    falling.eyeSize = 1.2f;
    std::size_t kind = 0;
    auto place = [&](Vec2 centre, const BlockPose& pose) {
        const BlockArtDescription& description = cast_.blocks[kind++ % cast_.blocks.size()];
        Engine::Image block(cell, cell);
        BlockPainter(description, BlockPart::Single, cell).Paint(pose, block, 0, 0);
        PaintLayers::Over(image, block, Corner(centre.x, CELL, size), Corner(centre.y, CELL, size));
    };
    for (std::size_t column = 0; column < HEIGHTS.size(); ++column) {
        const float x = (static_cast<float>(column) - 3.0f) * CELL;
        // Resting on the world's curve (its centre and radius in Scene).
        const float ground = 1.62f - std::sqrt(std::max(0.0f, 1.05f * 1.05f - x * x)) + 0.03f;
        for (int row = 0; row < HEIGHTS[column]; ++row) {
            place({x, ground - CELL * (static_cast<float>(row) + 0.5f)}, worried);
        }
    }
    for (const Vec2 at : {Vec2{-0.5f, -0.66f}, Vec2{0.22f, -0.8f}, Vec2{0.62f, -0.5f}}) {
        place(at, falling);
    }
}

// The crew in two rows aboard, the back row smaller, everyone smiling.
void CutscenePainter::PaintCrew(Engine::Image& image) const {
    const int size = image.Width();
    const std::size_t count = cast_.crew.size();
    const std::size_t back = count / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const bool inBack = i < back;
        const std::size_t inRow = inBack ? back : count - back;
        const std::size_t place = inBack ? i : i - back;
        const float spread =
            std::min(0.44f, 1.5f / static_cast<float>(std::max<std::size_t>(inRow, 1)));
        const float x = (static_cast<float>(place) - static_cast<float>(inRow - 1) * 0.5f) * spread;
        const float face = inBack ? 0.62f : 0.74f;
        const float y = inBack ? -0.3f : 0.36f;
        const int pixels = static_cast<int>(std::lround(face * 0.5f * size));
        const Engine::Image portrait =
            PortraitPainter(cast_.crew[i]).Paint(PortraitExpression::Happy, pixels);
        PaintLayers::Over(image, portrait, Corner(x, face, size), Corner(y, face, size));
        // Each row behind a rail of its own, level with the bottom of its pictures.
        if (i + 1 == back || i + 1 == count) {
            PaintRail(image, y + face * 0.5f - 0.03f, 0.045f, inBack ? FIN : HULL);
        }
    }
}

}  // namespace Kel
