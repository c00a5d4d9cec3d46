// A 2D affine transform (a 2 x 3 matrix): what a node's position, rotation and scale make, and what
// cameras and the canvas compose to draw.
//   | a c tx |
//   | b d ty |
#pragma once

#include <cmath>

#include "support/Math.h"

namespace Kel::Engine {

struct Transform2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr Transform2D Identity() { return {}; }
    static constexpr Transform2D Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Transform2D Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Counter-clockwise rotation, in degrees.
    static Transform2D Rotation(float degrees) {
        const float r = degrees * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation * Rotation * Scale: scale first, then rotate, then move.
    static Transform2D TRS(Vec2 position, float degrees, Vec2 scale) {
        return Translation(position) * Rotation(degrees) * Scale(scale);
    }

    // this * o: o is applied first.
    constexpr Transform2D operator*(const Transform2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    // The identity when the transform is not invertible.
    constexpr Transform2D Inverse() const {
        const float det = Determinant();
        if (det == 0.0f) {
            return {};
        }
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

}  // namespace Kel::Engine
