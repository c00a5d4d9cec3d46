// Signed distance shapes.
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kel::Sdf {
namespace {

// Works out the distances to the shapes that are not inline in the header. The symbols are folded
// by their symmetry, so that one edge stands for several, and the distance to that edge takes its
// sign from the side the point fell on. No state is shared between calls; an ArcShape carries the
// sines and cosines that Arc reuses from point to point.
constexpr float PI = std::numbers::pi_v<float>;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Sign(float v) {
    return v < 0.0f ? -1.0f : (v > 0.0f ? 1.0f : 0.0f);
}
Vec2 Abs(Vec2 p) {
    return {std::fabs(p.x), std::fabs(p.y)};
}
// The shape formulas below are written with y up, as geometry usually is.
Vec2 YUp(Vec2 p) {
    return {p.x, -p.y};
}

}  // namespace

Vec2 Turn(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

Vec2 Rotate(Vec2 p, float angle) {
    return Rotate(p, Turn(angle));
}

float Ellipse(Vec2 p, Vec2 radii) {
    const Vec2 scaled{p.x / radii.x, p.y / radii.y};
    const float k = scaled.Length();
    // At the centre the gradient is zero as well, and the division below would be 0 by 0.
    if (k == 0.0f) {
        return -std::min(radii.x, radii.y);
    }
    // First-order correction by the gradient keeps the distance true near the edge.
    const Vec2 gradient{p.x / (radii.x * radii.x), p.y / (radii.y * radii.y)};
    // For radii {2, 1} and the point {3, 0}, k is 1.5 and the gradient 0.75 long, which gives 1,
    // the true distance.
    return k * (k - 1.0f) / gradient.Length();
}

ArcShape::ArcShape(float radius_, float axisAngle, float aperture)
    : radius(radius_), unturn(Turn(-axisAngle)), end{std::sin(aperture), std::cos(aperture)} {}

float Arc(Vec2 p, const ArcShape& arc) {
    // Turn the arc's axis to straight up, then fold about it.
    Vec2 q = YUp(Rotate(p, arc.unturn));
    q.x = std::fabs(q.x);
    // A cross-multiplied comparison of angles: past the aperture the nearest place is the arc's
    // end, not its curve.
    if (arc.end.y * q.x > arc.end.x * q.y) {
        return (q - arc.end * arc.radius).Length();
    }
    return std::fabs(q.Length() - arc.radius);
}

float Triangle(Vec2 p, float r) {
    const float k = std::sqrt(3.0f);
    Vec2 q = YUp(p);
    q.x = std::fabs(q.x) - r;
    q.y = q.y + r / k;
    if (q.x + k * q.y > 0.0f) {
        q = Vec2{q.x - k * q.y, -k * q.x - q.y} / 2.0f;
    }
    q.x -= std::clamp(q.x, -2.0f * r, 0.0f);
    return -q.Length() * Sign(q.y);
}

float Rhombus(Vec2 p, Vec2 half) {
    const Vec2 q = Abs(p);
    const Vec2 d = half - q * 2.0f;
    const float h = std::clamp((d.x * half.x - d.y * half.y) / Dot(half, half), -1.0f, 1.0f);
    const float distance = (q - Vec2{half.x * (1.0f - h), half.y * (1.0f + h)} * 0.5f).Length();
    return distance * Sign(q.x * half.y + q.y * half.x - half.x * half.y);
}

// Sharpness runs from 2, where the edges straighten into a regular polygon, up to the number of
// points, where the notches reach the centre.
float Star(Vec2 p, float r, int points, float sharpness) {
    const float an = PI / static_cast<float>(points);
    const float en = PI / sharpness;
    const Vec2 acs{std::cos(an), std::sin(an)};
    const Vec2 ecs{std::cos(en), std::sin(en)};
    Vec2 q = YUp(p);
    q.x = std::fabs(q.x);
    // Fold into the first sector.
    const float bn = std::fmod(std::atan2(q.x, q.y), 2.0f * an) - an;
    q = Vec2{std::cos(bn), std::fabs(std::sin(bn))} * q.Length();
    q -= acs * r;
    q += ecs * std::clamp(-Dot(q, ecs), 0.0f, r * acs.y / ecs.y);
    return q.Length() * Sign(q.x);
}

float Heart(Vec2 p, float r) {
    // The unit heart has its tip at the origin and is about 1.1 high; centre it on the origin.
    const float scale = r * 1.8f;
    Vec2 q = YUp(p) / scale + Vec2{0.0f, 0.55f};
    q.x = std::fabs(q.x);
    // Above this diagonal the nearest edge is the round lobe. Lengths are multiplied by the scale
    // to return to the caller's units.
    if (q.y + q.x > 1.0f) {
        return ((q - Vec2{0.25f, 0.75f}).Length() - std::sqrt(2.0f) / 4.0f) * scale;
    }
    const Vec2 top = q - Vec2{0.0f, 1.0f};
    const Vec2 side = q - Vec2{1.0f, 1.0f} * (0.5f * std::max(q.x + q.y, 0.0f));
    return std::sqrt(std::min(Dot(top, top), Dot(side, side))) * Sign(q.x - q.y) * scale;
}

// Here r reaches the flat sides at top and bottom; the corners lie further out, at about 1.155 r.
float Hexagon(Vec2 p, float r) {
    const Vec2 k{-0.866025404f, 0.5f};
    const float kz = 0.577350269f;
    Vec2 q = Abs(p);
    q -= k * (2.0f * std::min(Dot(k, q), 0.0f));
    q -= Vec2{std::clamp(q.x, -kz * r, kz * r), r};
    return q.Length() * Sign(q.y);
}

float Cross(Vec2 p, float arm, float thickness) {
    Vec2 q = Abs(p);
    if (q.y > q.x) {
        q = {q.y, q.x};
    }
    const Vec2 d = q - Vec2{arm, thickness};
    const float k = std::max(d.x, d.y);
    // Deep inside, the nearest edge point is an inner corner: with arm 3 and thickness 1 the
    // centre gives w {1, 1} and a distance of -1.41.
    const Vec2 w = k > 0.0f ? d : Vec2{thickness - q.x, -k};
    return Sign(k) * Vec2{std::max(w.x, 0.0f), std::max(w.y, 0.0f)}.Length();
}

}  // namespace Kel::Sdf
