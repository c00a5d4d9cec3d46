// Signed distances to the small 2D shapes the block art is built from: negative inside, positive
// outside, in the units of the point given. Image orientation: x to the right, y down.
#pragma once

#include <algorithm>
#include <cmath>

#include "support/Math.h"

namespace Kel::Sdf {

Vec2 Rotate(Vec2 p, float angle);
// The cosine and sine of an angle, for rotating many points by it.
Vec2 Turn(float angle);
// The small shapes measured for every pixel are inline: they are most of the drawing time.
inline Vec2 Rotate(Vec2 p, Vec2 turn) {
    return {p.x * turn.x - p.y * turn.y, p.x * turn.y + p.y * turn.x};
}

inline float Circle(Vec2 p, float radius) {
    return p.Length() - radius;
}
// Close to exact near the edge, which is all anti-aliasing needs.
float Ellipse(Vec2 p, Vec2 radii);
inline float RoundedBox(Vec2 p, Vec2 half, float radius) {
    const float qx = std::fabs(p.x) - half.x + radius, qy = std::fabs(p.y) - half.y + radius;
    const Vec2 outside{std::max(qx, 0.0f), std::max(qy, 0.0f)};
    return outside.Length() + std::min(std::max(qx, qy), 0.0f) - radius;
}
// Unsigned distance to the segment a-b.
inline float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float along = (pa.x * ba.x + pa.y * ba.y) / std::max(ba.x * ba.x + ba.y * ba.y, 1e-12f);
    return (pa - ba * std::clamp(along, 0.0f, 1.0f)).Length();
}
// A circular arc centred on the origin, spanning aperture radians either side of the direction
// axisAngle (measured clockwise from straight up). Made once, measured against many points.
struct ArcShape {
    float radius = 0.0f;
    // Undoes the axis angle.
    Vec2 unturn;
    // The sine and cosine of the aperture.
    Vec2 end;

    ArcShape(float radius_, float axisAngle, float aperture);
};
// Unsigned distance to the arc.
float Arc(Vec2 p, const ArcShape& arc);

// Symbols, all centred on the origin and about radius r in size.
float Triangle(Vec2 p, float r);
float Rhombus(Vec2 p, Vec2 half);
float Star(Vec2 p, float r, int points, float sharpness);
float Heart(Vec2 p, float r);
float Hexagon(Vec2 p, float r);
float Cross(Vec2 p, float arm, float thickness);

// The part of a pixel of this width that a shape covers, from the distance to its edge.
inline float Coverage(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

}  // namespace Kel::Sdf
