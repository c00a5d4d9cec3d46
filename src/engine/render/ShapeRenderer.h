// A filled rectangle, ellipse, frame or five-pointed star of a given size, centred on its node, in
// one colour.
#pragma once

#include "engine/render/Renderable.h"

namespace Kel::Engine {

class ShapeRenderer : public Renderable {
public:
    // Frame: the rectangle less a centred hole, drawn as its four edges (a glow around a board
    // that hides most of it need not be filled where it does not show).
    enum class Shape { Rectangle, Ellipse, Frame, Star };
    // A star's points touch the sides of its size; its inner corners lie at this share of that.
    static constexpr float STAR_INNER_RADIUS = 0.45f;

    ShapeRenderer() = default;
    ShapeRenderer(Shape shape_, Vec2 size_, Color color_)
        : shape(shape_), size(size_), color(color_) {}

    Shape shape = Shape::Rectangle;
    // In local units; an ellipse of equal sides is a circle of that diameter.
    Vec2 size{1.0f, 1.0f};
    // A frame's hole, within its size.
    Vec2 hole{0.0f, 0.0f};
    Color color = Color::White();

    void Draw(const DrawContext& context) const override;

private:
    void DrawStar(const DrawContext& context, Color tinted) const;
};

}  // namespace Kel::Engine
