// Small value types for positions, sizes, rectangles and colours.
#pragma once

#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>

namespace Kel {

// Provides small float value types for geometry and colour, with arithmetic done field by field
// and results returned by value. The compound operators go through the plain ones, so a change to
// + also changes +=. Equality compares fields exactly, so two results reached by different
// roundings can differ. Interpolation and colour arithmetic do not clamp; Clamp01 is there for
// callers that need the range kept.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The caller must pass a non-zero s; it is not checked here.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // t is not limited to [0, 1]: 1.5 goes past b by half the distance.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not become a Vec3 unnoticed; z stays 0.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

// An axis-aligned rectangle: corner (x, y) and size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr bool operator==(const Rect&) const = default;
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    // The low edges belong to the rectangle and the high ones do not, so a point on an edge shared
    // by two neighbours is in one of them. With x = 0 and width = 10, 0 is inside and 10 is not; a
    // rectangle of zero width contains nothing.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax();
    }
};

// Linear RGBA in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Multiplies alpha as well, so white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
                p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with no alpha, so blending from it also darkens: halfway to white is 0.5 in all four
    // fields.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0xRRGGBB.
    static constexpr Color FromRgb(unsigned rgb, float alpha = 1.0f) {
        // Each byte is shifted down, masked and divided by 255: 0xFF8000 gives 1, about 0.502, and
        // 0. Bits above the lowest 24 are ignored.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    // "#RRGGBB", as data files write colours; none for any other text.
    static constexpr std::optional<Color> FromHex(std::string_view text) {
        // Exactly six digits remain after this check, so rgb needs at most 24 bits and cannot
        // overflow.
        if (text.size() != 7 || text[0] != '#') {
            return std::nullopt;
        }
        unsigned rgb = 0;
        for (const char c : text.substr(1)) {
            // Both letter cases are accepted, and -1 marks a character that is no hex digit.
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // Each digit moves the earlier ones up by four bits: 1 then A gives 1 * 16 + 10 = 26.
            rgb = rgb * 16 + static_cast<unsigned>(digit);
        }
        return FromRgb(rgb);
    }
};

inline std::ostream& operator<<(std::ostream& out, Vec2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& out, Vec3 v) {
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
               << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

constexpr float Clamp01(float v) {
    // A NaN fails both comparisons and comes back unchanged.
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float Lerp(float a, float b, float t) {
    // Clamp t first if the result must stay between a and b: from 10 to 20, t = 1.5 gives 25.
    return a + (b - a) * t;
}

}  // namespace Kel
