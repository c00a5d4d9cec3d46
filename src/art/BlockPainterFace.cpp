// Block cells: the face. Eyes, pupils and a mouth make a block read at a glance; garbage wears a
// grumpier, smaller one. Each feature is measured only near where it sits.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/BlockPainter.h"
#include "art/BlockPalette.h"
#include "art/Sdf.h"

namespace Kel {
namespace {

// Paints the face over a finished body pixel. PaintFace converts the point to face coordinates and
// calls the eye and mouth painters only when it lies in their boxes, so whatever they draw must
// fit there. Later layers cover earlier ones, which is how ink outlines form: a larger dark shape
// goes down first, then the lighter one. Taking the minimum of two distances joins shapes, the
// maximum keeps their overlap.
constexpr float PI = std::numbers::pi_v<float>;

// Measured from the middle of the face, so the eye centres lie 0.66 apart.
constexpr float EYE_APART = 0.33f;
constexpr float EYE_HEIGHT = -0.1f;
constexpr Vec2 EYE_RADII{0.19f, 0.23f};
constexpr float PUPIL = 0.11f;
constexpr float INK_LINE = 0.045f;
constexpr float MOUTH_HEIGHT = 0.36f;
// Garbage lids hang low.
constexpr float GARBAGE_LID = 0.3f;

// Around an eye, from the brows above to the lower edge of a wide eye.
constexpr float EYE_REACH_CENTRE = -0.09f;
// Strokes outside this box are cut off. The garbage brow reaches 0.24 + 0.055 = 0.295 sideways,
// just inside 0.3; a change to brows or eye sizes needs checking against it.
constexpr Vec2 EYE_REACH{0.3f, 0.42f};
constexpr Vec2 MOUTH_REACH{0.32f, 0.3f};

// Radius, direction of the arc's middle (0 up, pi down) and the angle it spans to either side. Pi
// therefore gives a bowl, 0 an arch.
const Sdf::ArcShape CLOSED_LID(0.16f, PI, 0.95f);
const Sdf::ArcShape HAPPY_LID(0.16f, 0.0f, 1.05f);
const Sdf::ArcShape SMILE(0.17f, PI, 0.95f);
const Sdf::ArcShape SMALL_SMILE(0.09f, PI, 0.9f);

bool Within(Vec2 p, Vec2 centre, Vec2 reach) {
    return std::fabs(p.x - centre.x) < reach.x && std::fabs(p.y - centre.y) < reach.y;
}

}  // namespace

void BlockPainter::PaintFace(Vec2 q, const BlockPose& pose, Color& color) const {
    // Dividing the point shrinks the drawing: at scale 0.72 an eye centred at 0.33 lands at about
    // 0.24 in the cell.
    const Vec2 face = q / faceScale_;
    for (const float side : {-1.0f, 1.0f}) {
        const Vec2 cheek{side * 0.6f, 0.25f};
        if (!garbage_ && Within(face, cheek, {0.2f, 0.15f})) {
            FillFace(color, BLUSH, Sdf::Ellipse(face - cheek, {0.13f, 0.08f}));
        }
        const Vec2 eye{side * EYE_APART, EYE_HEIGHT};
        if (Within(face, eye + Vec2{0.0f, EYE_REACH_CENTRE}, EYE_REACH)) {
            PaintEye(face, eye, side, pose, color);
        }
    }
    if (Within(face, {0.0f, MOUTH_HEIGHT}, MOUTH_REACH)) {
        PaintMouth(face - Vec2{0.0f, MOUTH_HEIGHT}, pose, color);
    }
    if (pose.sweat) {
        PaintSweat(face, color);
    }
}

// Closed, happy and squeezed eyes return early, so eye size, gaze and brows affect open eyes only;
// side is -1 for the left eye and 1 for the right.
void BlockPainter::PaintEye(Vec2 q, Vec2 centre, float side, const BlockPose& pose,
                            Color& color) const {
    switch (pose.eyes) {
        case BlockEyes::Closed:
            FillFace(color, INK, Sdf::Arc(q - centre - Vec2{0.0f, -0.1f}, CLOSED_LID) - INK_LINE);
            return;
        case BlockEyes::Happy:
            FillFace(color, INK, Sdf::Arc(q - centre - Vec2{0.0f, 0.1f}, HAPPY_LID) - INK_LINE);
            return;
        case BlockEyes::Squeezed: {
            // > on the left, < on the right: both point at the nose.
            const Vec2 tip = centre + Vec2{side * -0.1f, 0.0f};
            const Vec2 top = centre + Vec2{side * 0.12f, -0.13f};
            const Vec2 bottom = centre + Vec2{side * 0.12f, 0.13f};
            FillFace(color, INK,
                     std::min(Sdf::Segment(q, top, tip), Sdf::Segment(q, tip, bottom)) - INK_LINE);
            return;
        }
        case BlockEyes::Open:
            break;
    }
    const Vec2 radii = EYE_RADII * pose.eyeSize;
    // The lower bound keeps the ellipse from collapsing to zero height. At 0.5 and normal size,
    // the centre drops 0.115 and the half-height is 0.115, so the lower edge stays at 0.23.
    const float open = std::clamp(pose.eyeOpen, 0.05f, 1.0f);
    // The upper lid comes down; the lower edge stays where it is.
    const Vec2 eyeCentre = centre + Vec2{0.0f, radii.y * (1.0f - open)};
    float white = Sdf::Ellipse(q - eyeCentre, {radii.x, radii.y * open});
    if (garbage_) {
        // Cuts the white off flat above the lid line. An eye less than 0.3 open is already below
        // that line and loses nothing.
        white = std::max(white, eyeCentre.y - radii.y * GARBAGE_LID - q.y);
    }
    FillFace(color, INK, white - INK_LINE);
    FillFace(color, EYE_WHITE, white);
    const float pupilRadius = PUPIL * pose.pupilSize * pose.eyeSize;
    // How far the pupil may travel and still keep 0.03 from the edge: at normal sizes 0.05
    // sideways and 0.09 up or down.
    const Vec2 room = radii - Vec2{pupilRadius, pupilRadius} - Vec2{0.03f, 0.03f};
    const Vec2 pupil = eyeCentre + Vec2{pose.gaze.x * room.x, pose.gaze.y * room.y * open + 0.02f};
    // Clipped to the white, so the lids hide the pupil too.
    FillFace(color, INK, std::max(Sdf::Circle(q - pupil, pupilRadius), white));
    const Vec2 glint = pupil + Vec2{-0.35f, -0.45f} * pupilRadius;
    FillFace(color, EYE_WHITE, std::max(Sdf::Circle(q - glint, 0.35f * pupilRadius), white));
    if (garbage_) {
        // Heavy brows sloping down to the middle: a grump.
        FillFace(color, INK,
                 Sdf::Segment(q, centre + Vec2{side * 0.24f, -0.3f},
                              centre + Vec2{side * -0.14f, -0.18f}) -
                     0.055f);
    } else if (pose.worried) {
        // Inner ends raised.
        FillFace(color, INK,
                 Sdf::Segment(q, centre + Vec2{side * 0.18f, -0.36f},
                              centre + Vec2{side * -0.12f, -0.46f}) -
                     0.035f);
    }
}

// Garbage ignores the pose's mouth and gets a flat line, shorter when its eyes are closed.
void BlockPainter::PaintMouth(Vec2 at, const BlockPose& pose, Color& color) const {
    if (garbage_) {
        const float width = pose.eyes == BlockEyes::Closed ? 0.08f : 0.14f;
        FillFace(color, INK, Sdf::Segment(at, {-width, 0.0f}, {width, 0.0f}) - 0.04f);
        return;
    }
    switch (pose.mouth) {
        case BlockMouth::Smile:
            // Raising the centre by the radius puts the lowest point of the smile at the mouth's
            // origin.
            FillFace(color, INK, Sdf::Arc(at - Vec2{0.0f, -0.17f}, SMILE) - INK_LINE);
            return;
        case BlockMouth::Small:
            FillFace(color, INK, Sdf::Arc(at - Vec2{0.0f, -0.09f}, SMALL_SMILE) - 0.04f);
            return;
        case BlockMouth::Grin: {
            const Vec2 centre{0.0f, -0.12f};
            // Keeps the circle's lower half, which leaves a flat upper lip.
            const float mouth = std::max(Sdf::Circle(at - centre, 0.22f), centre.y - at.y);
            FillFace(color, INK, mouth);
            FillFace(color, TONGUE,
                     std::max(Sdf::Circle(at - Vec2{0.0f, 0.12f}, 0.1f), mouth + 0.02f));
            return;
        }
        case BlockMouth::Gasp: {
            const float mouth = Sdf::Ellipse(at, {0.1f, 0.13f});
            FillFace(color, INK, mouth);
            FillFace(color, TONGUE,
                     std::max(Sdf::Ellipse(at - Vec2{0.0f, 0.08f}, {0.07f, 0.05f}), mouth + 0.02f));
            return;
        }
    }
}

void BlockPainter::PaintSweat(Vec2 q, Color& color) const {
    const Vec2 drop{0.66f, -0.42f};
    if (!Within(q, drop, {0.16f, 0.3f})) {
        return;
    }
    const Vec2 tip = drop + Vec2{0.0f, -0.17f};
    // A drop: a round bottom tapering to a point.
    const float bottom = Sdf::Circle(q - drop, 0.085f);
    // The stroke's radius grows from 0 at the tip to 0.085 at the drop's centre, so it meets the
    // round bottom without a step.
    const float taper =
        Sdf::Segment(q, drop, tip) - 0.085f * Clamp01((q.y - tip.y) / (drop.y - tip.y));
    const float shape = std::min(bottom, taper);
    FillFace(color, INK, shape - 0.035f);
    FillFace(color, SWEAT, shape);
    FillFace(color, EYE_WHITE, Sdf::Circle(q - drop - Vec2{-0.03f, -0.02f}, 0.025f));
}

void BlockPainter::FillFace(Color& color, Color layer, float distance) const {
    // Brings the distance back to cell units, in which Fill measures a pixel; edges thus stay
    // equally soft on a smaller face.
    Fill(color, layer, distance * faceScale_);
}

}  // namespace Kel
