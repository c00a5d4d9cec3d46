// Block cells: what is drawn on the body, the kind's symbol, a garbage surface or the question
// mark of a hidden block.
#include <array>
#include <cmath>
#include <numbers>

#include "art/BlockPainter.h"
#include "art/BlockPalette.h"
#include "art/Sdf.h"

namespace Kel {
namespace {

constexpr float SYMBOL_SIZE = 0.66f;
constexpr Vec2 SYMBOL_CENTRE{0.0f, 0.02f};
// The symbol is embossed: a shade below it makes it stand out of the body.
constexpr Vec2 EMBOSS{0.0f, 0.055f};

// The question mark: a hook, a stem from the hook's end, a dot.
constexpr Vec2 HOOK_CENTRE{0.0f, -0.24f};
constexpr float HOOK_RADIUS = 0.28f, HOOK_AXIS = 0.45f, HOOK_APERTURE = 2.1f;
const Sdf::ArcShape HOOK(HOOK_RADIUS, HOOK_AXIS, HOOK_APERTURE);
const Vec2 HOOK_END =
    HOOK_CENTRE +
    Vec2{std::sin(HOOK_AXIS + HOOK_APERTURE), -std::cos(HOOK_AXIS + HOOK_APERTURE)} * HOOK_RADIUS;

constexpr std::array<float, 2> PLANK_GROOVES = {-0.3f, 0.3f};
constexpr std::array<Vec2, 4> NAILS = {
    {{-0.62f, -0.6f}, {0.62f, -0.6f}, {-0.62f, 0.6f}, {0.62f, 0.6f}}};
constexpr std::array<Vec2, 4> RIVETS = {
    {{-0.64f, -0.64f}, {0.64f, -0.64f}, {-0.64f, 0.64f}, {0.64f, 0.64f}}};

struct Crack {
    std::array<Vec2, 4> points;
};
// Kept clear of the face in the middle of the cell.
constexpr std::array<Crack, 2> CRACKS = {{
    {{{{-0.95f, 0.32f}, {-0.64f, 0.44f}, {-0.52f, 0.7f}, {-0.24f, 0.8f}}}},
    {{{{0.38f, -0.95f}, {0.5f, -0.7f}, {0.72f, -0.62f}, {0.8f, -0.38f}}}},
}};
struct Speck {
    Vec2 centre;
    float radius;
    float shade;
};
constexpr std::array<Speck, 5> SPECKS = {{{{-0.5f, -0.55f}, 0.12f, 0.88f},
                                          {{0.55f, 0.45f}, 0.16f, 0.9f},
                                          {{-0.1f, 0.62f}, 0.08f, 1.12f},
                                          {{0.1f, -0.7f}, 0.07f, 1.1f},
                                          {{0.72f, 0.05f}, 0.06f, 0.86f}}};

float Polyline(Vec2 p, const std::array<Vec2, 4>& points) {
    float distance = Sdf::Segment(p, points[0], points[1]);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        distance = std::min(distance, Sdf::Segment(p, points[i], points[i + 1]));
    }
    return distance;
}

}  // namespace

void BlockPainter::PaintSymbol(Vec2 q, Color& color) const {
    if (symbol_ == BlockSymbol::None) {
        return;
    }
    const Vec2 at = q - SYMBOL_CENTRE;
    Fill(color, Darken(base_, 0.62f), SymbolDistance(symbol_, at - EMBOSS, SYMBOL_SIZE));
    Fill(color, Lighten(base_, 0.5f), SymbolDistance(symbol_, at, SYMBOL_SIZE));
}

void BlockPainter::PaintQuestionMark(Vec2 q, Color& color) const {
    const float mark =
        std::min(Sdf::Arc(q - HOOK_CENTRE, HOOK), Sdf::Segment(q, HOOK_END, {0.0f, 0.2f})) - 0.1f;
    const float dot = Sdf::Circle(q - Vec2{0.0f, 0.5f}, 0.11f);
    const float shape = std::min(mark, dot);
    Fill(color, Darken(base_, 0.6f), shape - 0.05f);
    Fill(color, EYE_WHITE, shape);
}

void BlockPainter::PaintPlanks(Vec2 q, Color& color) const {
    // Plank tones differ a little, so the boards read as separate pieces of wood.
    const float tone = q.y < PLANK_GROOVES[0] ? 1.04f : (q.y < PLANK_GROOVES[1] ? 0.95f : 1.01f);
    color = Darken(color, tone);
    // Grain repeats every cell, so it runs on unbroken across the cells of a piece.
    const float pi = std::numbers::pi_v<float>;
    for (const float plank : {-0.6f, 0.0f, 0.6f}) {
        const float grain =
            std::fabs(q.y - plank - 0.05f * std::sin(q.x * pi + plank * 5.0f)) - 0.012f;
        Fill(color, Darken(base_, 0.8f).WithAlpha(0.6f), grain);
    }
    for (const float groove : PLANK_GROOVES) {
        Fill(color, Lighten(base_, 0.25f), std::fabs(q.y - groove - 0.045f) - 0.018f);
        Fill(color, Darken(base_, 0.5f), std::fabs(q.y - groove) - 0.03f);
    }
    for (const Vec2 nail : NAILS) {
        Fill(color, Darken(base_, 0.45f), Sdf::Circle(q - nail, 0.055f));
        Fill(color, Lighten(base_, 0.5f), Sdf::Circle(q - nail + Vec2{0.018f, 0.018f}, 0.022f));
    }
}

void BlockPainter::PaintCracks(Vec2 q, Color& color) const {
    for (const Speck& speck : SPECKS) {
        Fill(color, Darken(base_, speck.shade), Sdf::Circle(q - speck.centre, speck.radius));
    }
    for (const Crack& crack : CRACKS) {
        const float distance = Polyline(q, crack.points);
        Fill(color, Lighten(base_, 0.3f), Polyline(q - Vec2{0.02f, 0.03f}, crack.points) - 0.02f);
        Fill(color, Darken(base_, 0.4f), distance - 0.028f);
    }
}

void BlockPainter::PaintRivets(Vec2 q, Color& color) const {
    // A brushed sheen across the plate.
    color = Color::Lerp(color, Lighten(base_, 0.2f),
                        0.25f * (0.5f + 0.5f * std::sin((q.x + q.y) * 9.0f)));
    for (const Vec2 rivet : RIVETS) {
        Fill(color, Darken(base_, 0.45f), Sdf::Circle(q - rivet - Vec2{0.02f, 0.035f}, 0.1f));
        Fill(color, Lighten(base_, 0.2f), Sdf::Circle(q - rivet, 0.085f));
        Fill(color, Lighten(base_, 0.75f), Sdf::Circle(q - rivet + Vec2{0.03f, 0.03f}, 0.03f));
    }
}

}  // namespace Kel
