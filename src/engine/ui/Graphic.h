// Something an interface element shows inside its rectangle: an image or a text. The canvas draws
// graphics in tree order (later siblings on top) and hands the pointer to the topmost one.
#pragma once

#include "engine/Behaviour.h"
#include "engine/render/Renderable.h"
#include "support/Math.h"

namespace Kel::Engine {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    // False: the pointer passes through this graphic.
    bool pointerTarget = true;

    // The tint of the selectable state (normal, highlighted, pressed...), set by the selectable
    // on the same node; it multiplies the colour.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color StateTint() const { return stateTint_; }

    // context.toPixels maps the node's space (where the rectangle is given) to output pixels.
    virtual void DrawInRect(const DrawContext& context, const Rect& rect) const = 0;

protected:
    Color TintedColor(const DrawContext& context) const {
        return color * stateTint_ * context.tint;
    }

private:
    Color stateTint_ = Color::White();
};

}  // namespace Kel::Engine
