// A filled rectangle, ellipse or frame of a given size, centred on its node, in one colour.
#pragma once

#include "engine/render/Renderable.h"

namespace Kel::Engine {

class ShapeRenderer : public Renderable {
public:
    // Frame: the rectangle less a centred hole, drawn as its four edges (a glow around a board
    // that hides most of it need not be filled where it does not show).
    enum class Shape { Rectangle, Ellipse, Frame };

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
};

}  // namespace Kel::Engine
