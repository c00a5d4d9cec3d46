// Orthographic projection and screen conversions.
#include "engine/render/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"

namespace Kel::Engine {

// Derives the camera's mappings from its node's world transform and its public fields on each
// call, so a change to either shows at once. WorldToScreen is the base: the point conversions
// apply it or its inverse, and WorldToPixels adds a vertical flip for drawing. PixelViewport turns
// the same fractional viewport into whole pixels for clearing and clipping.
Vec2 Camera::Position() const {
    const Transform2D world = node().WorldTransform();
    return {world.tx, world.ty};
}

float Camera::Rotation() const {
    const Transform2D world = node().WorldTransform();
    // The angle of the transformed x axis, in degrees. A uniform positive scale cancels out in
    // atan2.
    return std::atan2(world.b, world.a) * 180.0f / std::numbers::pi_v<float>;
}

Transform2D Camera::WorldToScreen(PixelSize screen) const {
    const float width = static_cast<float>(screen.width),
                height = static_cast<float>(screen.height);
    const Vec2 centre{(viewport.x + viewport.width / 2) * width,
                      (viewport.y + viewport.height / 2) * height};
    // A full viewport on a screen 720 pixels high with size 5 gives 720 / 10 = 72 pixels per unit.
    // The same factor serves both axes, so a wider viewport shows more world instead of stretching
    // it. orthographicSize divides here and must not be zero.
    const float pixelsPerUnit = viewport.height * height / (2 * orthographicSize);
    // Applied from right to left: the camera's position goes to the origin, its rotation is
    // undone, units become pixels, and the origin lands on the viewport's centre.
    return Transform2D::Translation(centre) * Transform2D::Scale({pixelsPerUnit, pixelsPerUnit}) *
           Transform2D::Rotation(-Rotation()) * Transform2D::Translation(-Position());
}

Vec2 Camera::WorldToScreenPoint(Vec2 world, PixelSize screen) const {
    return WorldToScreen(screen).Apply(world);
}

Vec2 Camera::ScreenToWorldPoint(Vec2 point, PixelSize screen) const {
    return WorldToScreen(screen).Inverse().Apply(point);
}

bool Camera::ContainsScreenPoint(Vec2 point, PixelSize screen) const {
    const Rect pixels{viewport.x * static_cast<float>(screen.width),
                      viewport.y * static_cast<float>(screen.height),
                      viewport.width * static_cast<float>(screen.width),
                      viewport.height * static_cast<float>(screen.height)};
    return pixels.Contains(point);
}

Transform2D Camera::WorldToPixels(PixelSize output) const {
    // Maps y to height - y, so the bottom edge, y = 0, becomes the output's height.
    const Transform2D flip{1, 0, 0, -1, 0, static_cast<float>(output.height)};
    return flip * WorldToScreen(output);
}

PixelRect Camera::PixelViewport(PixelSize output) const {
    const float width = static_cast<float>(output.width),
                height = static_cast<float>(output.height);
    // Edges rounded, not sizes, so side-by-side viewports share their border exactly.
    const int left = static_cast<int>(std::lround(viewport.x * width));
    // With a width of 1001, two halves meet at lround(500.5) = 501 and are 501 and 500 wide;
    // rounding each size would give 501 twice, one pixel too many.
    const int right = static_cast<int>(std::lround(viewport.XMax() * width));
    const int top = static_cast<int>(std::lround((1 - viewport.YMax()) * height));
    const int bottom = static_cast<int>(std::lround((1 - viewport.y) * height));
    return {left, top, right - left, bottom - top};
}

}  // namespace Kel::Engine
