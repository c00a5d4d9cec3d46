// Portraits: back to front, the crest, the shoulders, the shaded head with its outline, the
// markings, the eyes with brows and lids, and the mouth.
#include "art/PortraitPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/PaintLayers.h"
#include "art/Sdf.h"

namespace Kel {

namespace {

using PaintLayers::Fill;

constexpr float PI = std::numbers::pi_v<float>;

// Positions run from -1 to 1 across the picture with y pointing down, so a negative y is above the
// middle.
constexpr Vec2 HEAD_CENTRE{0.0f, -0.02f};
constexpr float HEAD_RADIUS = 0.56f;
// The centre lies below the picture's bottom edge at 1, so just the top of the ellipse shows, from
// y = 1.12 - 0.5 = 0.62 down.
constexpr Vec2 SHOULDERS_CENTRE{0.0f, 1.12f};
constexpr Vec2 SHOULDERS_RADII{0.82f, 0.5f};
// Taken off a shape's distance, this grows the shape: the ink is filled first at the larger size,
// and the colour filled over it leaves a rim this wide.
constexpr float OUTLINE = 0.035f;
constexpr float EYE_APART = 0.22f;
constexpr float EYE_HEIGHT = -0.06f;
constexpr Vec2 EYE_RADII{0.13f, 0.15f};
constexpr Vec2 MOUTH{0.0f, 0.26f};
constexpr float INK = 0.03f;

const Color INK_COLOR = Color::FromRgb(0x1B1B2F);
const Color WHITE = Color::FromRgb(0xFFFFFF);
const Color BLUSH = Color::FromRgb(0xFF7A8A, 0.55f);
const Color MOUTH_INSIDE = Color::FromRgb(0x5A1A2A);

// Black is given the colour's own alpha, so the mix darkens a colour without changing its opacity.
Color Shade(Color c, float amount) {
    return Color::Lerp(c, Color::FromRgb(0x000000, c.a), amount);
}

Color Light(Color c, float amount) {
    return Color::Lerp(c, Color::FromRgb(0xFFFFFF, c.a), amount);
}

}  // namespace

Engine::Image PortraitPainter::Paint(PortraitExpression expression, int size) const {
    if (size < MIN_SIZE) {
        return {};
    }
    return PaintLayers::PaintPixels(size,
                                    [&](Vec2 p, float pixel) { return At(p, expression, pixel); });
}

Engine::Image PortraitPainter::PaintSpot(int size) {
    if (size < MIN_SIZE) {
        return {};
    }
    // The alpha eases from 1 in the middle to 0 at distance 1, and the clamp keeps the corners
    // clear. Halfway out, fade is 0.5 and the alpha 0.25 * 2 = 0.5. With no edge to smooth, the
    // pixel width goes unused.
    return PaintLayers::PaintPixels(size, [](Vec2 p, float) {
        const float fade = std::clamp(1.0f - p.Length(), 0.0f, 1.0f);
        return WHITE.WithAlpha(fade * fade * (3 - 2 * fade));
    });
}

// Negative inside the head. At takes the outline, the rim shade and the limit for the features
// from this one value, so they follow any head shape. The smaller of two distances joins two
// shapes; taking 0.06 off one swells it and rounds its corners.
float PortraitPainter::HeadDistance(Vec2 p) const {
    const Vec2 q = p - HEAD_CENTRE;
    switch (look_.head) {
        case PortraitLook::Head::Square:
            return Sdf::RoundedBox(q, {HEAD_RADIUS * 0.92f, HEAD_RADIUS * 0.88f}, 0.2f);
        case PortraitLook::Head::Drop:
            // Wide at the cheeks, narrowing to a rounded tip on the crown.
            return std::min(Sdf::Circle(q - Vec2{0.0f, 0.1f}, HEAD_RADIUS * 0.88f),
                            Sdf::Triangle(q - Vec2{0.0f, -0.3f}, 0.36f) - 0.06f);
        case PortraitLook::Head::Star:
            return std::min(Sdf::Star(q, HEAD_RADIUS * 1.05f, 5, 0.25f) - 0.06f,
                            Sdf::Circle(q, HEAD_RADIUS * 0.78f));
        case PortraitLook::Head::Round:
            break;
    }
    return Sdf::Ellipse(q, {HEAD_RADIUS, HEAD_RADIUS * 0.95f});
}

// Each fill covers those before it, so the order matters: the crest comes first to let the head
// hide its base, and the features come last, on the finished skin.
Color PortraitPainter::At(Vec2 p, PortraitExpression expression, float pixel) const {
    Color color = Color::FromRgb(0x000000, 0.0f);
    PaintCrest(p, pixel, color);
    // Shoulders in the accent colour, darker towards the bottom.
    const float shoulders = Sdf::Ellipse(p - SHOULDERS_CENTRE, SHOULDERS_RADII);
    Fill(color, INK_COLOR, shoulders - OUTLINE, pixel);
    Fill(color, Shade(look_.accent, std::clamp((p.y - 0.7f) * 0.5f, 0.0f, 0.3f)), shoulders, pixel);
    // The head, lit from the upper left, with a rim of shade and an outline.
    const float head = HeadDistance(p);
    Fill(color, INK_COLOR, head - OUTLINE, pixel);
    // The sum x + y falls towards the upper left: at (-0.4, -0.4) light is 0.5 + 0.36 = 0.86, at
    // (0.4, 0.4) it is 0.14.
    const float light = std::clamp(0.5f - 0.45f * (p.x + p.y), 0.0f, 1.0f);
    Color skin = Light(Shade(look_.body, 0.25f * (1.0f - light)), 0.12f * light);
    // The rim darkens over the last 0.1 inside the edge: nothing at head = -0.1, 0.1 at -0.05 and
    // the full 0.2 at the edge.
    skin = Shade(skin, std::clamp((head + 0.1f) * 2.0f, 0.0f, 0.2f));
    Fill(color, skin, head, pixel);
    // Features are drawn just for pixels whose centre is inside the head, so a mark that reaches
    // the edge is cut there instead of running over the outline.
    if (head < 0.0f) {
        Fill(color, Color::FromRgb(0xFFFFFF, 0.35f),
             Sdf::Ellipse(p - Vec2{-0.22f, -0.34f}, {0.14f, 0.07f}), pixel);
        PaintMark(p, pixel, color);
        PaintEyes(p, expression, pixel, color);
        PaintMouth(p, expression, pixel, color);
    }
    return color;
}

void PortraitPainter::PaintCrest(Vec2 p, float pixel, Color& color) const {
    const Color fill = look_.accent;
    for (const float side : {-1.0f, 1.0f}) {
        float d = 1.0f;
        switch (look_.crest) {
            case PortraitLook::Crest::Antennae: {
                const Vec2 tip{side * 0.3f, -0.86f};
                d = std::min(Sdf::Segment(p, {side * 0.16f, -0.45f}, tip) - 0.03f,
                             Sdf::Circle(p - tip, 0.08f));
                break;
            }
            case PortraitLook::Crest::Horns:
                d = Sdf::Triangle(Sdf::Rotate(p - Vec2{side * 0.38f, -0.62f}, side * 0.45f), 0.17f);
                break;
            case PortraitLook::Crest::Ears:
                d = Sdf::Ellipse(Sdf::Rotate(p - Vec2{side * 0.5f, -0.5f}, side * 0.6f),
                                 {0.13f, 0.24f});
                break;
            case PortraitLook::Crest::Fin:
                // The fin stands in the middle, so it is painted on the first pass alone; a second
                // would lay its smoothed edges down twice.
                if (side > 0.0f) {
                    return;
                }
                // The larger of two distances keeps what both shapes share: here, the part of the
                // ellipse above y = -0.45.
                d = std::max(Sdf::Ellipse(p - Vec2{0.0f, -0.6f}, {0.1f, 0.34f}), p.y + 0.45f);
                break;
            case PortraitLook::Crest::None:
                return;
        }
        Fill(color, INK_COLOR, d - OUTLINE, pixel);
        Fill(color, fill, d, pixel);
    }
}

void PortraitPainter::PaintMark(Vec2 p, float pixel, Color& color) const {
    const Vec2 q = p - HEAD_CENTRE;
    const Color accent = look_.accent.WithAlpha(0.85f);
    switch (look_.mark) {
        case PortraitLook::Mark::Stripes:
            for (const float side : {-1.0f, 1.0f}) {
                for (int i = 0; i < 2; ++i) {
                    const float y = 0.02f + 0.12f * static_cast<float>(i);
                    Fill(color, accent,
                         Sdf::Segment(q, {side * 0.52f, y}, {side * 0.38f, y + 0.03f}) - 0.025f,
                         pixel);
                }
            }
            break;
        case PortraitLook::Mark::Spots:
            for (const Vec2 spot : {Vec2{-0.3f, -0.36f}, Vec2{0.12f, -0.42f}, Vec2{0.36f, -0.3f},
                                    Vec2{-0.4f, 0.18f}, Vec2{0.42f, 0.14f}}) {
                Fill(color, accent, Sdf::Circle(q - spot, 0.05f), pixel);
            }
            break;
        case PortraitLook::Mark::Scar:
            Fill(color, Shade(look_.body, 0.45f),
                 Sdf::Segment(q, {0.26f, -0.3f}, {0.38f, 0.06f}) - 0.018f, pixel);
            break;
        // The visor is left to PaintEyes, which lays it down just before the eyes so that they
        // show on top of it.
        case PortraitLook::Mark::Visor:
        case PortraitLook::Mark::None:
            break;
    }
}

void PortraitPainter::PaintEyes(Vec2 p, PortraitExpression expression, float pixel,
                                Color& color) const {
    const bool wide = expression == PortraitExpression::Surprised;
    const Vec2 radii = wide ? EYE_RADII * 1.15f : EYE_RADII;
    if (look_.mark == PortraitLook::Mark::Visor) {
        const float band = Sdf::RoundedBox(p - Vec2{0.0f, EYE_HEIGHT}, {0.46f, 0.15f}, 0.1f);
        Fill(color, INK_COLOR, band - INK, pixel);
        Fill(color, look_.accent.WithAlpha(0.9f), band, pixel);
    }
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 centre{side * EYE_APART, EYE_HEIGHT};
        const Vec2 e = p - centre;
        // Skips pixels too far away for this eye to touch. The box must hold everything drawn
        // below: a surprised brow reaches highest, to 0.1725 + 0.07 + 0.06 + 0.027 = 0.3295, still
        // under 0.35. A feature going further would be cut off straight.
        if (std::fabs(e.x) > 0.3f || std::fabs(e.y) > 0.35f) {
            continue;
        }
        if (expression == PortraitExpression::Happy) {
            // Closed in a smile, with a blush below.
            const Sdf::ArcShape lid(0.1f, 0.0f, 1.1f);
            Fill(color, INK_COLOR, Sdf::Arc(e - Vec2{0.0f, 0.06f}, lid) - INK, pixel);
            Fill(color, BLUSH, Sdf::Ellipse(e - Vec2{side * 0.05f, 0.2f}, {0.09f, 0.05f}), pixel);
            continue;
        }
        const float eye = Sdf::Ellipse(e, radii);
        Fill(color, INK_COLOR, eye - INK, pixel);
        Fill(color, WHITE, eye, pixel);
        const float iris = wide ? 0.06f : 0.085f;
        const Vec2 look{side * -0.015f, 0.02f};
        Fill(color, look_.eyes, Sdf::Circle(e - look, iris), pixel);
        Fill(color, INK_COLOR, Sdf::Circle(e - look, iris * 0.5f), pixel);
        Fill(color, WHITE, Sdf::Circle(e - look - Vec2{0.03f, -0.035f}, 0.022f), pixel);
        if (expression == PortraitExpression::Fierce) {
            // Heavy lids above a line that slopes down to the nose.
            const float lid = (e.y + 0.03f) - side * e.x * 0.55f;
            // The larger distance confines the lid to the eye's own ellipse, so the inked rim
            // around it stays.
            Fill(color, look_.body, std::max(eye, lid), pixel);
        }
        // Brows: raised and tilted up inward when sad, down inward when fierce.
        float tilt = 0.0f;
        float lift = 0.0f;
        switch (expression) {
            case PortraitExpression::Sad:
                tilt = -0.35f;
                break;
            case PortraitExpression::Fierce:
                tilt = 0.45f;
                break;
            case PortraitExpression::Surprised:
                lift = 0.06f;
                break;
            default:
                break;
        }
        const float browY = -radii.y - 0.07f - lift;
        // With y pointing down, a positive tilt lowers the inner end. When fierce, browY is -0.15
        // - 0.07 = -0.22, the inner end -0.22 + 0.045 = -0.175 and the outer end -0.265.
        const Vec2 inner{-side * 0.1f, browY + tilt * 0.1f};
        const Vec2 outer{side * 0.1f, browY - tilt * 0.1f};
        Fill(color, INK_COLOR, Sdf::Segment(e, inner, outer) - INK * 0.9f, pixel);
    }
}

void PortraitPainter::PaintMouth(Vec2 p, PortraitExpression expression, float pixel,
                                 Color& color) const {
    const Vec2 m = p - MOUTH;
    // An early exit like the one for the eyes: the widest mouth, the happy one, reaches 0.17 +
    // 0.03 = 0.2 sideways, inside the 0.3.
    if (std::fabs(m.x) > 0.3f || std::fabs(m.y) > 0.25f) {
        return;
    }
    // An expression without a case here would get no mouth, while PaintEyes would still give it
    // open eyes with level brows.
    switch (expression) {
        case PortraitExpression::Happy: {
            // Below the middle line -m.y is negative, so the larger distance keeps the ellipse's
            // lower part and gives the open mouth a flat top.
            const float open = std::max(Sdf::Ellipse(m - Vec2{0.0f, -0.02f}, {0.17f, 0.13f}), -m.y);
            Fill(color, INK_COLOR, open - INK, pixel);
            Fill(color, MOUTH_INSIDE, open, pixel);
            Fill(color, Color::FromRgb(0xFF7A8A),
                 std::max(open, -Sdf::Circle(m - Vec2{0.0f, 0.2f}, 0.12f)), pixel);
            break;
        }
        case PortraitExpression::Sad: {
            const Sdf::ArcShape frown(0.12f, 0.0f, 0.9f);
            Fill(color, INK_COLOR, Sdf::Arc(m - Vec2{0.0f, 0.1f}, frown) - INK, pixel);
            break;
        }
        case PortraitExpression::Surprised: {
            const float o = Sdf::Ellipse(m, {0.07f, 0.09f});
            Fill(color, INK_COLOR, o - INK, pixel);
            Fill(color, MOUTH_INSIDE, o, pixel);
            break;
        }
        case PortraitExpression::Fierce: {
            const float grin = Sdf::RoundedBox(m, {0.15f, 0.05f}, 0.04f);
            Fill(color, INK_COLOR, grin - INK, pixel);
            Fill(color, WHITE, grin, pixel);
            Fill(color, INK_COLOR, std::max(std::fabs(m.x) - 0.006f, std::fabs(m.y) - 0.05f),
                 pixel);
            break;
        }
        case PortraitExpression::Neutral: {
            // Turned by PI against the sad arc, this one bends the other way, and its centre lies
            // above the mouth instead of below, which keeps the curve near it.
            const Sdf::ArcShape smile(0.12f, PI, 0.7f);
            Fill(color, INK_COLOR, Sdf::Arc(m - Vec2{0.0f, -0.08f}, smile) - INK, pixel);
            break;
        }
    }
}

}  // namespace Kel
