// Block cells: the body, its shading and the order of the layers.
#include "art/BlockPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "art/BlockPalette.h"
#include "art/Sdf.h"
#include "support/Log.h"

namespace Kel {
namespace {

// Turns a pose into the pixels of one cell. The constructor samples the resting body once per
// pixel through BodyAt; Paint then takes each pixel from BurstAt, from that cache or, for a moved
// body, from BodyAt at the point traced back to rest, and lays face and flash on top. Layers blend
// as opaque colours, and the body's edge coverage becomes alpha only at the end. Distances are
// negative inside a shape, so adding to one shrinks the shape and subtracting grows it.
constexpr float BODY_HALF = 0.88f;
constexpr float BODY_RADIUS = 0.3f;
// Both widths count inwards from the body's edge: the rim shows down to 0.07, the bevel from there
// to 0.16, and the front lies inside that.
constexpr float OUTLINE = 0.07f;
constexpr float BEVEL = 0.09f;
// Open sides of a garbage cell reach this far, well past the cell's edge.
constexpr float OPEN_SIDE = 3.0f;

constexpr float GARBAGE_FACE = 0.72f;

constexpr Color HIDDEN_COLOR = Color::FromRgb(0xA4AAB8);

constexpr Vec2 HIGHLIGHT_CENTRE{-0.4f, -0.58f};
constexpr Vec2 HIGHLIGHT_RADII{0.26f, 0.1f};
const Vec2 HIGHLIGHT_TURN = Sdf::Turn(0.45f);

Vec2 PixelCentre(int x, int y, float pixel) {
    return {(static_cast<float>(x) + 0.5f) * pixel - 1.0f,
            (static_cast<float>(y) + 0.5f) * pixel - 1.0f};
}

// Engine::Rgba8::From rounds through the C library; this is the same, at the speed that every
// pixel of every frame needs.
Engine::Rgba8 ToRgba8(Color color) {
    // Clamping first keeps the cast in range; adding a half makes truncation round to nearest, so
    // 0.5 gives 128 and 1.0 gives 255.
    auto byte = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// The pieces of a burst fly out evenly spread, each turned along its way.
struct BurstPiece {
    Vec2 direction;
    Vec2 turn;
};
const std::array<BurstPiece, 8> BURST_PIECES = [] {
    std::array<BurstPiece, 8> pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Angle 0 points up and grows clockwise. The quarter step keeps pieces off the axes: the
        // first flies at 11.25 degrees, the others follow 45 degrees apart.
        const float angle = (static_cast<float>(i) + 0.25f) * 2.0f * std::numbers::pi_v<float> /
                            static_cast<float>(pieces.size());
        pieces[i] = {{std::sin(angle), -std::cos(angle)}, Sdf::Turn(angle)};
    }
    return pieces;
}();

}  // namespace

BlockPainter::BlockPainter(const BlockArtDescription& description, BlockPart part, int cellSize)
    : BlockPainter(description, part, cellSize, false) {}

BlockPainter::BlockPainter(const BlockArtDescription& description, BlockPart part, int cellSize,
                           bool hidden)
    : base_(description.color.WithAlpha(1.0f)),
      garbage_(description.garbage),
      hidden_(hidden),
      part_(description.garbage ? part : BlockPart::Single),
      faceScale_(description.garbage ? GARBAGE_FACE : 1.0f),
      cellSize_(cellSize),
      pixel_(2.0f / static_cast<float>(cellSize)) {
    if (const std::optional<BlockSymbol> symbol = ParseBlockSymbol(description.symbol)) {
        symbol_ = *symbol;
    } else {
        Log::Warning("ART - Unknown block symbol \"" + description.symbol + "\", drawn without",
                     description.name);
    }
    // Filled last, because BodyAt reads the symbol, part and pixel size set above. Samples go row
    // by row, the order in which Paint indexes them.
    restingBody_.reserve(static_cast<std::size_t>(cellSize) * static_cast<std::size_t>(cellSize));
    for (int y = 0; y < cellSize_; ++y) {
        for (int x = 0; x < cellSize_; ++x) {
            restingBody_.push_back(BodyAt(PixelCentre(x, y, pixel_)));
        }
    }
}

// The hidden flag puts the question mark in place of a symbol and makes Paint leave out the face.
BlockPainter BlockPainter::Hidden(int cellSize) {
    return BlockPainter({"hidden", HIDDEN_COLOR, "", false}, BlockPart::Single, cellSize, true);
}

// Writes all pixels of the square, transparent ones too, so nothing drawn there before survives. A
// burst above zero replaces the whole block: face, motion and flash are then ignored, for garbage
// as well.
void BlockPainter::Paint(const BlockPose& pose, Engine::Image& target, int left, int top) const {
    // Garbage cells never move, so the cells of a piece stay joined.
    const bool moving = !garbage_ && (pose.offset != Vec2{} || pose.squash != Vec2{1.0f, 1.0f} ||
                                      pose.tilt != 0.0f);
    const Vec2 untilt = Sdf::Turn(-pose.tilt);
    for (int y = 0; y < cellSize_; ++y) {
        for (int x = 0; x < cellSize_; ++x) {
            const Vec2 p = PixelCentre(x, y, pixel_);
            Color color = Color::Clear();
            if (pose.burst > 0.0f) {
                color = BurstAt(p, pose.burst);
            } else {
                Vec2 q = p;
                if (moving) {
                    // Undo the body's motion: tilt about the centre, squash about the bottom.
                    q = Sdf::Rotate(p - pose.offset, untilt);
                    q.x /= pose.squash.x;
                    // Squash factors must not be zero. With squash.y at 0.5, a pixel at y 0 reads
                    // the body at 0.88 - 0.88 / 0.5 = -0.88, its top edge, while the bottom edge
                    // at 0.88 stays put.
                    q.y = BODY_HALF + (q.y - BODY_HALF) / pose.squash.y;
                    color = BodyAt(q);
                } else {
                    color = restingBody_[static_cast<std::size_t>(y * cellSize_ + x)];
                }
                if (color.a > 0.0f) {
                    // Coverage is set aside so that face and flash blend at full strength, then
                    // put back; this also clips the face to the body's outline.
                    const float coverage = color.a;
                    color.a = 1.0f;
                    if (!hidden_) {
                        PaintFace(q, pose, color);
                    }
                    color = Color::Lerp(color, Color::White(), pose.flash).WithAlpha(coverage);
                }
            }
            // Fully transparent pixels are written as zero so equal looks give equal bytes.
            target.SetPixel(left + x, top + y, color.a > 0.0f ? ToRgba8(color) : Engine::Rgba8{});
        }
    }
}

Color BlockPainter::BodyAt(Vec2 q) const {
    const float body = BodyDistance(q);
    const float coverage = Sdf::Coverage(body, pixel_);
    if (coverage <= 0.0f) {
        return Color::Clear();
    }
    // Starts as rim colour all over; whatever PaintBody leaves uncovered remains as the outline.
    Color color = Outline(base_);
    PaintBody(q, body, color);
    if (hidden_) {
        PaintQuestionMark(q, color);
    } else if (symbol_ == BlockSymbol::Planks) {
        PaintPlanks(q, color);
    } else if (symbol_ == BlockSymbol::Cracks) {
        PaintCracks(q, color);
    } else if (symbol_ == BlockSymbol::Rivets) {
        PaintRivets(q, color);
    } else {
        PaintSymbol(q, color);
    }
    // One shine per piece, on its first cell.
    if (part_ == BlockPart::Single || part_ == BlockPart::Left) {
        PaintHighlight(q, color);
    }
    return color.WithAlpha(coverage);
}

// Draws the ring first and the pieces over it, and returns straight alpha, as BodyAt does.
Color BlockPainter::BurstAt(Vec2 p, float progress) const {
    if (progress >= 1.0f) {
        return Color::Clear();
    }
    const float fade = 1.0f - progress;
    // Premultiplied, since the pieces lie over nothing.
    Color sum = Color::Clear();
    auto over = [&sum](Color layer, float alpha) {
        sum = {layer.r * alpha + sum.r * (1 - alpha), layer.g * alpha + sum.g * (1 - alpha),
               layer.b * alpha + sum.b * (1 - alpha), alpha + sum.a * (1 - alpha)};
    };
    // The ring widens from radius 0.3 to 0.95 while it thins and fades: at progress 0.5 its radius
    // is 0.625, its half-width 0.04 and its alpha 0.4.
    const float ring = std::fabs(p.Length() - (0.3f + 0.65f * progress)) - 0.08f * fade;
    over(Color::White(), 0.8f * fade * Sdf::Coverage(ring, pixel_));
    const float reach = 0.2f + 0.7f * progress;
    const float size = 0.05f + 0.17f * fade;
    for (const BurstPiece& burst : BURST_PIECES) {
        const float piece = Sdf::RoundedBox(Sdf::Rotate(p - burst.direction * reach, burst.turn),
                                            {size, size}, size * 0.4f);
        over(Lighten(base_, 0.35f), fade * Sdf::Coverage(piece, pixel_));
    }
    // Guards the division below, which undoes the premultiplying.
    if (sum.a <= 0.0f) {
        return Color::Clear();
    }
    return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
}

// An open side puts its rounded corners far outside the cell, so only straight top and bottom
// edges show at the join. A Left part spans -0.88 to 3, giving centre 1.06 and half-width 1.94.
float BlockPainter::BodyDistance(Vec2 q) const {
    const float left =
        part_ == BlockPart::Middle || part_ == BlockPart::Right ? -OPEN_SIDE : -BODY_HALF;
    const float right =
        part_ == BlockPart::Middle || part_ == BlockPart::Left ? OPEN_SIDE : BODY_HALF;
    const Vec2 centre{(left + right) / 2.0f, 0.0f};
    return Sdf::RoundedBox(q - centre, {(right - left) / 2.0f, BODY_HALF}, BODY_RADIUS);
}

void BlockPainter::PaintBody(Vec2 q, float bodyDistance, Color& color) const {
    // The bevel catches light along the top and falls into shade along the bottom.
    const float shadeAt = Clamp01(0.5f + q.y * 1.1f);
    Fill(color, Color::Lerp(Lighten(base_, 0.45f), Darken(base_, 0.62f), shadeAt),
         bodyDistance + OUTLINE);
    // Squaring holds the light tone longer: halfway down, fall is 0.5 but the blend towards the
    // dark tone only 0.25.
    const float fall = Clamp01((q.y + BODY_HALF) / (2.0f * BODY_HALF));
    Fill(color, Color::Lerp(Lighten(base_, 0.18f), Darken(base_, 0.86f), fall * fall),
         bodyDistance + OUTLINE + BEVEL);
}

void BlockPainter::PaintHighlight(Vec2 q, Color& color) const {
    const Vec2 spot = q - HIGHLIGHT_CENTRE;
    // Skips pixels the shine cannot reach: it fades out 0.07 beyond the ellipse, at most 0.33 from
    // its centre.
    if (std::fabs(spot.x) > 0.5f || std::fabs(spot.y) > 0.5f) {
        return;
    }
    const float distance = Sdf::Ellipse(Sdf::Rotate(spot, HIGHLIGHT_TURN), HIGHLIGHT_RADII);
    // Soft: blurred over several pixels.
    const float alpha = 0.55f * std::clamp(0.5f - distance / 0.14f, 0.0f, 1.0f);
    color = Color::Lerp(color, Color::White(), alpha);
}

}  // namespace Kel
